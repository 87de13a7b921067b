// The new words of a key programming: consecutive rows, the refusals, the
// typed exclusions and the state the selected keys share.
#include <gtest/gtest.h>

#include "extensions/ExtensionRecords.h"
#include "extensions/KeyInfo.h"
#include "rules/KeyProgramming.h"
#include "groups/CompanyRecords.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "image/RecordDispatcher.h"

namespace {

constexpr std::uint16_t kA = 0x8001;  // "201"
constexpr std::uint16_t kB = 0x8002;  // "202"
constexpr std::uint16_t kC = 0x8003;  // "203"
constexpr std::uint16_t kD = 0x8004;  // "204"

std::int32_t Word(int type, std::uint16_t target) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(type) | target);
}

class KeyProgrammingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataMem().Clear();
    TheConfigImage().ResetState();
    platform::SetUiLanguage(platform::kLangEnglish);
    // Each extension on its own analogue port.
    Add(kA, 0x0101, "201");
    Add(kB, 0x0102, "202");
    Add(kC, 0x0103, "203");
    Add(kD, 0x0104, "204");
  }
  void TearDown() override { TheConfigImage().ResetState(); }

  // An extension from its items (no model: 8 keys).
  static void Add(std::uint16_t key, std::uint16_t port, const char* number) {
    Load(0x0101, key, Hex(port));
    Load(0x0102, key, number);
  }
  static std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
  }
  // Key k of the extension programmed with the word (its item stored), or
  // never set (its item deleted).
  static void SetKey(std::uint16_t key, int k, std::int32_t word) {
    const auto token = static_cast<std::uint16_t>(0x0800 | k);
    if (word == kKeyNeverSet)
      ASSERT_TRUE(DeleteParam(token, key));
    else
      Load(token, key, Hex(static_cast<std::uint32_t>(word)));
  }
  // Stores an item (0x7F separates fields) and loads it, as a read does.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& text) {
    std::string value = text;
    for (char& c : value)
      if (c == '\x7f') c = '\0';
    value += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  static const CExtensionRecords& Table() { return TheConfigImage().extensions; }

  // The rows of the extension list: 201, 202, 203, 204.
  static std::vector<KeyTargetRow> ExtensionRows() {
    return {{"201", kA}, {"202", kB}, {"203", kC}, {"204", kD}};
  }
  static KeyPlanInput Input(KeyFunction f, std::vector<KeyTargetRow> rows, int row,
                            std::vector<std::uint16_t> exts, std::vector<int> positions) {
    KeyPlanInput in;
    in.function = f;
    in.rows = std::move(rows);
    in.selectedRow = row;
    for (std::uint16_t key : exts) in.selected.push_back(&Ext(key));
    in.positions = std::move(positions);
    in.keyCount = 8;
    in.firstKeyNumber = 1;
    return in;
  }
};

TEST_F(KeyProgrammingTest, SelectedKeysTakeConsecutiveRowsUntilTheListEnds) {
  // F3, F4, F5 from the row of 202 on extensions 201 and 204 (neither is among the rows used).
  KeyPlan plan = PlanKeyProgramming(Table(), Input(KeyFunction::Extension, ExtensionRows(), 1, {kD, kA}, {2, 3, 4}));
  ASSERT_EQ(plan.error, KeyPlanError::None);
  // 201 cannot take itself on F5 (row 203 is fine, 204 is 204's own key).
  const std::vector<std::vector<std::int32_t>> expected{
      {Word(KEY_TYPE_OBJECT, kB), Word(KEY_TYPE_OBJECT, kB)},
      {Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC)},
      {kKeyCleared, Word(KEY_TYPE_OBJECT, kD)},  // 204 on itself stays unused; 201 takes 204
  };
  EXPECT_EQ(plan.words, expected);

  // From the second-to-last row: F3 = 203, F4 = 204, F5 unused (the list ended).
  plan = PlanKeyProgramming(Table(), Input(KeyFunction::Extension, ExtensionRows(), 2, {kA}, {2, 3, 4}));
  ASSERT_EQ(plan.error, KeyPlanError::None);
  EXPECT_EQ(plan.words, (std::vector<std::vector<std::int32_t>>{
                            {Word(KEY_TYPE_OBJECT, kC)}, {Word(KEY_TYPE_OBJECT, kD)}, {kKeyCleared}}));
}

