// The helpers that read and write several tables of the image for the pages:
// the trunk-number destinations per working mode, the removal of what belongs
// to a network node, and the short texts about records.
#include <gtest/gtest.h>

#include "../trunks/TrunksTestSupport.h"

#include <string>
#include <vector>

#include "rules/AcdNumbers.h"
#include "groups/WorkingModes.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "rules/NodeDeletions.h"
#include "rules/RecordTexts.h"
#include "rules/TrunkDestinations.h"

namespace {

// Records every box shown; answers with the default button.
class RecordingPrompter : public platform::Prompter {
 public:
  struct Box {
    std::string text;
    unsigned style;
  };
  RecordingPrompter() { platform::SetPrompter(this); }
  ~RecordingPrompter() override { platform::SetPrompter(nullptr); }
  int Show(const std::string& text, const std::string&, unsigned style) override {
    boxes.push_back({text, style});
    return answer ? answer : platform::DefaultAnswer(style);
  }
  std::vector<Box> boxes;
  int answer = 0;  // 0: the default button
};

class TableHelpersTest : public trunkstest::TrunksCoreTest {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    TrunksCoreTest::Reset();
    TheConfigState().PbxGeneration = 6;
  }
  static CConfigImage& Image() { return TheConfigImage(); }
  static void Extension(std::uint16_t key, std::uint16_t port, const std::string& number) {
    FeedNumber(0x0101, key, port);
    Feed(0x0102, key, number);
  }
  // Two trunk numbers of company 0, which has three working modes.
  static void TwoTrunkNumbersOfOneCompany() {
    SetModes(0, 3);
    Feed(0x2102, 0x0201, "0612345");
    Feed(0x2102, 0x0202, "0612346");
  }
};

using PerModeInt = PerMode<int>;
using PerModeValue = PerMode<std::uint32_t>;

TEST_F(TableHelpersTest, TrunkDestinationsAreWrittenForEverySelectedNumberOfTheChangedMode) {
  TwoTrunkNumbersOfOneCompany();
  FeedNumber(0x21C2, 0x0202, 0x8005);  // missed-call destination of mode 2
  PerModeInt changed{}, set{};
  PerModeValue values{};
  changed[1] = 1;
  set[1] = 1;
  values[1] = 0x12001;  // only the low 16 bits count
  changed[2] = 1;       // mode 2: no destination any more
  const std::vector<std::uint16_t> selected{0x0201, 0x0202, 0x0209};  // 0x0209 does not exist

  EXPECT_TRUE(WriteTrunkDestinations(selected, 1, TDC_MISSED, changed, set, values));
  EXPECT_EQ(Stored(0x21C1, 0x0201), "2001|");
  EXPECT_EQ(Stored(0x21C1, 0x0202), "2001|");
  EXPECT_EQ(Image().trunkNumbers.FindByKey(0x0202)->dest[TDC_MISSED][1], 0x2001);
  EXPECT_TRUE(WriteTrunkDestinations(selected, 2, TDC_MISSED, changed, set, values));
  EXPECT_EQ(Stored(0x21C2, 0x0202), "<none>");
  EXPECT_EQ(Image().trunkNumbers.FindByKey(0x0202)->dest[TDC_MISSED][2], 0);
  // A mode that did not change writes nothing, whatever its values.
  set[0] = 1;
  values[0] = 0x8001;
  EXPECT_TRUE(WriteTrunkDestinations(selected, 0, TDC_MISSED, changed, set, values));
  EXPECT_EQ(Stored(0x21C0, 0x0201), "<none>");
  // Column 0 is the destination (0x21E0 + mode).
  EXPECT_TRUE(WriteTrunkDestinations({0x0201}, 1, TDC_DESTINATION, changed, set, values));
  EXPECT_EQ(Stored(0x21E1, 0x0201), "2001|");
}

