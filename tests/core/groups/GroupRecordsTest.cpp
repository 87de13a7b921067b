// The call groups of the configuration image: their items, codes, the
// operator group of a new configuration, the proposals and checks of a new
// group, and the deletions that reach the groups or start from them.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "groups/GroupRecords.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "rules/DiversionTexts.h"
#include "rules/GroupRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "store/ParamSetters.h"
#include "image/RecordDispatcher.h"

namespace {

using std::string_literals::operator""s;

// A link that is up and answers every acknowledge wait with `ack`.
class AckLink : public PbxLinkInterface {
 public:
  AckLink() { SetPbxLink(this); }
  ~AckLink() override { SetPbxLink(nullptr); }
  AckResult ack = AckResult::Acknowledged;
  bool connected = true;
  bool IsConnected() const override { return connected; }
  bool SendLocked(const std::vector<std::uint8_t>&, unsigned) override { return connected; }
  void ReleaseLock() override {}
  AckResult WaitAck() override { return ack; }
  void OnLinkLost() override { connected = false; }
};

// Answers every box with the same button and counts them.
class FixedPrompter : public platform::Prompter {
 public:
  explicit FixedPrompter(int answer) : answer_(answer) { platform::SetPrompter(this); }
  ~FixedPrompter() override { platform::SetPrompter(nullptr); }
  int Show(const std::string&, const std::string&, unsigned) override {
    ++shown;
    return answer_;
  }
  int shown = 0;

 private:
  int answer_;
};

class GroupRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
    TheConfigState().PbxGeneration = 6;
  }
  // Stores the item as a read does, then applies it.
  static void Feed(std::uint16_t token, std::uint16_t id, const std::string& value) {
    DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, reinterpret_cast<const std::uint8_t*>(value.data()),
                      static_cast<std::uint16_t>(value.size()));
  }
  static CGroupRecords& Groups() { return TheConfigImage().groups; }
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : "<none>";
  }
};

TEST_F(GroupRecordsTest, ItemsFillTheRecordInAnyOrder) {
  Feed(0x2404, 0x2001, "8001\0" "8002\0" "8001\0"s);  // before the number: the record comes first
  Feed(0x2401, 0x2001, "1234567\0"s);
  Feed(0x2402, 0x2001, "Twenty characters!!!\0"s);
  Feed(0x2403, 0x2001, "2\0"s);
  Feed(0x2405, 0x2001, "1b\0"s);
  Feed(0x2406, 0x2001, "8002\0" "8002\0"s);
  Feed(0x2408, 0x2001, "1ff\0"s);
  Feed(0x24BB, 0x2001, "14\0"s);
  Feed(0x24B1, 0x2001, "8003\0"s);
  Feed(0x24B4, 0x2001, "0612\0" "0613\0"s);  // slot 0 becomes a list; its key stays
  Feed(0x24B2, 0x2001, "2002\0"s);
  Feed(0x24B6, 0x2001, "\0"s);
  Feed(0x2407, 0x2002, "5\0"s);  // an item the record does not hold still makes the group

  ASSERT_EQ(Groups().Count(), 2u);
  const CCallGroup& g = *Groups().FindByKey(0x2001);
  EXPECT_EQ(g.number, "12345");
  EXPECT_EQ(g.name.Bytes(), "Twenty characte");
  EXPECT_EQ(g.GetText().Bytes(), "12345-Twenty characte");
  EXPECT_EQ(g.type, 2);
  EXPECT_EQ(g.options, 0x1Bu);
  EXPECT_EQ(g.members, (std::vector<std::uint16_t>{0x8001, 0x8002}));
  EXPECT_EQ(g.excluded, (std::vector<std::uint16_t>{0x8002}));
  EXPECT_EQ(g.maxCalls.set, 1);
  EXPECT_EQ(g.maxCalls.value, 0xFF);
  EXPECT_EQ(g.timeDiversionTimeout.set, 1);
  EXPECT_EQ(g.timeDiversionTimeout.value, 20);
  EXPECT_EQ(g.diversions[0].kind, 1);
  EXPECT_EQ(g.diversions[0].numbers, (std::vector<std::string>{"0612", "0613"}));
  EXPECT_EQ(g.diversions[0].target, 0x8003);
  EXPECT_EQ(g.diversions[2].kind, 0);
  EXPECT_EQ(g.diversions[2].target, 0x2002);
  EXPECT_EQ(g.diversions[1].kind, 1);
  EXPECT_TRUE(g.diversions[1].numbers.empty());

  const CCallGroup& other = *Groups().FindByKey(0x2002);
  EXPECT_EQ(other.number, "");
  EXPECT_EQ(other.type, kGroupTypeProgressive);
  EXPECT_FALSE(other.maxCalls.set);
  EXPECT_FALSE(other.HasDiversionData());
  EXPECT_TRUE(g.HasDiversionData());

  // A later copy of a list item is the whole list again.
  Feed(0x2404, 0x2001, "8003\0"s);
  EXPECT_EQ(g.members, (std::vector<std::uint16_t>{0x8003}));
}

