// Deleting an extension with the references other records hold to it, and
// clearing the programmable keys that point at erased records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ExtensionDelete.h"
#include "image/ConfigImage.h"
#include "extensions/KeyReferences.h"
#include "shell/EraseDlgFixture.h"
#include "store/ParamSetters.h"

namespace {

namespace sample = testsupport::sample;
// This is key 0x8001, so the text "8001" in the items below names this extension, just as "8000"
// names the operator and "8003" Warehouse.
constexpr std::uint16_t kGone = sample::kSales;  // the extension deleted

// Starts from the shared sample configuration and adds items that point at kGone beside similar
// ones that point elsewhere. A deletion that clears too little and one that clears too much both
// show up as a failed row.
class ExtensionDeleteTest : public erasetest::TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    // Fields are parted by \x7f, which ends up stored as NUL: the member list of group 0x2001 is
    // read back below as "8000\0". The literals are split after \x7f because a hex escape swallows
    // the hex digits that follow it, so "\x7f0c1e" would be read as a single oversized character.
    b.Text(0x3002, sample::kOperator, "8001\x7f" "0c1e0930\x7f\x7f" "call back")  // left by the deleted one
        .Text(0x3003, sample::kOperator, "8003\x7f" "0c1e0930\x7f\x7f" "parcel")   // left by Warehouse
        .Text(0x3000, kGone, "8000\x7f" "0c1e0930\x7f\x7f" "meeting")              // its own message
        .Text(0x2903, kGone, "500")                                                 // its ACD number
        .Number(0x040A, sample::kOperator, kGone)            // diversion on busy, calls from extensions
        .Number(0x0401, sample::kOperator, kGone)            // diversion always, calls from trunks
        .Number(0x040C, sample::kOperator, sample::kWarehouse)
        .Text(0x0404, sample::kOperator, "0612\x7f" "0613")  // a list of numbers stays
        .Number(0x0407, sample::kOperator, kGone)            // Follow me
        .Number(0x0407, sample::kWarehouse, sample::kOperator)
        .Number(0x2AF2, 0x0601, kGone)                       // operator of company 1, mode 2
        .Number(0x2AE0, 0x0601, sample::kWarehouse)
        .Number(0x0433, sample::kOperator, kGone)            // associated extension
        .Number(0x0433, sample::kWarehouse, sample::kOperator)
        .Number(0x0434, sample::kManager, kGone)             // IP-phone pairing
        .Number(0x0122, sample::kWarehouse, kGone)           // wrong-dialling destination
        .Number(0x0122, sample::kManager, 0x2001)
        .Number(0x3801, 5, kGone)                            // phone boxes
        .Number(0x3801, 6, sample::kOperator)
        .Text(0x2401, 0x2001, "690")                         // a group it leads: voice mail and diversions
        .Text(0x2404, 0x2001, "8001\x7f" "8000")
        .Text(0x2406, 0x2001, "8001")
        .Number(0x24B1, 0x2001, 0x0900)
        .Number(0x24B2, 0x2001, kGone)
        .Text(0x2401, 0x2002, "691")                         // a group it is a later member of
        .Text(0x2404, 0x2002, "8000\x7f" "8001")
        .Number(0x24B1, 0x2002, 0x0900);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
};