TEST_F(KeyProgrammingTest, EachFunctionWritesItsTypeAndTheRowsTarget) {
  struct Case {
    KeyFunction function;
    std::uint16_t target;
    std::uint32_t word;
  } cases[] = {
      {KeyFunction::Route, 0x0305, 0x10305},       {KeyFunction::TrunkNumber, 0x020C, 0x1020C},
      {KeyFunction::SpeedDial, 0, 0x50000},        {KeyFunction::ShortNumber, 7, 0x30007},
      {KeyFunction::PrivateDirectory, 5, 0x20005}, {KeyFunction::Service, 10, 0x4000A},
      {KeyFunction::CallGroup, 0x2003, 0x12003},   {KeyFunction::TrunkLine, 0x4205, 0x14205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.function));
    const KeyPlan plan = PlanKeyProgramming(Table(), Input(c.function, {{"row", c.target}}, 0, {kA}, {0}));
    ASSERT_EQ(plan.error, KeyPlanError::None);
    EXPECT_EQ(static_cast<std::uint32_t>(plan.words[0][0]), c.word);
  }
  // Custom and Unused need no row.
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Custom, {}, -1, {kA, kB}, {0, 1})).words,
            (std::vector<std::vector<std::int32_t>>{{0x60000, 0x60000}, {0x60000, 0x60000}}));
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Unused, {}, -1, {kA}, {0})).words,
            (std::vector<std::vector<std::int32_t>>{{kKeyCleared}}));
}

TEST_F(KeyProgrammingTest, RefusalsNameTheExtensionAndTheKeys) {
  // No row chosen for a function that needs one, or no function at all.
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Extension, ExtensionRows(), -1, {kA}, {0})).error,
            KeyPlanError::NoRow);
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Extension, {}, 0, {kA}, {0})).error, KeyPlanError::NoRow);
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::None, {}, -1, {kA}, {0})).error, KeyPlanError::NoRow);

  // One extension, one key, on itself: refused.
  KeyPlan plan = PlanKeyProgramming(Table(), Input(KeyFunction::Extension, ExtensionRows(), 0, {kA}, {2}));
  EXPECT_EQ(plan.error, KeyPlanError::SelfProgram);
  EXPECT_EQ(plan.extension, &Ext(kA));
  // An extension of the same analogue port counts as itself.
  Add(0x8005, 0x0101, "205");
  plan = PlanKeyProgramming(Table(), Input(KeyFunction::Extension, {{"205", 0x8005}}, 0, {kA}, {2}));
  EXPECT_EQ(plan.error, KeyPlanError::SelfProgram);

  // A key repeating another key of the same extension: both F-numbers.
  SetKey(kA, 0, Word(KEY_TYPE_OBJECT, kB));
  KeyPlanInput in = Input(KeyFunction::Extension, ExtensionRows(), 1, {kA}, {5});
  in.firstKeyNumber = 3;
  plan = PlanKeyProgramming(Table(), in);
  EXPECT_EQ(plan.error, KeyPlanError::Duplicate);
  EXPECT_EQ(plan.keyNumber, 8);
  EXPECT_EQ(plan.otherKeyNumber, 3);
  // ...also between two keys programmed at once, and not beyond the key count.
  SetKey(kA, 0, kKeyNeverSet);
  SetKey(kA, 9, Word(KEY_TYPE_SERVICE, 10));
  plan = PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Redial", 10}, {"Redial", 10}}, 0, {kA}, {1, 2}));
  EXPECT_EQ(plan.error, KeyPlanError::Duplicate);
  EXPECT_EQ(plan.keyNumber, 2);
  EXPECT_EQ(plan.otherKeyNumber, 3);
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Redial", 10}}, 0, {kA}, {1})).error,
            KeyPlanError::None);  // key 9 lies beyond the 8 keys
  // Unused and custom keys never repeat anything.
  SetKey(kA, 0, 0x60000);
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Custom, {}, -1, {kA}, {1})).error, KeyPlanError::None);
}

