// The upload of a part of the configuration to the fake PBX.
#include <gtest/gtest.h>

#include <thread>

#include "store/ReplyWait.h"
#include "store/ui/UploadDlg.h"
#include "LinkDialogsFixture.h"

namespace {

using namespace linkdlgtest;
using store::UploadResult;

// One item of every kind of class the part filter tells apart.
const std::vector<std::pair<std::uint16_t, std::uint16_t>> kItems = {
    {0x0102, 0x8001},  // extension
    {0x2401, 0x2001},  // group
    {0x2D01, 1},       // public directory
    {0x2D02, 1},
    {0x3101, 7},       // dialling code
    {0x3102, 0x0B01},  // carrier
    {0x3401, 0x0B01},  // scale of charges
    {0x5001, 3},       // error message: never uploaded
};

// The kind is a set of bits, but one bit alone decides. Kind 0x03 takes class 0x2D and refuses
// 0x01, though bit 0x01 is set too. A kind with none of the three known bits, such as 0x08, takes
// nothing.
TEST(UploadClassFilter, EachKindTakesItsClasses) {
  struct Case {
    unsigned kind;
    std::uint8_t cls;
    bool taken;
  } cases[] = {
      {0x01, 0x01, true},  {0x01, 0x27, true},  {0x01, 0x2D, false}, {0x01, 0x31, false},
      {0x01, 0x34, false}, {0x01, 0x50, false}, {0x02, 0x2D, true},  {0x02, 0x01, false},
      {0x04, 0x31, true},  {0x04, 0x34, true},  {0x04, 0x2D, false}, {0x04, 0x01, false},
      {0x03, 0x2D, true},  {0x03, 0x01, false},  // the public directory bit comes first
      {0x05, 0x31, true},  {0x05, 0x01, false},  // then least-cost routing
      {0x00, 0x01, false}, {0x08, 0x01, false},
  };
  for (const Case& c : cases) {
    // The cast makes the class print as a number; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " class " << int(c.cls));
    EXPECT_EQ(store::UploadTakesClass(c.kind, c.cls), c.taken);
  }
}

class UploadDlgTest : public LinkDialogsFixture {
 protected:
  void SetUp() override {
    LinkDialogsFixture::SetUp();
    // Each value spells its own token and id in decimal, so 0x0102 with 0x8001 holds "v258.32769"
    // and an item sent under another's key shows up in the comparison.
    for (auto [token, id] : kItems) Store(token, id, "v" + std::to_string(token) + "." + std::to_string(id));
    Store(0x2718, 0x0500, "6");
    // The dialog runs until it closes, and its texts are copied before the hook returns, because
    // the tests hold no reference to the dialog themselves.
    platform::Dialog::SetModalHook<store::CDownload>([this](store::CDownload& d) {
      int result = RunUntilClosed(d);
      countText_ = d.GetItemText(1185);
      title_ = d.windowTitle().toStdString();
      return result;
    });
  }
  // The writes the fake received, as (token, id), the generation item aside.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> Written() const {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> out;
    // A write request carries the token in arg2 and the id in arg1, so the two are swapped to
    // match kItems.
    for (const auto& r : fake_.RequestsWithCode(0xFF02))
      if (r.arg2 != 0x2718) out.emplace_back(r.arg2, r.arg1);
    return out;
  }
  bool EndSave() {
    auto& flags = store::ReplyFlags();
    return store::RequestAndWait(0, store::CMD_END_OF_SAVE, 6000, flags.AckWaitEnded, flags.SaveEndReplied);
  }
  std::string countText_;
  std::string title_;
};

