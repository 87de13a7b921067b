// The extension and phone-box records show what their items hold: each item,
// stored then deleted, leaves the records as an image built anew from the
// data memory; an item gives its whole field; and the writers that change
// many extensions leave each record as its stored items make it when the PBX
// refuses a write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordRoundTrip.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "extensions/PhoneBoxRecords.h"
#include "platform/Prompts.h"

namespace extitems {
namespace {

using trunkstest::RefusingLink;

// Keys are 0x8000 | id with the node number from bit 10 up, so this is id 1 of node 0.
constexpr std::uint16_t kA = 0x8001;

// The user stops after every refused write or delete.
struct StopPrompter : platform::Prompter {
  // Registers itself as the one global prompter, so an instance must be alive during the writes
  // that may be refused. The destructor sets null rather than the prompter before it, so two of
  // these must not be nested.
  StopPrompter() { platform::SetPrompter(this); }
  ~StopPrompter() override { platform::SetPrompter(nullptr); }
  // Yes to whatever is asked is what makes the writer under test give up after the refusal instead
  // of going on.
  int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
};

class ExtensionItemsFollowStoredTest : public trunkstest::TrunksCoreTest {
 protected:
  // Dereferences the lookup unchecked: an item of that key must have been fed first, or there is
  // no record to refer to.
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  // Both record sets go into one text, so a leftover in the phone boxes fails the comparison as
  // well as one in the extensions.
  static std::string Describe() {
    std::string out;
    TheConfigImage().extensions.DescribeRecords(out);
    TheConfigImage().phoneBoxes.DescribeRecords(out);
    return out;
  }
};

// Values are split as "1\x7f" "2" because a hex escape takes in all hex digits that follow it; 7f
// separates the fields of an item. Tokens such as TOKEN_EXT_ROUTES | 15 pick one slot of a range.
// 0x0408 and 0x0409 share a diversion slot, so each is deleted once with the other as base: what
// remains must look as if the deleted one had never come.
TEST_F(ExtensionItemsFollowStoredTest, EveryItemStoredThenDeletedLeavesTheRecordsAsAFreshImage) {
  const std::vector<roundtrip::Item> base = {{TOKEN_EXT_NUMBER, kA, "200"}};
  // The base for the case whose item is the number itself; with the usual base, the item under
  // test would already be stored before it is sent.
  const std::vector<roundtrip::Item> named = {{TOKEN_EXT_NAME, kA, "Anna"}};
  struct Case {
    std::vector<roundtrip::Item> base;
    roundtrip::Item item;
  } const cases[] = {
      {base, {TOKEN_EXT_PORT, kA, "203"}},
      {named, {TOKEN_EXT_NUMBER, kA, "201"}},
      {base, {TOKEN_EXT_NAME, kA, "Anna"}},
      {base, {TOKEN_EXT_PASSWORD, kA, "1234"}},
      {base, {TOKEN_EXT_AVAILABLE_CHARGE, kA, "10"}},
      {base, {TOKEN_EXT_LANGUAGE, kA, "2"}},
      {base, {TOKEN_EXT_MAX_QUEUED, kA, "3"}},
      {base, {TOKEN_EXT_ANSWER_GROUPS, kA, "5"}},
      {base, {TOKEN_EXT_HOTLINE, kA, "555"}},
      {base, {TOKEN_MAC, kA, "0011aabbccdd"}},
      {base, {TOKEN_EXT_AREAS, kA, "3"}},
      {base, {TOKEN_EXT_ACCOUNT, kA, "7"}},
      {base, {TOKEN_EXT_TEMPORARY_ALARM, kA, "70f"}},
      {base, {TOKEN_EXT_DAILY_ALARM, kA, "61e"}},
      {base, {TOKEN_EXT_MESSAGE, kA, "Back soon"}},
      {base, {TOKEN_EXT_OPTIONS, kA, "18"}},
      {base, {TOKEN_EXT_SERVICE_OPTIONS, kA, "104"}},
      {base, {TOKEN_EXT_USERS_GROUP, kA, "2"}},
      {base, {TOKEN_EXT_DEFAULT_ROUTE, kA, "301"}},
      {base, {TOKEN_EXT_VOICE_MAIL, kA, "1\x7f" "2\x7f" "3"}},
      {base, {TOKEN_EXT_SERVICE_FLAGS, kA, "1000040"}},
      {base, {TOKEN_MODEL, kA, "2d"}},
      {base, {TOKEN_NOTICE, kA, "3"}},
      {base, {TOKEN_EXT_DDI_TABLE, kA, "e01"}},
      {base, {TOKEN_EXT_IP_ADDRESS, kA, "c0a80001\x7f" "13c5"}},
      {base, {TOKEN_EXT_KEY_LAYOUT, kA, "2\x7f" "14"}},
      {base, {TOKEN_RING_TONE, kA, "ring"}},
      {base, {TOKEN_LOCK_TIME, kA, "1e"}},
      {base, {TOKEN_EXT_WRONG_DIAL, kA, "8002"}},
      {base, {TOKEN_EXT_PHONE_NUMBER, kA, "0612"}},
      {base, {TOKEN_EXT_INCOMING_NUMBER, kA, "0613"}},
      {base, {TOKEN_EXT_PRIVATE_LINE, kA, "1\x7f" "Line"}},
      {base, {TOKEN_GAIN_STEP, kA, "2"}},
      {base, {TOKEN_SIP_PORT, kA, "13c5"}},
      {base, {TOKEN_GAIN_FINE, kA, "3"}},
      {base, {TOKEN_OPTION_129, kA, "5"}},
      {base, {TOKEN_EXT_DSS, kA, "4"}},
      {base, {TOKEN_EXT_EMAIL, kA, "anna@example.net"}},
      {base, {TOKEN_EXT_SELECTED_SHARED_LINE, kA, "2"}},
      {base, {TOKEN_RTP_PORT, kA, "2710"}},
      {base, {TOKEN_EXT_DIRECT_NUMBER, kA, "0614"}},
      {base, {TOKEN_EXT_COMPANY, kA, "2"}},
      {base, {TOKEN_EXT_TRUNK_BARRING | 3, kA, "1"}},
      {base, {TOKEN_EXT_EXTENSION_BARRING | 3, kA, "2"}},
      {base, {TOKEN_EXT_LOCKED_BARRING | 3, kA, "4"}},
      {base, {TOKEN_EXT_ROUTES | 15, kA, "1"}},
      {base, {0x0401, kA, "8002"}},
      {base, {0x0402, kA, "0612\x7f" "0613"}},
      {{{0x0408, kA, "8002"}}, {0x0409, kA, "0612"}},
      {{{0x0409, kA, "0612"}}, {0x0408, kA, "8002"}},
      {base, {0x0407, kA, "8002"}},
      {base, {TOKEN_EXT_SHARED_LINE + 9, kA, "1\x7f" "2\x7f" "3"}},
      {base, {TOKEN_EXT_INTERCALL_CHANNEL, kA, "5"}},
      {base, {TOKEN_EXT_ASSOCIATED, kA, "8002"}},
      {base, {TOKEN_EXT_IP_ASSOCIATED, kA, "8003"}},
      {base, {TOKEN_TIME_DIVERSION_TIMEOUT, kA, "1e"}},
      {base, {TOKEN_EXT_DIRECTORY + 5, kA, "301\x7f" "0612\x7f" "Anna"}},
      {base, {TOKEN_EXT_KEY | 999, kA, "1234"}},
      {base, {TOKEN_ACD_NUMBER | 1, kA, "5551234"}},
      {base, {TOKEN_EXT_USER_MESSAGE + 2, kA, "8002\x7f" "1020304\x7f" "0612\x7f" "Hello"}},
  };
  for (const Case& c : cases) {
    // The token in hex is what tells a failing case apart, since the cases share one loop and
    // mostly one base.
    SCOPED_TRACE(testing::Message() << std::hex << c.item.token);
    // The image and the data memory are global: without this, the items of the previous case would
    // still be there and the base would not be the whole starting state.
    Reset();
    roundtrip::ExpectRoundTrip(c.base, c.item, Describe);
  }
}

// A phone box whose item goes keeps its place with no extension.
TEST_F(ExtensionItemsFollowStoredTest, APhoneBoxWhoseItemGoesHasNoExtension) {
  FeedNumber(TOKEN_PHONE_BOX, 3, kA);
  ASSERT_TRUE(DeleteParam(TOKEN_PHONE_BOX, 3));
  // Asserted, not expected, because the next check dereferences the box.
  ASSERT_NE(TheConfigImage().phoneBoxes.FindByKey(3), nullptr);
  // 0x8000 is the value for no extension here, not 0.
  EXPECT_EQ(TheConfigImage().phoneBoxes.FindByKey(3)->extensionKey, 0x8000);
  // The box's erase, with nothing left to delete, forgets the box.
  ASSERT_TRUE(TheConfigImage().phoneBoxes.DeleteRecord(3));
  EXPECT_EQ(TheConfigImage().phoneBoxes.FindByKey(3), nullptr);
}

// An item sent again gives its field whole: nothing of the value before stays.
TEST_F(ExtensionItemsFollowStoredTest, AnItemSentAgainGivesItsWholeField) {
  Feed(TOKEN_EXT_DSS, kA, "4");
  Feed(TOKEN_EXT_DSS, kA, "1");
  // 4 and 1 have no bit in common, so an update that only added bits would still show the 4.
  EXPECT_EQ(Ext(kA).dssModule, 0);
  Feed(TOKEN_GAIN_STEP, kA, "2");
  Feed(TOKEN_GAIN_STEP, kA, "0");
  // A sent 0 reads as step 1, so the field is not the raw value of the item.
  EXPECT_EQ(Ext(kA).gainStep, 1);
  Feed(TOKEN_EXT_IP_ADDRESS, kA, "c0a80001\x7f" "13c5");
  Feed(TOKEN_EXT_IP_ADDRESS, kA, "c0a80002");
  // The second value has no port field, so the port falls back to 5060 instead of keeping 0x13c5,
  // which is 5061.
  EXPECT_EQ(Ext(kA).ipPort, 5060);
  Feed(TOKEN_EXT_PRIVATE_LINE, kA, "1\x7f" "Line");
  Feed(TOKEN_EXT_PRIVATE_LINE, kA, "2");
  EXPECT_EQ(Ext(kA).privateLineText.Bytes(), "");
  Feed(TOKEN_EXT_VOICE_MAIL, kA, "1\x7f" "2\x7f" "3");
  Feed(TOKEN_EXT_VOICE_MAIL, kA, "4");
  // The value "4" fills the first reference only; index 2, filled by the "3" before, has to be
  // unset again.
  EXPECT_EQ(Ext(kA).voiceMailRefs[2].set, 0);
  Feed(TOKEN_EXT_SHARED_LINE, kA, "1\x7f" "2\x7f" "3");
  Feed(TOKEN_EXT_SHARED_LINE, kA, "4");
  // Counts the fields of the latest value alone: one for "4", where the value before had three.
  EXPECT_EQ(Ext(kA).sharedLines[0].fieldsRead, 1);
  EXPECT_EQ(Ext(kA).sharedLines[0].third, 0);
  Feed(TOKEN_EXT_DIRECTORY + 5, kA, "301\x7f" "0612\x7f" "Anna");
  Feed(TOKEN_EXT_DIRECTORY + 5, kA, "7fff\x7f" "0613");
  // The same slot sent twice must replace its entry, not add a second one; the assertion also
  // guards the index below.
  ASSERT_EQ(Ext(kA).privateDirectory.size(), 1u);
  EXPECT_EQ(Ext(kA).privateDirectory[0].name.Bytes(), "");
  Feed(TOKEN_EXT_USER_MESSAGE + 2, kA, "8002\x7f" "1020304\x7f" "0612\x7f" "Hello");
  Feed(TOKEN_EXT_USER_MESSAGE + 2, kA, "7fff");
  ASSERT_EQ(Ext(kA).userMessages.size(), 1u);
  EXPECT_EQ(Ext(kA).userMessages[0].message.Bytes(), "");
  // A diversion slot with both its items stored shows its list, whatever
  // came last.
  Feed(0x0409, kA, "0612");
  // Sent after 0x0409 on purpose: kind must be 1 although this item is the newer one.
  Feed(0x0408, kA, "8002");
  EXPECT_EQ(Ext(kA).diversions[0].kind, 1);
}

// Hotel to business: the room bits of each extension are cleared by writing
// them; a refused write leaves the record as stored.
TEST_F(ExtensionItemsFollowStoredTest, ClearedRoomBitsRefusedStayAsStored) {
  FeedNumber(TOKEN_EXT_OPTIONS, kA, 0x19);
  FeedNumber(TOKEN_EXT_SERVICE_OPTIONS, kA, 0x10D);
  // The number of the write that is refused. ClearOptionBits writes the options first and the
  // service options second, so 1 stops it before anything changes and 2 stops it halfway.
  for (int refused : {1, 2}) {
    SCOPED_TRACE(refused);
    // Puts both items back, so that each pass starts from the same stored values whatever the pass
    // before cleared.
    FeedNumber(TOKEN_EXT_OPTIONS, kA, 0x19);
    FeedNumber(TOKEN_EXT_SERVICE_OPTIONS, kA, 0x10D);
    // Made after the feeds, so that its count starts with the writes of ClearOptionBits.
    RefusingLink link(refused);
    StopPrompter stop;
    EXPECT_FALSE(TheConfigImage().extensions.ClearOptionBits());
    // With the second write refused, the first has gone through: 0x19 loses the bits 0x18 and
    // leaves 0x1. With the first refused, 0x19 stays whole.
    EXPECT_EQ(Ext(kA).options, refused == 1 ? 0x19u : 0x1u);
    // Unchanged in both passes: its write is either never reached or is the one refused.
    EXPECT_EQ(Ext(kA).serviceOptions, 0x10Du);
    // The data memory must agree with the record checked above; a record changed before its write
    // was accepted would differ here when refused is 1.
    EXPECT_EQ(Stored(TOKEN_EXT_OPTIONS, kA), refused == 1 ? "19|" : "1|");
  }
}

}  // namespace
}  // namespace extitems