TEST_F(KeyProgrammingTest, AWorkingModeAnExtensionsCompanyLacksIsRefusedNotWrittenAsZero) {
  // Company 0 with three working modes, company 1 with its modes 0 and 1.
  for (int m = 0; m < 3; ++m) Load(static_cast<std::uint16_t>(0x27A0 | m), 0x0500, "Day" + std::to_string(m));
  Load(0x7001, 1, "Other");
  Load(0x27A0, 0x0501, "Night");
  ASSERT_EQ(TheConfigImage().companies.ModeCount(TheConfigImage().companies.FindCompanyIndex(1)), 2);
  Load(0x012F, kB, "1");
  // Mode 2 (code 52): company 0 has it, company 1 not.
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Day2", 52}}, 0, {kA}, {0})).words[0][0],
            Word(KEY_TYPE_SERVICE, 52));
  const KeyPlan plan = PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Day2", 52}}, 0, {kA, kB}, {0}));
  EXPECT_EQ(plan.error, KeyPlanError::Unresolved);
  EXPECT_EQ(plan.extension, &Ext(kB));
  // Mode 0 and the fixed services exist for every company.
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Day0", 53}}, 0, {kA, kB}, {0})).error,
            KeyPlanError::None);
  // An extension of a company that does not exist has no working mode at all.
  Load(0x012F, kB, "7");
  EXPECT_EQ(PlanKeyProgramming(Table(), Input(KeyFunction::Service, {{"Day0", 53}}, 0, {kA, kB}, {0})).error,
            KeyPlanError::Unresolved);
  EXPECT_EQ(WorkingModeOfKeyCode(53), 0);
  EXPECT_EQ(WorkingModeOfKeyCode(105), 9);
  EXPECT_EQ(WorkingModeOfKeyCode(133), 15);
  EXPECT_EQ(WorkingModeOfKeyCode(10), -1);
  EXPECT_EQ(WorkingModeOfKeyCode(118), -1);
}

