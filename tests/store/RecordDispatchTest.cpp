// Routing of stored items to the configuration image, in any arrival order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "support/AppFixture.h"

// A namespace of its own: the store tests compile in batches, whose
// file-local names must not meet.
namespace record_dispatch_test {
namespace {

using std::string_literals::operator""s;

// Each test starts with an assembled main window and an empty data memory, and feeds items as if
// they had just been read. Feed does both halves of that work: it stores the item, then applies it
// to the configuration image. The two must agree at the end, which TearDown checks for every test.
class RecordDispatchTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MainWindowParts window = AssembleMainWindow();
    frame = std::move(window.frame);
    tree = window.tree;
    tree->DestroyTables();
    ClearDataMem(CLEAR_ALL);
  }
  void TearDown() override {
    // Must come before the frame is destroyed, because the image that is compared goes away with
    // it.
    ExpectRecordsFollowStoredItems();
    tree = nullptr;
    frame.reset();
    AppFixture::TearDown();
  }
  // Stores the item, as the readers do, then applies it.
  void Feed(std::uint16_t token, std::uint16_t id, const std::string& value) {
    // The length comes from the string and not from a search for NUL, since values hold several
    // NUL-ended fields. The tests build them with the s suffix, which keeps embedded and closing
    // NULs.
    DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  CExtensionRecords& Ext() { return TheConfigImage().extensions; }

  std::unique_ptr<CSplitterFrame> frame;
  CTree* tree = nullptr;  // the frame's navigation tree
};

TEST_F(RecordDispatchTest, ItemsBeforeThePortItemMakeOneRecord) {
  // The name and number items may come before the port item. The first of them creates the record
  // with port code 0, and the port item then fills in that same record: "305" is read as
  // hexadecimal 0x0305.
  Feed(0x0102, 0x8001, "201\0"s);
  ASSERT_EQ(Ext().Count(), 1u);
  EXPECT_EQ(Ext().FindByKey(0x8001)->port.code, 0u);
  Feed(0x0101, 0x8001, "305\0"s);
  Feed(0x0103, 0x8001, "Mario\0"s);
  ASSERT_EQ(Ext().Count(), 1u);
  const CExtension* ext = Ext().FindByKey(0x8001);
  EXPECT_EQ(ext->port.code, 0x0305u);
  EXPECT_EQ(ext->GetLabel().Bytes(), "201-Mario");

  // The mark follows the latest port item: fefe sets it, and an ordinary port such as 0101 clears
  // it again.
  Feed(0x0101, 0xFFFF, "fefe\0"s);  // a service port marks the record
  EXPECT_EQ(Ext().FindByKey(0xFFFF)->onServicePort, 1);
  Feed(0x0101, 0xFFFF, "0101\0"s);
  EXPECT_EQ(Ext().FindByKey(0xFFFF)->onServicePort, 0);
}

TEST_F(RecordDispatchTest, ExtensionClassesReachTheirLoaders) {
  struct Case {
    const char* what;
    std::uint16_t token;
    std::string value;
  };
  const Case cases[] = {
      {"diversion", 0x0408, "8002\0"s},      {"directory", 0x0305, "7fff\0" "0212\0" "Anna\0"s},
      {"key word", 0x0805, "18005\0"s},      {"last key word", 0x0BE7, "5000a\0"s},
      {"acd", 0x2907, "555\0"s},             {"user message", 0x3004, "7fff\0" "1010101\0" "0212\0" "hi\0"s},
      {"barring mode", 0x01C2, "3\0"s},
  };
  // All rows go to one extension, so every class must add to the same record and none may replace
  // it. The position often sits in the token: 0x0805 - 0x0800 is key 5, 0x0BE7 - 0x0800 is key
  // 999, the last one, and the low byte of 0x2907 is ACD number 7.
  for (const Case& c : cases) Feed(c.token, 0x8001, c.value);
  ASSERT_EQ(Ext().Count(), 1u);
  const CExtension& e = *Ext().FindByKey(0x8001);
  EXPECT_EQ(e.diversions[0].target, 0x8002);
  ASSERT_EQ(e.privateDirectory.size(), 1u);
  EXPECT_EQ(e.privateDirectory[0].index, 5);
  EXPECT_EQ(e.privateDirectory[0].name.Bytes(), "Anna");
  EXPECT_EQ(e.keys[5], 0x18005);
  EXPECT_EQ(e.keys[999], 0x5000A);
  ASSERT_EQ(e.acdNumbers.size(), 1u);
  EXPECT_EQ(e.acdNumbers[0].number, 7);
  ASSERT_EQ(e.userMessages.size(), 1u);
  EXPECT_EQ(e.userMessages[0].message.Bytes(), "hi");
  EXPECT_EQ(e.trunkBarring[2], 3u);
}

// Key numbers end at 999: 0x0BE8 - 0x0800 is 1000 and 0x0FFF - 0x0800 is 2047, so neither may
// reach the key table. The records are not cleared between rows, since any row that made one would
// fail the counts at once.
TEST_F(RecordDispatchTest, IgnoredItemsCreateNoRecordButStayStored) {
  struct Case {
    const char* what;
    std::uint16_t token, id;
  };
  const Case cases[] = {
      {"key number 1000", 0x0BE8, 0x8001}, {"key number 2047", 0x0FFF, 0x8001},
      {"acd of neither kind", 0x2905, 0x0101}, {"trunk line", 0x2001, 0x4001},
      {"class 0x02", 0x0201, 0x8001},      {"class 0x05", 0x0501, 0x8001},
      {"class 0x31", 0x3105, 0x8001},      {"network node vpn", 0x3901, 0x1001},
      {"class 0x71", 0x7101, 0x0001},      {"system item of a company", 0x2701, 0x0501},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(c.token, c.id, "1\0"s);
    EXPECT_EQ(Ext().Count(), 0u);
    EXPECT_EQ(TheConfigImage().groups.Count(), 0u);
    EXPECT_NE(DataMem().Lookup(c.token, c.id), nullptr);
  }
  // The system record takes items of id 0x0500 only; the row with id 0x0501 carries the name token
  // and must leave the name empty.
  EXPECT_EQ(TheConfigImage().system.Record().name.Bytes(), "");
}

TEST_F(RecordDispatchTest, GroupItemsAndGroupAcdNumbersLoadTheGroup) {
  Feed(0x2905, 0x2001, "Hotline\0"s);  // an ACD number before any other item makes the group
  Feed(0x2401, 0x2001, "690\0"s);
  Feed(0x2404, 0x2001, "8001\0" "8002\0"s);
  Feed(0x2407, 0x2002, "1\0"s);       // a token the record does not hold still makes its group
  // 0x2001 has bit 13 alone and belongs to a group. 0xA001 has bit 13 and bit 15, and bit 15 wins,
  // so the item makes an extension record and the group count stays at two.
  Feed(0x2903, 0xA001, "x\0"s);       // bit 15 and bit 13: an extension's
  const CGroupRecords& groups = TheConfigImage().groups;
  ASSERT_EQ(groups.Count(), 2u);
  const CCallGroup& g = *groups.FindByKey(0x2001);
  EXPECT_EQ(g.number, "690");
  EXPECT_EQ(g.members, (std::vector<std::uint16_t>{0x8001, 0x8002}));
  ASSERT_EQ(g.acdNumbers.size(), 1u);
  EXPECT_EQ(g.acdNumbers[0].number, 5);
  EXPECT_EQ(g.acdNumbers[0].name, "Hotline");
  EXPECT_NE(groups.FindByKey(0x2002), nullptr);
  EXPECT_EQ(Ext().Count(), 1u);
  EXPECT_EQ(Ext().FindByKey(0xA001)->acdNumbers.size(), 1u);
  EXPECT_NE(DataMem().Lookup(0x2407, 0x2002), nullptr);
}

TEST_F(RecordDispatchTest, AcdOfAnExtensionKeyWithBit15) {
  // Here bit 15 is set without bit 13. The ACD item alone creates the extension record, and the
  // key makes it a remote one.
  Feed(0x2903, 0x8400, "777\0"s);
  ASSERT_EQ(Ext().Count(), 1u);
  EXPECT_TRUE(Ext().FindByKey(0x8400)->IsRemote());
}

TEST_F(RecordDispatchTest, PortItemOfAKnownPortChangesThatDescriptor) {
  Feed(0x3201, 0, "\x02\x01\x01\x01\x01"s);  // the CPU card makes its ports
  const std::size_t ports = TheConfigImage().equipment.model.portList.size();
  ASSERT_GT(ports, 0u);
  // The pointer is taken before the port item is fed and read again after it. Seeing the new
  // options through it shows that the existing descriptor was changed in place, not replaced or
  // doubled.
  const CPortInfo* eth = FindPortInfo(TheConfigImage().equipment.model.portList, 0, 0);
  ASSERT_NE(eth, nullptr);
  Feed(0x3301, 0x0000, "1000\0"s);
  EXPECT_EQ(TheConfigImage().equipment.model.portList.size(), ports);
  EXPECT_EQ(eth->options, 0x1000u);
  Feed(0x3301, 0x0A03, "4\0"s);  // an unknown port is appended
  EXPECT_EQ(TheConfigImage().equipment.model.portList.size(), ports + 1);
}

TEST_F(RecordDispatchTest, CardItemsReachTheImagesEquipment) {
  // The item's id is the card position, so the plug-in card appears at index 5 and its first
  // module in slot 0 of that card.
  Feed(0x3201, 5, "\x03\x08\x01\x01\x01"s);
  EXPECT_EQ(TheConfigImage().equipment.model.cardType[5], CARD_PLUG_IN);
  EXPECT_EQ(TheConfigImage().equipment.model.plugInType[5][0], PLUGIN_CO);
  Feed(0x3201, 64, "\x03\x08\x01\x01\x01"s);  // no such position: nothing
}

TEST_F(RecordDispatchTest, SystemItemsOfTheImage) {
  // The name is cut to 32 bytes, which here ends just after the blank behind "more".
  Feed(0x2701, 0x0500, "A very long system name of more than 32 bytes\0"s);
  Feed(0x2709, 0x0500, "10\0"s);
  Feed(0x270A, 0x0500, "8\0"s);
  // Values are hexadecimal, so d is system type 13. The item 0x2718 below does not end in the
  // record but sets the program's PBX generation.
  Feed(0x2710, 0x0500, "d\0"s);
  Feed(0x2718, 0x0500, "5\0"s);
  const CSystemRecord& r = TheConfigImage().system.Record();
  EXPECT_EQ(r.name.Bytes(), "A very long system name of more ");
  EXPECT_EQ(r.options1, 0x10u);
  EXPECT_EQ(r.options2, 8u);
  EXPECT_EQ(r.systemType, 13);
  EXPECT_EQ(theApp().PbxGeneration, 5u);
}

// The system's DNS pair is a system item, kept by port 0 of the Ethernet slot.
TEST_F(RecordDispatchTest, TheSystemsDnsPairReachesTheEthernetPort) {
  Feed(0x3201, 0, "\x02\x01\x01\x01\x01"s);  // the CPU card makes the Ethernet port 0/00
  const CPortInfo* ethernet = FindPortInfo(TheConfigImage().equipment.model.portList, 0, 0);
  ASSERT_NE(ethernet, nullptr);
  const CPortInfo& port = *ethernet;
  // A copy, not a reference: it must keep the name from before the DNS item for the comparison
  // below.
  const CSystemRecord before = TheConfigImage().system.Record();
  // The leading zero of each number is dropped in the text: 8080808 stands for 0x08080808. The
  // first field is the primary server, the second the secondary.
  Feed(0x2731, 0x0500, "8080808\0" "8080404\0"s);
  EXPECT_EQ(port.dnsPrimary, 0x08080808u);
  EXPECT_EQ(port.dnsSecondary, 0x08080404u);
  EXPECT_EQ(TheConfigImage().system.Record().name, before.name);
  Feed(0x2731, 0x0500, ""s);  // an empty value is no pair: the defaults, as a read shows them
  EXPECT_EQ(port.dnsPrimary, kDefaultDnsPrimary);
}

TEST_F(RecordDispatchTest, WithoutAnImageOnlyTheMemoryKeepsItems) {
  // Destroying the frame takes the image away. The pointer to its tree is cleared first, so that
  // nothing is left pointing into the destroyed window.
  tree = nullptr;
  frame.reset();
  Feed(0x0102, 0x8001, "201\0"s);
  Feed(0x2701, 0x0500, "x\0"s);
  // A null value of length 0 must also be accepted when there is no image to apply it to. It
  // bypasses the store, so the item fed above is still found.
  ApplyConfigRecord(0x0102, 0x8001, nullptr, 0);
  EXPECT_NE(DataMem().Lookup(0x0102, 0x8001), nullptr);
  RecordsLeftApart("an empty value applied to the image alone, to show that it leaves the data memory as it was");
}

}  // namespace
}  // namespace record_dispatch_test