TEST_F(TableHelpersTest, TrunkDestinationWritesStopAtTheFirstFailure) {
  TwoTrunkNumbersOfOneCompany();
  PerModeInt changed{}, set{};
  PerModeValue values{};
  changed[0] = set[0] = 1;
  values[0] = 0x8001;
  RecordingPrompter prompter;  // the failed write's question answers Yes: disconnect
  trunkstest::RefusingLink link(1);
  EXPECT_FALSE(WriteTrunkDestinations({0x0201, 0x0202}, 0, TDC_DESTINATION, changed, set, values));
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Stored(0x21E0, 0x0202), "<none>");
}

TEST_F(TableHelpersTest, CollectedTrunkDestinationsMarkWhereTheSelectedNumbersDiffer) {
  TwoTrunkNumbersOfOneCompany();
  Feed(0x2102, 0x0203, "0612347");
  FeedNumber(0x2113, 0x0203, 1);  // another company, modes 0 and 1
  SetModes(1, 1);
  // mode 0: the same extension in both; mode 1: two extensions; mode 2: none
  // in the first, a group in the second.
  for (std::uint16_t key : {0x0201, 0x0202}) FeedNumber(0x21E0, key, 0x8001);
  FeedNumber(0x21E1, 0x0201, 0x8001);
  FeedNumber(0x21E1, 0x0202, 0x8002);
  FeedNumber(0x21E2, 0x0202, 0x2003);

  TrunkModeDestinations d = CollectTrunkModeDestinations({0x0201, 0x0202}, TDC_DESTINATION);
  EXPECT_EQ(d.modes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ((std::vector<int>{d.values[0], d.values[1], d.values[2]}), (std::vector<int>{0x8001, 0x8001, 0}));
  EXPECT_EQ((std::vector<int>{d.differs[0], d.differs[1], d.differs[2]}), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ((std::vector<int>{d.classDiffers[0], d.classDiffers[1], d.classDiffers[2]}),
            (std::vector<int>{0, 0, 1}));
  // The modes are those of the first number's company.
  EXPECT_EQ(CollectTrunkModeDestinations({0x0203, 0x0201}, TDC_DESTINATION).modes, (std::vector<int>{0, 1}));
  // A group first and an extension after: another class; the other way too.
  FeedNumber(0x21E0, 0x0201, 0x2003);
  EXPECT_EQ(CollectTrunkModeDestinations({0x0201, 0x0202}, TDC_DESTINATION).classDiffers[0], 1);
  EXPECT_EQ(CollectTrunkModeDestinations({0x0202, 0x0201}, TDC_DESTINATION).classDiffers[0], 1);
  // Nothing selected that exists: no modes.
  EXPECT_EQ(CollectTrunkModeDestinations({0x0209}, TDC_DESTINATION).modes, std::vector<int>{});
}

TEST_F(TableHelpersTest, DeletingNodesRemovesTheirExtensionsGroupsLinesAndVpnItems) {
  // Node 2 has a record, an extension, a group, a trunk line and VPN items;
  // node 3 has an extension but no record; node 4 has a record and VPN items only.
  FeedNumber(0x3A02, 0x1002, 1);
  FeedNumber(0x3A02, 0x1004, 1);
  Extension(0x8001, 0x0101, "201");
  Extension(0x8801, 0x0000, "2201");
  Extension(0x8802, 0x0000, "2202");
  Extension(0x8C01, 0x0000, "3201");
  Feed(0x2401, 0x2201, "720");
  Feed(0x2401, 0x2001, "700");
  FeedNumber(0x2001, 0x4401, 0);
  FeedNumber(0x2001, 0x4001, 0x0105);
  FeedNumber(0x0800, 0x8001, 0x18801);  // key 0 of 201 calls 2201
  FeedNumber(0x0801, 0x8001, 0x12201);  // key 1 calls group 720
  FeedNumber(0x0802, 0x8001, 0x18001);  // key 2 calls 201 itself
  FeedNumber(0x3901, 0x1002, 5);
  FeedNumber(0x3902, 0x1004, 5);
  FeedNumber(0x0150, 0x8801, 1);  // an item of the extension's classes no record keeps

  NodeObjectsRemoved removed;
  EXPECT_TRUE(DeleteNodeObjects({0x1002, 0x1003, 0x1004}, removed));
  EXPECT_EQ(removed.extensions, 2);
  EXPECT_EQ(removed.groups, 1);
  EXPECT_EQ(removed.trunkLines, 1);
  EXPECT_EQ(Image().extensions.FindByKey(0x8801), nullptr);
  EXPECT_EQ(Image().extensions.FindByKey(0x8802), nullptr);
  EXPECT_NE(Image().extensions.FindByKey(0x8C01), nullptr);  // node 3 has no record
  EXPECT_EQ(Image().groups.FindByKey(0x2201), nullptr);
  EXPECT_NE(Image().groups.FindByKey(0x2001), nullptr);
  EXPECT_EQ(Image().trunkLines.FindByKey(0x4401), nullptr);
  EXPECT_NE(Image().trunkLines.FindByKey(0x4001), nullptr);
  EXPECT_EQ(Stored(0x0150, 0x8801), "<none>");
  EXPECT_EQ(Stored(0x3901, 0x1002), "<none>");
  EXPECT_EQ(Stored(0x3902, 0x1004), "<none>");
  // The keys that called what went are cleared; the others stay.
  EXPECT_EQ(Stored(0x0800, 0x8001), "<none>");
  EXPECT_EQ(Stored(0x0801, 0x8001), "<none>");
  EXPECT_EQ(Stored(0x0802, 0x8001), "18001|");
  // The node records are the caller's to delete.
  EXPECT_EQ(Stored(0x3A02, 0x1002), "1|");

  // A node with nothing of its own removes only its VPN items.
  FeedNumber(0x3A02, 0x1005, 1);
  FeedNumber(0x3901, 0x1005, 5);
  EXPECT_TRUE(DeleteNodeObjects({0x1005}, removed));
  EXPECT_EQ(removed.extensions + removed.groups + removed.trunkLines, 0);
  EXPECT_EQ(Stored(0x3901, 0x1005), "<none>");
}

TEST_F(TableHelpersTest, NodeDeletionStopsAtTheFirstFailedDelete) {
  FeedNumber(0x3A02, 0x1002, 1);
  Extension(0x8801, 0x0000, "2201");
  FeedNumber(0x2001, 0x4401, 0);
  RecordingPrompter prompter;  // the question after the failed delete: stop
  prompter.answer = platform::IDYES;
  trunkstest::RefusingLink link(1);
  NodeObjectsRemoved removed;
  EXPECT_FALSE(DeleteNodeObjects({0x1002}, removed));
  EXPECT_NE(Image().trunkLines.FindByKey(0x4401), nullptr);  // never reached
}

TEST_F(TableHelpersTest, TrunkLineListNamesTheLinesThatExist) {
  FeedNumber(0x2001, 0x4001, 0x0105);
  FeedNumber(0x2001, 0x4205, 0x0106);
  const std::string both = FormatTrunkLineList({0x4001, 0x4777, 0x4205});
  EXPECT_EQ(both.find("0-1"), 0u);
  EXPECT_NE(both.find(", 1-5"), std::string::npos);
  EXPECT_EQ(both.find("?"), std::string::npos);
  EXPECT_EQ(FormatTrunkLineList({0x4001, 0x4205}, 5), both.substr(0, 5));
  EXPECT_EQ(FormatTrunkLineList({}), "");
}

TEST_F(TableHelpersTest, ATrunkNumberUsesADdiTableInAnyModeOfItsCompany) {
  TwoTrunkNumbersOfOneCompany();
  Feed(0x2104, 0x0201, "Main");
  Feed(0x3500, 0x0E02, "Sales");
  FeedNumber(0x2170, 0x0201, 0x0E02);  // mode 0 only
  FeedNumber(0x2173, 0x0202, 0x0E02);  // mode 3: not a mode of the company

  std::string message;
  EXPECT_TRUE(CheckTrunkUsesDdiTable(0x0201, 0x0E02, message));
  EXPECT_FALSE(CheckTrunkUsesDdiTable(0x0202, 0x0E02, message));
  EXPECT_EQ(message.find("The trunk number '"), 0u);
  EXPECT_NE(message.find("'\ndoesn't use as destination the DDI table '2-Sales'"), std::string::npos);
  // Neither the trunk number nor the table exists: their numbers are named.
  EXPECT_FALSE(CheckTrunkUsesDdiTable(0x0207, 0x0E05, message));
  EXPECT_EQ(message, "The trunk number '7'\ndoesn't use as destination the DDI table '5'");
}

TEST_F(TableHelpersTest, AcdNamesOfOtherEntriesLeaveOutOnlyTheEntryBeingEdited) {
  Extension(0x8001, 0x0101, "201");
  Feed(0x2901, 0x8001, "11");
  Feed(0x2401, 0x2001, "700");
  Feed(0x2401, 0x2002, "701");
  Feed(0x2902, 0x2001, "21");
  Feed(0x2903, 0x2001, "23");
  Feed(0x2902, 0x2002, "22");

  std::vector<std::string> all{"stale"}, own{"stale"};
  CollectOtherEntryNames(0x2001, 2, all, own);
  EXPECT_EQ(all, (std::vector<std::string>{"11", "23", "22"}));
  EXPECT_EQ(own, (std::vector<std::string>{"23"}));
  CollectOtherEntryNames(0x2001, -1, all, own);
  EXPECT_EQ(all, (std::vector<std::string>{"11", "21", "23", "22"}));
  EXPECT_EQ(own, (std::vector<std::string>{"21", "23"}));
}

TEST_F(TableHelpersTest, KeyAssociationNamesTheExtensionsWhoseKeysCallIt) {
  Extension(0x8001, 0x0101, "201");
  Feed(0x0103, 0x8001, "Anna");
  Extension(0x8002, 0x0102, "202");
  Extension(0x8003, 0x0103, "203");
  FeedNumber(0x0803, 0x8003, 0x18001);
  FeedNumber(0x0801, 0x8002, 0x18001);
  FeedNumber(0x0802, 0x8002, 0x38001);  // a directory key with the same low bits does not count

  RecordingPrompter prompter;
  EXPECT_EQ(CheckKeyAssociation(0x8002), 1);
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_EQ(CheckKeyAssociation(0x8001), 1);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text,
            "The extension 201-Anna (associated) appears between the programmable keys of the following "
            "extensions:\n202,203");
  EXPECT_EQ(prompter.boxes[0].style, platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

namespace {

class PortDestRowsTest : public TableHelpersTest {};

TEST_F(PortDestRowsTest, EachKindHasItsRowsAndNoNoticeReplacesExternalPort) {
  using Strings = std::vector<std::string>;
  const Strings kind0 = PortDestRows(0);
  ASSERT_EQ(kind0.size(), 10u);
  EXPECT_EQ((Strings{kind0[0], kind0[1], kind0[2], kind0[9]}),
            (Strings{"None", "External port", "Notice 1", "Notice 8"}));
  EXPECT_EQ(PortDestRows(2), (Strings{"None", "Notice 1", "Notice 2", "Notice 3", "Notice 4", "Notice 5", "Notice 6",
                                      "Notice 7", "Notice 8", "Notice 9"}));
  // Kind 1 lists notices only when the system has them.
  EXPECT_EQ(PortDestRows(1), (Strings{"None"}));
  FeedNumber(0x276B, 0x0500, 0x8);
  EXPECT_EQ(PortDestRows(1).size(), 10u);
  // 99 notices with option bit 0x20000.
  FeedNumber(0x270A, 0x0500, 0x20000);
  EXPECT_EQ(PortDestRows(2).size(), 100u);
  const Strings many = PortDestRows(0);
  EXPECT_EQ(many.size(), 100u);  // "None", "External port", 98 notices without 9
  EXPECT_EQ(many[9], "Notice 8");
  EXPECT_EQ(many[10], "Notice 10");
}

}  // namespace