TEST_F(KeyProgrammingTest, ExclusionsKeepTheirKeyType) {
  // The selected extensions as values the planner reads; the paired ones
  // are found in the table.
  CExtension a = Ext(kA);
  a.keys[0] = Word(KEY_TYPE_PRIVATE_DIR, 10);
  a.keys[1] = Word(KEY_TYPE_OBJECT, kC);
  a.keys[2] = Word(KEY_TYPE_SHORT_NUMBER, 4);
  a.keys[3] = Word(KEY_TYPE_SPEED_DIAL, 3);   // speed dials may repeat
  a.keys[4] = Word(KEY_TYPE_SERVICE, 80);     // being programmed: not excluded
  a.keys[9] = Word(KEY_TYPE_SERVICE, 81);     // beyond the key count
  KeyExclusions ex = CollectExcludedTargets(Table(), {&a}, {4});
  EXPECT_TRUE(ex.Has(KEY_TYPE_OBJECT, kA));  // the extension itself
  EXPECT_TRUE(ex.Has(KEY_TYPE_PRIVATE_DIR, 10));
  EXPECT_FALSE(ex.Has(KEY_TYPE_SERVICE, 10));       // service 10 "Redial BCA" stays offered
  EXPECT_FALSE(ex.Has(KEY_TYPE_SHORT_NUMBER, 10));  // and short number 10
  EXPECT_TRUE(ex.Has(KEY_TYPE_OBJECT, kC));
  EXPECT_TRUE(ex.Has(KEY_TYPE_SHORT_NUMBER, 4));
  EXPECT_FALSE(ex.Has(KEY_TYPE_SPEED_DIAL, 3));
  EXPECT_FALSE(ex.Has(KEY_TYPE_SERVICE, 80));
  EXPECT_FALSE(ex.Has(KEY_TYPE_SERVICE, 81));
  EXPECT_EQ(ex.Size(), 4u);

  // Two extensions: neither is excluded for being selected; the paired one is, with its keys.
  CExtension b = Ext(kB);
  b.ipAssociated = kD;
  SetKey(kD, 2, Word(KEY_TYPE_SERVICE, 118));
  ex = CollectExcludedTargets(Table(), {&a, &b}, {4});
  EXPECT_FALSE(ex.Has(KEY_TYPE_OBJECT, kA));
  EXPECT_FALSE(ex.Has(KEY_TYPE_OBJECT, kB));
  EXPECT_TRUE(ex.Has(KEY_TYPE_OBJECT, kD));
  EXPECT_TRUE(ex.Has(KEY_TYPE_SERVICE, 118));
  // A phone of model 52 without its own pairing is paired by the extension that names it.
  Load(0x0118, kC, Hex(52));
  Load(0x0434, kA, Hex(kC));
  EXPECT_EQ(PairedExtension(Table(), Ext(kC)), &Ext(kA));
  EXPECT_EQ(PairedExtension(Table(), b), &Ext(kD));
  EXPECT_EQ(PairedExtension(Table(), Ext(kD)), nullptr);
}

TEST_F(KeyProgrammingTest, TheSelectedKeysShareAFunctionOnlyWhenTheirKindsAgree) {
  // The selected extensions as values the planner reads.
  CExtension a = Ext(kA);
  CExtension b = Ext(kB);
  struct Case {
    std::int32_t a0, a1, b0, b1;
    KeyFunction function;
    bool sameTarget;
  } cases[] = {
      {Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC),
       KeyFunction::Extension, true},
      {Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kD), Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC),
       KeyFunction::Extension, false},
      // An extension and a route: the same type, another class.
      {Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, 0x0305), Word(KEY_TYPE_OBJECT, kC),
       Word(KEY_TYPE_OBJECT, kC), KeyFunction::None, false},
      {Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_SERVICE, 10), Word(KEY_TYPE_OBJECT, kC), Word(KEY_TYPE_OBJECT, kC),
       KeyFunction::None, false},
      // Never set and cleared are both unused.
      {kKeyNeverSet, kKeyCleared, kKeyNeverSet, kKeyNeverSet, KeyFunction::Unused, true},
      {Word(KEY_TYPE_OBJECT, 0x2103), Word(KEY_TYPE_OBJECT, 0x2103), Word(KEY_TYPE_OBJECT, 0x2103),
       Word(KEY_TYPE_OBJECT, 0x2103), KeyFunction::CallGroup, true},  // a group of node 1
      {0x60000, 0x60000, 0x60000, 0x60000, KeyFunction::Custom, true},
      {Word(KEY_TYPE_OBJECT, 0x0E01), Word(KEY_TYPE_OBJECT, 0x0E01), Word(KEY_TYPE_OBJECT, 0x0E01),
       Word(KEY_TYPE_OBJECT, 0x0E01), KeyFunction::None, true},  // no list holds such an object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a0 << " " << c.a1 << " " << c.b0 << " " << c.b1);
    a.keys[0] = c.a0;
    a.keys[1] = c.a1;
    b.keys[0] = c.b0;
    b.keys[1] = c.b1;
    const KeyCommonState state = FindCommonKeyState({&a, &b}, {0, 1});
    EXPECT_EQ(state.function, c.function);
    if (c.function != KeyFunction::None) {
      EXPECT_EQ(state.sameTarget, c.sameTarget);
    }
  }
}

}  // namespace