// The result is checked on two levels: the stored items, through Has and Lookup, and the records
// parsed from them. A reference erased from one but left in the other fails the test.
TEST_F(ExtensionDeleteTest, RemovesTheRecordItsItemsAndEveryReferenceToIt) {
  // Without this check the later count of 0 would also pass for an extension that had no items to
  // begin with.
  ASSERT_GT(OwnItems(kGone), 0);
  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, kGone));

  EXPECT_EQ(TheConfigImage().extensions.FindByKey(kGone), nullptr);
  EXPECT_EQ(OwnItems(kGone), 0);
  // A row is looked up by token and id after the deletion. Pairs that Items() doesn't add, such as
  // 0x2AF0 with 0x0600 or the operator's 0x0800, rely on the sample configuration.
  struct Item {
    std::uint16_t token, id;
    bool kept;
    const char* what;
  } items[] = {
      {0x3000, kGone, false, "its own user message"},
      {0x2903, kGone, false, "its ACD number"},
      {0x3002, sample::kOperator, false, "message it left for the operator"},
      {0x3003, sample::kOperator, true, "message another extension left"},
      {0x040A, sample::kOperator, false, "diversion to it"},
      {0x0401, sample::kOperator, false, "diversion of trunk calls to it"},
      {0x040C, sample::kOperator, true, "diversion to another extension"},
      {0x0404, sample::kOperator, true, "diversion to a list of numbers"},
      {0x0407, sample::kOperator, false, "Follow me to it"},
      {0x0407, sample::kWarehouse, true, "Follow me to another extension"},
      {0x2AF1, 0x0600, false, "operator of company 0"},
      {0x2AF2, 0x0601, false, "operator of company 1"},
      {0x2AF0, 0x0600, true, "another operator"},
      {0x2AE0, 0x0600, true, "another supervisor"},
      {0x2AE0, 0x0601, true, "supervisor of company 1"},
      {0x0433, sample::kOperator, false, "associated extension it was"},
      {0x0433, sample::kWarehouse, true, "another associated extension"},
      {0x0434, sample::kManager, false, "IP phone paired with it"},
      {0x0122, sample::kWarehouse, false, "wrong dialling to it"},
      {0x0122, sample::kManager, true, "wrong dialling to a group"},
      {0x3801, 5, false, "its phone box"},
      {0x3801, 6, true, "another phone box"},
      {0x0800, sample::kOperator, true, "programmable keys (the erase dialog clears them)"},
      {0x24B1, 0x2001, false, "voice mail of a group it led"},
      {0x24B2, 0x2001, false, "a group's diversion to it"},
      {0x2406, 0x2001, false, "an exclusion list it alone was in"},
      {0x24B1, 0x2002, true, "voice mail of a group it did not lead"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; the trace names
    // the row that failed.
    EXPECT_EQ(Has(item.token, item.id), item.kept);
  }
  const CExtension& op = *TheConfigImage().extensions.FindByKey(sample::kOperator);
  // Must stop the test on a wrong size, since the next line reads element 0. Of the messages from
  // 8001 and 8003, the one from 8003 remains.
  ASSERT_EQ(op.userMessages.size(), 1u);
  EXPECT_EQ(op.userMessages[0].callerKey, sample::kWarehouse);
  // Their items gone, the slots read as a read of the items gives them.
  EXPECT_EQ(op.diversions[2].target, 0x7FFF);  // on busy
  EXPECT_EQ(op.diversions[3].target, 0x7FFF);  // always, trunk calls
  // Slot numbers don't follow token order: 0x040C is read into slot 1, 0x040A into slot 2 and
  // 0x0401 into slot 3.
  EXPECT_EQ(op.diversions[1].target, sample::kWarehouse);
  EXPECT_EQ(op.followMe.set, 0);
  EXPECT_EQ(op.associated, 0x7FFF);
  const CExtension& warehouse = *TheConfigImage().extensions.FindByKey(sample::kWarehouse);
  // An unset wrong-dialling destination reads as 0, whereas an unset diversion target, associated
  // or ipAssociated reads as 0x7FFF.
  EXPECT_EQ(warehouse.wrongDialDestination, 0);
  EXPECT_EQ(warehouse.associated, sample::kOperator);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kManager)->ipAssociated, 0x7FFF);
  ASSERT_EQ(TheConfigImage().phoneBoxes.Records().size(), 1u);
  EXPECT_EQ(TheConfigImage().phoneBoxes.Records()[0]->id, 6);
  EXPECT_EQ(TheConfigImage().phoneBoxes.Records()[0]->extensionKey, sample::kOperator);
  const CGroupRecords& groups = TheConfigImage().groups;
  // Group 0x2001 listed 8001 then 8000, and 0x2002 the reverse. Removing the first member or a
  // later one leaves the operator alone in both.
  EXPECT_EQ(groups.FindByKey(0x2001)->members, std::vector<std::uint16_t>{sample::kOperator});
  EXPECT_EQ(groups.FindByKey(0x2002)->members, std::vector<std::uint16_t>{sample::kOperator});
  const CDataMemRec* members = DataMem().Lookup(0x2404, 0x2001);
  ASSERT_NE(members, nullptr);
  // The length is given because a std::string built from the bare literal would stop at the NUL.
  // The 5 bytes are the four digits and the terminator that closes the remaining entry.
  EXPECT_EQ(members->ValueView(), std::string("8000\0", 5));
}