TEST_F(UploadDlgTest, EachPartSendsItsItemsAfterTheGenerationThenTheSaveEnds) {
  struct Case {
    unsigned kind;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> sent;
    int counted;  // the generation item belongs to the configuration and is counted there
  } cases[] = {
      {0x01, {{0x0102, 0x8001}, {0x2401, 0x2001}}, 3},
      {0x02, {{0x2D01, 1}, {0x2D02, 1}}, 2},
      {0x04, {{0x3101, 7}, {0x3102, 0x0B01}, {0x3401, 0x0B01}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The fake serves all three cases, so what the previous part left would otherwise turn up in
    // Written() and Item().
    fake_.ClearRequests();
    fake_.ClearItems();
    const std::size_t before = DataMem().Size();
    // Starts from a value the case does not expect, so an upload that leaves the result unset
    // fails the check.
    UploadResult result = UploadResult::Refused;
    ASSERT_TRUE(store::DownloadToPbx(c.kind, &result));
    EXPECT_EQ(result, UploadResult::Done);
    // The upload itself does not end the save. Ending it here makes 0xFF06 the last request in the
    // list read next.
    ASSERT_TRUE(EndSave());
    auto requests = fake_.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().code, 0xFF02);  // the generation goes first
    EXPECT_EQ(requests.front().arg2, 0x2718);
    EXPECT_EQ(requests.front().payload, Text("6"));
    EXPECT_EQ(requests.back().code, 0xFF06);
    EXPECT_EQ(Written(), c.sent);
    for (auto [token, id] : c.sent) EXPECT_EQ(fake_.Item(token, id).value_or(Bytes{}), Stored(token, id));
    // Kind 0x01 counts its two items and the generation, hence 3. Kind 0x02 also sends the
    // generation first but counts only its own 2.
    EXPECT_EQ(countText_, "Records sent: " + std::to_string(c.counted));
    EXPECT_EQ(title_, "Save over Pabx");
    EXPECT_EQ(DataMem().Size(), before);
    EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  }
  // Message boxes are asked for by posted messages, so the queue is drained before checking that
  // none came.
  platform::DrainPostedMessages();
  EXPECT_TRUE(boxIds_.empty());
}

// A PBX of generation 1 acknowledges nothing: every item is sent and counted
// without waiting.
TEST_F(UploadDlgTest, OldGenerationSendsWithoutWaiting) {
  theApp().PbxGeneration = 1;
  fake_.SetAcknowledge(false);
  ASSERT_TRUE(store::DownloadToPbx(0x01));
  EXPECT_EQ(countText_, "Records sent: 3");
  // Without acknowledgements the upload can return before the fake has read every frame, so the
  // writes are checked only after this wait.
  ASSERT_TRUE(fake_.WaitForRequests(4, 3s));
  EXPECT_EQ(Written().size(), 2u);
}

TEST_F(UploadDlgTest, ARefusedSendStopsTheUploadAndKeepsTheData) {
  // With the lock held the very first send is refused, the generation included, so nothing reaches
  // the fake and the count stays 0.
  theApp().LinkLock.Acquire();  // another reply is awaited
  UploadResult result = UploadResult::Done;
  EXPECT_FALSE(store::DownloadToPbx(0x01, &result));
  theApp().LinkLock.Release();
  EXPECT_EQ(result, UploadResult::Refused);
  EXPECT_EQ(countText_, "Records sent: 0");
  EXPECT_EQ(fake_.RequestCount(), 0u);
  // Every stored item is looked up, also those outside the part being uploaded.
  for (auto [token, id] : kItems) EXPECT_NE(DataMem().Lookup(token, id), nullptr);
  platform::DrainPostedMessages();
  EXPECT_EQ(boxIds_, (std::vector<platform::WPARAM>{916}));
}

TEST_F(UploadDlgTest, ALinkDroppedInTheMiddleStopsTheUploadAndKeepsTheData) {
  // The 200 extra items, ids 0x8100 to 0x81C7, make the upload long enough to be cut after about
  // 20 writes.
  for (int i = 0; i < 200; ++i) Store(0x0102, static_cast<std::uint16_t>(0x8100 + i), "name");
  const std::size_t before = DataMem().Size();
  // DownloadToPbx blocks this thread until its dialog closes, so the drop has to come from another
  // one.
  std::thread dropper([this] {
    fake_.WaitUntil([this] { return fake_.RequestsWithCode(0xFF02).size() >= 20; }, 5s);
    fake_.DropClient();
  });
  UploadResult result = UploadResult::Done;
  EXPECT_FALSE(store::DownloadToPbx(0x01, &result));
  dropper.join();
  // The drop is not synchronised with the upload and may meet it at any point, so either result is
  // accepted.
  EXPECT_TRUE(result == UploadResult::LinkLost || result == UploadResult::Refused);
  EXPECT_LT(Written().size(), 150u);
  EXPECT_EQ(DataMem().Size(), before);
  EXPECT_FALSE(theApp().LinkLock.IsAcquired());
  platform::DrainPostedMessages();
  EXPECT_EQ(boxIds_, (std::vector<platform::WPARAM>{916}));
  EXPECT_TRUE(Prompts().Shown().empty());
}

}  // namespace