TEST_F(GroupRecordsTest, AcdNumbersLoadIntoTheNamedList) {
  Feed(TOKEN_ACD_NUMBER | 7, 0x2001, "Support line\0"s);
  Feed(TOKEN_ACD_NUMBER | 7, 0x2001, "Sales"s);  // no final NUL: read within its length
  const CCallGroup& g = *Groups().FindByKey(0x2001);
  ASSERT_EQ(g.acdNumbers.size(), 1u);
  EXPECT_EQ(g.acdNumbers[0].number, 7);
  EXPECT_EQ(g.acdNumbers[0].name, "Sales");
}

TEST_F(GroupRecordsTest, CodesByGeneration) {
  struct Case {
    unsigned generation;
    std::uint16_t code;
    unsigned node, index;
    const char* label;
  } cases[] = {
      {6, 0x2305, 3, 5, "3-5"},   {5, 0x20C5, 3, 5, "3-5"},   {6, 0x2000, 0, 0, "0-0"},
      {6, 0x3FFF, 31, 255, "31-255"}, {5, 0x27FF, 31, 63, "31-63"}, {3, 0x2040, 1, 0, "1-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TheConfigState().PbxGeneration = c.generation;
    EXPECT_EQ(GroupNodeOf(c.code), c.node);
    EXPECT_EQ(GroupIndexOf(c.code, c.generation), c.index);
    EXPECT_EQ(FormatGroupNodeIndex(c.code), c.label);
    EXPECT_EQ(MakeGroupCode(c.node, c.index, c.generation), c.code);
    const CCallGroup group(c.code, "100");
    EXPECT_EQ(group.IsLocal(), c.node == 0 || c.node == 31);  // node 0 or 31: this PBX's own
  }
  // An index beyond what the code holds never reaches the node bits.
  EXPECT_EQ(MakeGroupCode(0, 64, 5), 0x2000);
  EXPECT_EQ(GroupIndexMax(5), 63u);
  EXPECT_EQ(GroupIndexMax(6), 255u);
  EXPECT_TRUE(IsGroupKey(0x2001));
  EXPECT_FALSE(IsGroupKey(0xA001));
  EXPECT_FALSE(IsGroupKey(0x0301));
}

TEST_F(GroupRecordsTest, FreeIndexStaysWithinTheCode) {
  struct Case {
    const char* what;
    unsigned generation;
    unsigned usedFrom, usedTo;  // indices used on node 0, [from, to)
    unsigned expected;
  } cases[] = {
      {"none used", 6, 0, 0, 0},
      {"a run from 0", 6, 0, 3, 3},
      {"a gap at 0", 6, 1, 4, 0},
      {"generation 5, 63 free", 5, 0, 63, 63},
      {"generation 5, all 64 used: the last, taken", 5, 0, 64, 63},
      {"generation 6, proposals up to 127", 6, 0, 127, 127},
      {"generation 6, 0..127 used: the last, taken", 6, 0, 128, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    TheConfigState().PbxGeneration = c.generation;
    auto group = [&c](unsigned node, unsigned index) {
      Feed(0x2401, MakeGroupCode(node, index, c.generation), std::to_string(700 + index) + '\0');
    };
    for (unsigned i = c.usedFrom; i < c.usedTo; ++i) group(0, i);
    group(2, 0);  // another node's group does not count
    EXPECT_EQ(Groups().FirstFreeIndex(0), c.expected);
    EXPECT_LE(Groups().FirstFreeIndex(0), GroupIndexMax(c.generation));
  }
}

TEST_F(GroupRecordsTest, FreeNumberProposals) {
  struct Case {
    const char* what;
    std::vector<std::string> groupNumbers;
    std::vector<std::string> extensionNumbers;
    long long start;
    std::uint64_t expected;
  } cases[] = {
      {"after the run from 690", {"690", "691", "693"}, {}, -1, 692},
      {"above the highest, all below 690", {"100"}, {}, -1, 101},
      {"no group", {}, {}, -1, 690},
      {"an extension takes 690", {}, {"690"}, -1, 691},
      {"an extension number begins it", {}, {"69"}, -1, 700},
      {"from a start, skipping groups", {"200", "201"}, {}, 200, 202},
      {"from a start, skipping extensions", {"200"}, {"201"}, 200, 202},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    std::uint16_t code = 0x2000;
    for (const std::string& n : c.groupNumbers) Feed(0x2401, code++, n + '\0');
    std::uint16_t key = 0x8000;
    for (const std::string& n : c.extensionNumbers) Feed(0x0102, key++, n + '\0');
    EXPECT_EQ(FirstFreeGroupNumber(Groups(), 0, c.start), c.expected);
  }
}

TEST_F(GroupRecordsTest, NumberValidation) {
  Feed(0x2401, 0x2000, "690\0"s);
  Feed(0x2401, 0x2001, "\0"s);
  struct Case {
    const char* text;
    bool checkPrefix;
    std::uint16_t own;
    unsigned error;  // 0: accepted
  } cases[] = {
      {"", true, 0, 187},       {"12a", true, 0, 187},     {"4294967296", true, 0, 187},
      {"4294967295", true, 0, 0}, {"690", true, 0, 188},   {"0690", false, 0, 0},
      {"690", true, 0x2000, 0}, {"6901", true, 0, 189},    {"6901", false, 0, 0},
      {"69", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned error = 0;
    EXPECT_EQ(Groups().ValidateGroupNumber(c.text, c.checkPrefix, c.own, error), c.error == 0);
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST_F(GroupRecordsTest, NewConfigurationHasTheOperatorGroup) {
  ASSERT_TRUE(TheConfigImage().ResetConfiguration());
  ASSERT_EQ(Groups().Count(), 1u);
  const CCallGroup& op = *Groups().FindByKey(0x2000);
  EXPECT_EQ(op.GetText().Bytes(), "690-OPERATOR");
  EXPECT_EQ(op.type, kGroupTypeProgressive);
  EXPECT_EQ(op.options, 3u);
  EXPECT_EQ(Stored(0x2401, 0x2000), "690\0"s);
  EXPECT_EQ(Stored(0x2402, 0x2000), "OPERATOR\0"s);
  EXPECT_EQ(Stored(0x2405, 0x2000), "3\0"s);
  EXPECT_FALSE(Has(0x2403, 0x2000));  // the type stays the default
  EXPECT_EQ(TheConfigState().ModifiedOffline, 0);
}

TEST_F(GroupRecordsTest, CreateGroupWritesNumberNameAndType) {
  const CCallGroup* g = Groups().Add(0x2003, PbxText::Stored("1234567"), PbxText::Stored("A name of twenty char"), kGroupTypeFixed);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Stored(0x2401, 0x2003), "12345\0"s);
  EXPECT_EQ(Stored(0x2402, 0x2003), "A name of twent\0"s);
  EXPECT_EQ(Stored(0x2403, 0x2003), "2\0"s);
  EXPECT_EQ(Groups().Add(0x2003, PbxText::Stored("1"), PbxText(), 1), nullptr);  // the code is taken
  EXPECT_EQ(Groups().Count(), 1u);
}

// Two groups, one extension that diverts to the first, and the voice mail.
class GroupCascadeTest : public GroupRecordsTest {
 protected:
  void SetUp() override {
    GroupRecordsTest::SetUp();
    TheConfigImage().ResetVoiceMailPortsToNew();  // voice mail key 0x0900
    Feed(0x2401, 0x2001, "690\0"s);
    Feed(0x2404, 0x2001, "8001\0" "8002\0"s);
    Feed(0x2406, 0x2001, "8001\0"s);
    Feed(0x24B1, 0x2001, "900\0"s);  // always to the voice mail
    Feed(0x24B2, 0x2001, "2002\0"s);
    Feed(0x2407, 0x2001, "1\0"s);
    Feed(0x2401, 0x2002, "691\0"s);
    Feed(0x2404, 0x2002, "8002\0" "8001\0"s);
    Feed(0x24B1, 0x2002, "900\0"s);
    Feed(0x24B3, 0x2002, "2001\0"s);
    Feed(0x24B2, 0x2002, "8001\0"s);
    Feed(0x24B5, 0x2003, "0612\0"s);
    Feed(0x0102, 0x8001, "201\0"s);
    Feed(0x0408, 0x8001, "2001\0"s);  // extension diversion to group 1
    Feed(0x0407, 0x8001, "2001\0"s);  // Follow me to group 1
    Feed(0x0102, 0x8002, "202\0"s);
  }
};

TEST_F(GroupCascadeTest, DeleteGroupTakesItsItemsAndTheReferencesToIt) {
  for (std::uint8_t n : {3, 7}) Feed(static_cast<std::uint16_t>(0x2900 | n), 0x2001, "Line\0"s);
  ASSERT_TRUE(EraseGroup(Groups(), 0x2001));

  EXPECT_EQ(Groups().FindByKey(0x2001), nullptr);
  EXPECT_EQ(Groups().CollectCodes(), (std::vector<std::uint16_t>{0x2002, 0x2003}));
  struct Item {
    std::uint16_t token, id;
    bool kept;
    const char* what;
  } items[] = {
      {0x2401, 0x2001, false, "its number"},
      {0x2407, 0x2001, false, "an item of its class the record does not hold"},
      {0x2903, 0x2001, false, "ACD number 3"},
      {0x2907, 0x2001, false, "ACD number 7"},
      {0x24B3, 0x2002, false, "another group's diversion to it"},
      {0x24B1, 0x2002, true, "another group's diversion elsewhere"},
      {0x24B5, 0x2003, true, "a list of numbers"},
      {0x0408, 0x8001, false, "an extension's diversion to it"},
      {0x0407, 0x8001, false, "an extension's Follow me to it"},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    EXPECT_EQ(Has(item.token, item.id), item.kept);
  }
  const CCallGroup& other = *Groups().FindByKey(0x2002);
  EXPECT_EQ(other.diversions[1].target, 0);
  EXPECT_EQ(other.diversions[0].target, 0x0900);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->followMe.set, 0);

  // A code without a record: its stored items still go.
  Feed(0x2401, 0x2009, "9\0"s);
  ASSERT_TRUE(EraseGroup(Groups(), 0x2009));
  EXPECT_FALSE(Has(0x2401, 0x2009));
}

TEST_F(GroupCascadeTest, AFailedDeleteKeepsTheGroup) {
  AckLink link;
  link.ack = AckResult::NotAcknowledged;
  FixedPrompter stop(platform::IDYES);  // "stop and be disconnected"
  EXPECT_FALSE(EraseGroup(Groups(), 0x2001));
  EXPECT_GE(stop.shown, 1);
  ASSERT_NE(Groups().FindByKey(0x2001), nullptr);  // listed with what is still stored
  EXPECT_TRUE(Has(0x24B3, 0x2002));                 // references untouched
}

TEST_F(GroupCascadeTest, AnExtensionLeavesTheGroups) {
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8001));
  const CCallGroup& first = *Groups().FindByKey(0x2001);
  const CCallGroup& second = *Groups().FindByKey(0x2002);
  // Group 1, whose first member it was, no longer reaches the voice mail
  // through it; group 2 (it was a later member) keeps its voice mail.
  EXPECT_EQ(first.diversions[0].target, 0);
  EXPECT_FALSE(Has(0x24B1, 0x2001));
  EXPECT_EQ(second.diversions[0].target, 0x0900);
  EXPECT_EQ(second.diversions[2].target, 0);  // its diversion to the extension
  EXPECT_FALSE(Has(0x24B2, 0x2002));
  EXPECT_EQ(first.members, (std::vector<std::uint16_t>{0x8002}));
  EXPECT_EQ(Stored(0x2404, 0x2001), "8002\0"s);
  EXPECT_TRUE(first.excluded.empty());
  EXPECT_FALSE(Has(0x2406, 0x2001));  // an emptied list is deleted
  EXPECT_EQ(Stored(0x2404, 0x2002), "8002\0"s);
  EXPECT_TRUE(Has(0x24B2, 0x2001));  // a diversion to another group stays

  // Without the voice mail assigned, the voice-mail slots stay.
  TheConfigImage().ForgetVoiceMailPorts();
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8002));
  EXPECT_EQ(second.diversions[0].target, 0x0900);
  EXPECT_TRUE(first.members.empty());
  EXPECT_FALSE(Has(0x2404, 0x2001));
}

