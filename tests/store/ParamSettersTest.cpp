/*
 * Checks how single configuration items are written and deleted through the parameter setters,
 * with and without a connected PBX. A setter changes the data memory and, while a FakeLink exists,
 * also sends a message and may wait for its acknowledge. The outcome of that wait decides whether
 * the change stays, whether the user is asked, and whether the configuration is marked as modified
 * offline. The tests set the fake's behaviour before the call, then compare the stored value, the
 * sent bytes and the modified mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/AppFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"

namespace {

// The tests below delete every item they wrote for extension 8001; the
// extension table keeps an emptied record (only an erase removes it), which
// a read of the items would not make.
constexpr char kEmptiedExtension[] = "every item of extension 8001 deleted: the table keeps the emptied record";

using testsupport::FakeLink;
using platform::IDNO;
using platform::IDYES;

class SettersTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    DataMem().Clear();
    // Generation 6 acknowledges writes, so the connected tests wait for a reply unless they lower
    // this value themselves.
    theApp().PbxGeneration = 6;
  }
  // A missing item gives "<absent>", which keeps it apart from an item stored with an empty text,
  // whose value is a single NUL.
  static std::string Value(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* r = DataMem().Lookup(token, id);
    return r ? std::string(r->ValueView()) : std::string("<absent>");
  }
};

TEST_F(SettersTest, OfflineWritesStoreValuesAndMarkModified) {
  // Numbers are stored as lower-case hexadecimal text with a closing NUL: 300 becomes 12c, four
  // bytes in all. 0xFFFFFFFF is kept as eight digits without a sign. In texts the byte 0x7f
  // separates fields and is stored as NUL. The expected strings carry explicit lengths, because a
  // plain literal would end at its first NUL.
  struct Case {
    const char* what;
    std::function<bool()> write;
    std::string stored;
  } cases[] = {
      {"number", [] { return SetNumberParam(0x0103, 0x8001, 300); }, std::string("12c\0", 4)},
      {"negative", [] { return SetNumberParam(0x0103, 0x8001, 0xFFFFFFFFu); }, std::string("ffffffff\0", 9)},
      {"number if, zero kept", [] { return SetNumberParamIf(0x0103, 0x8001, 1, 0); }, std::string("0\0", 2)},
      {"text", [] { return SetTextParam(0x0103, 0x8001, PbxText::Stored("Mario")); }, std::string("Mario\0", 6)},
      {"fields", [] { return SetTextParam(0x0103, 0x8001, PbxText::Stored("a\x7f" "b")); }, std::string("a\0b\0", 4)},
      {"empty text", [] { return SetTextParam(0x0103, 0x8001, PbxText::Stored("")); }, std::string("\0", 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each row, so that the mark seen afterwards comes from this write and not from an
    // earlier one.
    theApp().ModifiedOffline = 0;
    EXPECT_TRUE(c.write());
    EXPECT_EQ(Value(0x0103, 0x8001), c.stored);
    EXPECT_EQ(theApp().ModifiedOffline, 1);
  }
}

TEST_F(SettersTest, OrDeleteVariantsDeleteOnEmptyOrZero) {
  ASSERT_TRUE(SetNumberParam(0x0104, 0x8001, 5));
  EXPECT_TRUE(SetNumberParamOrDelete(0x0104, 0x8001, 0));
  EXPECT_EQ(Value(0x0104, 0x8001), "<absent>");
  ASSERT_TRUE(SetTextParam(0x0105, 0x8001, PbxText::Stored("x")));
  EXPECT_TRUE(SetTextParamOrDelete(0x0105, 0x8001, PbxText::Stored("")));
  EXPECT_EQ(Value(0x0105, 0x8001), "<absent>");
  ASSERT_TRUE(SetNumberParam(0x0106, 0x8001, 5));
  // The third argument decides between writing and deleting, not the number: 0 deletes the item
  // although the value is 7. The earlier row with 1 and value 0 stores "0" instead.
  EXPECT_TRUE(SetNumberParamIf(0x0106, 0x8001, 0, 7));
  EXPECT_EQ(Value(0x0106, 0x8001), "<absent>");
  RecordsLeftApart(kEmptiedExtension);
}

TEST_F(SettersTest, ConnectedWriteSendsTheItemAndWaitsForItsAcknowledge) {
  // While this object lives the setters find a connection; the offline test above has none and
  // only marks the change.
  FakeLink link;
  EXPECT_TRUE(SetNumberParam(0x0103, 0x8001, 300));
  ASSERT_EQ(link.sent.size(), 1u);
  // The third byte is 4 for the four value bytes that follow the header, and 0 in the delete
  // below. The byte after 0xFF is 0x02 for a write and 0x03 for a delete. Then come the id 0x8001
  // and the token 0x0103, both high byte first.
  EXPECT_EQ(link.sent[0], (std::vector<std::uint8_t>{0x02, 0, 4, 0, 0, 0xFF, 0x02, 0x80, 0x01, 0x01, 0x03,
                                                     '1', '2', 'c', 0}));
  EXPECT_EQ(link.timeouts[0], kWriteTimeoutMs);
  EXPECT_EQ(link.waits, 1);
  EXPECT_EQ(theApp().ModifiedOffline, 0);

  EXPECT_TRUE(DeleteParam(0x0103, 0x8001));
  ASSERT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(link.sent[1], (std::vector<std::uint8_t>{0x02, 0, 0, 0, 0, 0xFF, 0x03, 0x80, 0x01, 0x01, 0x03}));
  EXPECT_EQ(link.timeouts[1], kDeleteTimeoutMs);
  // Deleting what is not stored sends nothing, even while connected.
  EXPECT_TRUE(DeleteParam(0x0103, 0x8001));
  EXPECT_EQ(link.sent.size(), 2u);
  RecordsLeftApart(kEmptiedExtension);
}

TEST_F(SettersTest, OldGenerationIsNotAcknowledged) {
  FakeLink link;
  // Generation 1 sends no acknowledge, so the setter must not wait for one. It gives the link lock
  // back itself, or the next request would find the link still busy.
  theApp().PbxGeneration = 1;
  EXPECT_TRUE(SetTextParam(0x0102, 0x8001, PbxText::Stored("A")));
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(link.waits, 0);
  EXPECT_EQ(link.lockReleases, 1);
}

TEST_F(SettersTest, RefusedSendsKeepTheItemAndMarkModified) {
  FakeLink link;
  // A refused send is handled like an offline change: the setter returns true, the data memory is
  // changed and the modified mark records that the PBX does not know of it.
  link.refuseSends = true;  // another request awaits its reply
  EXPECT_TRUE(SetNumberParam(0x0103, 0x8001, 1));
  EXPECT_EQ(Value(0x0103, 0x8001), std::string("1\0", 2));
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  theApp().ModifiedOffline = 0;
  EXPECT_TRUE(DeleteParam(0x0103, 0x8001));
  EXPECT_EQ(Value(0x0103, 0x8001), "<absent>");
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(link.sent.empty());
  RecordsLeftApart(kEmptiedExtension);
}

TEST_F(SettersTest, LinkLostDuringTheWaitKeepsTheChangeWithoutAsking) {
  FakeLink link;
  // A link lost during the wait is not a refusal by the PBX. The change stays and is marked as
  // modified, and the user gets no question.
  link.defaultAck = AckResult::LinkLost;
  EXPECT_TRUE(SetNumberParam(0x0103, 0x8001, 9));
  EXPECT_EQ(Value(0x0103, 0x8001), std::string("9\0", 2));
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  theApp().ModifiedOffline = 0;
  EXPECT_TRUE(DeleteParam(0x0103, 0x8001));
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_EQ(link.linkLostCalls, 0);
  RecordsLeftApart(kEmptiedExtension);
}

// A write the user stops after the PBX refused it leaves the item as it was,
// unless the PBX sent that item itself meanwhile.
TEST_F(SettersTest, AStoppedWritePutsBackThePreviousItem) {
  FakeLink link;
  // This write is still acknowledged, because the fake's answer changes only afterwards. It gives
  // the refused write an earlier value to put back.
  ASSERT_TRUE(SetTextParam(0x0102, 0x8001, PbxText::Stored("200")));
  link.defaultAck = AckResult::NotAcknowledged;
  Prompts().Expect(IDYES, "Record saving failed!");
  EXPECT_FALSE(SetTextParam(0x0102, 0x8001, PbxText::Stored("210")));
  EXPECT_EQ(Value(0x0102, 0x8001), std::string("200\0", 4));
}

TEST_F(SettersTest, UnacknowledgedWriteAsksWhetherToStop) {
  FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  // "No" means not to stop: the setter returns true and the link is left alone. "Yes", answered
  // below, makes the setter return false and reports the link as lost once.
  Prompts().Expect(IDNO, "Token 0x103 Id 0x8001");
  EXPECT_TRUE(SetNumberParam(0x0103, 0x8001, 9));
  EXPECT_EQ(link.linkLostCalls, 0);
  Prompts().Expect(IDYES);
  EXPECT_FALSE(SetTextParam(0x0102, 0x8001, PbxText::Stored("A")));
  EXPECT_EQ(link.linkLostCalls, 1);
  // Going on keeps the written item; stopping puts back what was stored
  // before (here nothing), as the PBX did not take it.
  EXPECT_EQ(Value(0x0103, 0x8001), std::string("9\0", 2));
  EXPECT_FALSE(DataMem().Lookup(0x0102, 0x8001));
  const auto& shown = Prompts().Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Telvane");
  EXPECT_EQ(shown[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);  // default Yes
  // A position of 0 means the message starts with this text; more may follow it.
  EXPECT_EQ(shown[0].text.find("Record saving failed!\nToken 0x103 Id 0x8001\n"), 0u);
}

TEST_F(SettersTest, UnacknowledgedDeleteAsksWithNoAsDefault) {
  FakeLink link;
  ASSERT_TRUE(SetNumberParam(0x0103, 0x8001, 9));
  ASSERT_TRUE(SetNumberParam(0x0103, 0x8002, 9));
  ASSERT_TRUE(SetNumberParam(0x0103, 0x8003, 9));
  link.defaultAck = AckResult::NotAcknowledged;
  // The text ends before the last digit of the id, so it fits either listed id. Which one was
  // tried is not checked here.
  Prompts().Expect(IDYES, "Record erase failed\nToken 0x103 Id 0x800");
  const std::uint16_t ids[] = {0x8001, 0x8002};
  // A token matches when its bits under the mask equal the given class: 0x0103 & 0xFF00 is 0x0100.
  EXPECT_FALSE(DeleteParamsOfIds(ids, 2, 0x0100, 0xFF00));  // stops at the first refusal
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  // The refused delete keeps its item, the next listed id is never sent, and
  // 0x8003 is not listed.
  EXPECT_EQ(DataMem().Size(), 3u);
  EXPECT_EQ(link.sent.size(), 4u);  // three writes, one delete
}

// An item leaves the data memory unless the PBX refused its delete and the
// user chose to stop: then the caller keeps its record, and the item with it.
TEST_F(SettersTest, ADeletedItemStaysOnlyWhenTheRefusalStops) {
  // `modified` is 1 when the item is gone here but the PBX did not get or take the delete. It is 0
  // after an acknowledge, for a generation that gives none, and when stopping keeps the item,
  // since then nothing changed.
  struct Case {
    const char* what;
    int generation;
    bool refuseSend;
    AckResult ack;
    int answer;  // 0: nothing asked
    bool result;
    bool kept;
    int modified;
  } cases[] = {
      {"acknowledged", 6, false, AckResult::Acknowledged, 0, true, false, 0},
      {"no acknowledges below generation 2", 1, false, AckResult::NotAcknowledged, 0, true, false, 0},
      {"not sent", 6, true, AckResult::Acknowledged, 0, true, false, 1},
      {"link lost in the wait", 6, false, AckResult::LinkLost, 0, true, false, 1},
      {"refused, the user goes on", 6, false, AckResult::NotAcknowledged, IDNO, true, false, 1},
      {"refused, the user stops", 6, false, AckResult::NotAcknowledged, IDYES, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeLink link;
    theApp().PbxGeneration = c.generation;
    testsupport::LoadItemText(0x0103, 0x8001, "9");
    // Cleared after the item is loaded, so that only the delete can set the mark.
    theApp().ModifiedOffline = 0;
    link.refuseSends = c.refuseSend;
    link.defaultAck = c.ack;
    if (c.answer) Prompts().Expect(c.answer, "Record erase failed");
    EXPECT_EQ(DeleteParam(0x0103, 0x8001), c.result);
    EXPECT_EQ(DataMem().Lookup(0x0103, 0x8001) != nullptr, c.kept);
    EXPECT_EQ(theApp().ModifiedOffline, c.modified);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

// Two of the four items go, 0x0103 and 0x0104 of extension 0x8001. An item must match both the id
// list and the token class: 0x2401 fails the class, and extension 0x8002 is not listed.
TEST_F(SettersTest, DeleteParamsOfIdsRemovesOnlyMatchingItems) {
  ASSERT_TRUE(SetNumberParam(0x0103, 0x8001, 1));
  ASSERT_TRUE(SetNumberParam(0x0104, 0x8001, 1));
  ASSERT_TRUE(SetNumberParam(0x2401, 0x8001, 1));  // another class
  ASSERT_TRUE(SetNumberParam(0x0103, 0x8002, 1));  // id not listed
  const std::uint16_t ids[] = {0x8001};
  EXPECT_TRUE(DeleteParamsOfIds(ids, 1, 0x0100, 0xFF00));
  EXPECT_EQ(DataMem().Size(), 2u);
  EXPECT_NE(DataMem().Lookup(0x2401, 0x8001), nullptr);
  EXPECT_NE(DataMem().Lookup(0x0103, 0x8002), nullptr);
  RecordsLeftApart(kEmptiedExtension);
}

}  // namespace