TEST_F(ExtensionDeleteTest, NoVoiceMailAssignedLeavesTheGroupsVoiceMailAlone) {
  // Has to come before the deletion, which consults the voice-mail assignment. With none, the
  // 0x24B1 item of the group that kGone led survives with its target 0x0900; the 0x24B2 diversion
  // points at kGone itself and goes in either case.
  TheConfigImage().ForgetVoiceMailPorts();
  EXPECT_TRUE(DeleteExtension(TheConfigImage().extensions, kGone));
  EXPECT_TRUE(Has(0x24B1, 0x2001));
  EXPECT_FALSE(Has(0x24B2, 0x2001));
  EXPECT_EQ(TheConfigImage().groups.FindByKey(0x2001)->diversions[0].target, 0x0900);
}

// Uses a bare configuration of two extensions, without the sample. The keys that must survive the
// first call differ from key 0 in one respect at a time: target (key 1), type (key 2), position
// past the key count (key 4), or an owner on another system (0x8401).
class KeyReferencesTest : public erasetest::TreeFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    testsupport::ConfigBuilder b;
    // ProgrammableKey is given the extension, the key index from 0, the key type and the target.
    // With four keys set by 0x011F, indexes 0 to 3 are in use and index 4 is out of range.
    b.Extension(0x8000, 0x0100, "200", "")
        .Text(0x011F, 0x8000, "1\x7f" "4")  // first key 1, four keys
        .ProgrammableKey(0x8000, 0, 1, 0x0301)  // object: route 1
        .ProgrammableKey(0x8000, 1, 1, 0x0302)  // object: route 2, not erased
        .ProgrammableKey(0x8000, 2, 3, 0x0301)  // public-directory number with the same target
        .ProgrammableKey(0x8000, 3, 1, 0x2001)  // object: group 1
        .ProgrammableKey(0x8000, 4, 1, 0x0301)  // beyond the key count
        .Extension(0x8401, 0x0101, "301", "")    // an extension of node 1, another system
        .ProgrammableKey(0x8401, 0, 1, 0x0301);
    return b.Items();
  }
};

TEST_F(KeyReferencesTest, ClearsKeysOfTheTypeThatTargetTheKeys) {
  // One call handles targets of different kinds, here a route and a group; type and target must
  // both match for a key to be cleared.
  ASSERT_TRUE(ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypeObject, {0x0301, 0x2001}));
  const CExtension& local = *TheConfigImage().extensions.FindByKey(0x8000);
  struct Key {
    int k;
    bool kept;
    const char* what;
  } keys[] = {
      {0, false, "object key to an erased route"},
      {1, true, "object key to a route still there"},
      {2, true, "key of another type"},
      {3, false, "object key to an erased group"},
      {4, true, "key beyond the phone's key count"},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.what);
    // Key k is stored under token 0x800 | k, so k = 3 is looked up as 0x803.
    EXPECT_EQ(Has(static_cast<std::uint16_t>(0x800 | key.k), 0x8000), key.kept);
    // A cleared slot holds -1, and the record has to agree with the stored item.
    EXPECT_EQ(local.keys[static_cast<std::size_t>(key.k)] != -1, key.kept);
  }
  EXPECT_TRUE(Has(0x0800, 0x8401));  // a remote extension keeps its keys

  // Runs on what the first call left. Key 2 also targets 0x0301 but was spared for its type;
  // naming that type now clears it.
  ASSERT_TRUE(ClearKeysPointingTo(TheConfigImage().extensions, kKeyTypePublicDirectory, {0x0301}));
  EXPECT_FALSE(Has(0x0802, 0x8000));
}

}  // namespace