TEST_F(GroupCascadeTest, LookUps) {
  EXPECT_EQ(Groups().Label(0x2001), "690");
  EXPECT_EQ(Groups().Number(0x2002), "691");
  EXPECT_EQ(Groups().Label(0x2005), std::nullopt);
  EXPECT_EQ(Groups().GroupsWithMember(0x8001), (std::vector<std::string>{"690", "691"}));
  EXPECT_TRUE(Groups().HasMember(0x2002, 0x8001));
  EXPECT_FALSE(Groups().HasMember(0x2003, 0x8001));
  EXPECT_FALSE(Groups().HasMember(0x2009, 0x8001));
}

TEST_F(GroupCascadeTest, DiversionSummaryLosesOnlyARealFinalSeparator) {
  const CCallGroup& g = *Groups().FindByKey(0x2002);
  // The voice mail is named through the first member's own voice mail value.
  Feed(0x0116, 0x8002, "900\0" "e10\0" "3c\0"s);
  EXPECT_EQ(GroupDiversionSummary(g), "ALL Voice mail,   TIM G.690,   BUS E.201");
  // A group listed for its queuing or its timeout alone has nothing to cut.
  const CCallGroup& empty = *Groups().FindByKey(0x2003);
  auto options = [](unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    Feed(0x2405, 0x2003, std::string(text) + '\0');
  };
  options(kGroupOptQueueTrunkCalls | kGroupOptQueueExtensionCalls);
  ASSERT_TRUE(DeleteParam(0x24B5, 0x2003));  // its list of numbers goes
  EXPECT_TRUE(empty.HasDiversionData());
  EXPECT_EQ(GroupDiversionSummary(empty), "");
  EXPECT_EQ(GroupQueuingText(empty), "Queuing on extension call, Queuing on trunk call");
  options(kGroupOptQueueTrunkCalls);
  EXPECT_EQ(GroupQueuingText(empty), "Queuing on trunk call");
}

}  // namespace
