// Where programmable keys sit on a phone and its expansion modules, and the
// key layout an extension takes from its model.
#include <gtest/gtest.h>

#include "extensions/Extension.h"
#include "extensions/KeyLayout.h"

namespace {

// A phone of 20 keys with three module choices of 20 keys each (unnamed).
IpPhoneModelInfo TwentyKeyPhone() {
  IpPhoneModelInfo m;
  m.typeCode = 4;  // a Cisco/Linksys model: the plain column rule
  m.hasProgrammableKeys = true;
  m.keyCount = 20;
  m.moduleChoiceCount = 3;
  m.module1Keys = 20;
  return m;
}

TEST(KeyLayoutTest, ModuleChoicesGiveTheKeyCountAndBack) {
  const IpPhoneModelInfo phone = TwentyKeyPhone();
  EXPECT_EQ(LastKeyOfChoice(&phone, 0), 20);
  EXPECT_EQ(LastKeyOfChoice(&phone, 2), 60);  // f = 1: 60 keys
  EXPECT_EQ(LastKeyOfChoice(nullptr, 2), 8);  // no record: 8 keys
  struct Case {
    int f, n;
    bool skip;
    int choice;
  } cases[] = {
      {1, 20, false, 0}, {1, 40, false, 1}, {1, 60, false, 2}, {1, 40, true, -1},  // choices 1 and 2 not considered
      {3, 38, false, 1}, {1, 41, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "f " << c.f << " n " << c.n << " skip " << c.skip);
    EXPECT_EQ(KeyNumberToModuleSlot(&phone, c.f, c.n, c.skip), c.choice);
  }
  // Without a record only choice 0 exists, and it gives no keys at all.
  EXPECT_EQ(KeyNumberToModuleSlot(nullptr, 1, 0, false), 0);
  EXPECT_EQ(KeyNumberToModuleSlot(nullptr, 1, 8, false), -1);

  // Named kinds: the upper half of the choices counts modules of the second kind.
  const IpPhoneModelInfo* t26 = FindIpPhoneModel(20);  // 10 keys, 5 choices, EXP38 / EXP39 of 38
  ASSERT_NE(t26, nullptr);
  EXPECT_EQ(ModuleKeyOffset(t26, 2), 76);
  EXPECT_EQ(ModuleKeyOffset(t26, 3), 38);
  EXPECT_EQ(DssChoiceTexts(t26, false),
            (std::vector<std::string>{"+ 0 DSS", "+ 1 DSS (EXP38)", "+ 2 DSS (EXP38)", "+ 1 DSS (EXP39)",
                                      "+ 2 DSS (EXP39)"}));
  EXPECT_EQ(DssChoiceTexts(t26, true), std::vector<std::string>{"+ 0 DSS"});
  EXPECT_EQ(DssChoiceTexts(&phone, false), (std::vector<std::string>{"+ 0 DSS", "+ 1 DSS", "+ 2 DSS"}));
  EXPECT_EQ(DssChoiceTexts(nullptr, false), std::vector<std::string>{"+ 0 DSS"});
}

TEST(KeyLayoutTest, KeysBeyondThePhoneLieOnModulesInColumns) {
  const IpPhoneModelInfo phone = TwentyKeyPhone();
  struct Case {
    const IpPhoneModelInfo* model;
    int code, r, f, dss;
    int module, column;
  } cases[] = {
      // F20 on the phone, F21..F40 module 1, F41..F60 module 2; two columns of ten.
      {&phone, 4, 19, 1, 2, 0, 0}, {&phone, 4, 20, 1, 2, 1, 1}, {&phone, 4, 30, 1, 2, 1, 2},
      {&phone, 4, 39, 1, 2, 1, 2}, {&phone, 4, 40, 1, 2, 2, 1}, {&phone, 4, 59, 1, 2, 2, 2},
      // Grandstream GXP2010: 18 keys, modules of 56 in four columns of 14.
      {FindIpPhoneModel(7), 7, 18, 1, 1, 1, 1}, {FindIpPhoneModel(7), 7, 18 + 14, 1, 1, 1, 2},
      {FindIpPhoneModel(7), 7, 18 + 28, 1, 1, 1, 3}, {FindIpPhoneModel(7), 7, 18 + 55, 1, 1, 1, 4},
      // Model 51: the columns alternate, starting with the second.
      {FindIpPhoneModel(51), 51, 4 - 5 + 1, 5, 1, 1, 2}, {FindIpPhoneModel(51), 51, 4 - 5 + 2, 5, 1, 1, 1},
      // Yealink T26P, EXP38 (19 per half, odd): the interleave depends on the choice.
      {FindIpPhoneModel(20), 20, 10, 1, 1, 1, 1}, {FindIpPhoneModel(20), 20, 11, 1, 1, 1, 2},
      {FindIpPhoneModel(20), 20, 10 + 19, 1, 1, 1, 3}, {FindIpPhoneModel(20), 20, 10 + 20, 1, 1, 1, 4},
      {FindIpPhoneModel(20), 20, 10, 1, 3, 1, 2}, {FindIpPhoneModel(20), 20, 11, 1, 3, 1, 1},
      // No record: every key is on the phone.
      {nullptr, 99, 50, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.code << " row " << c.r << " f " << c.f << " dss " << c.dss);
    const KeyModulePosition pos = GetModulePosition(c.model, c.code, c.r, c.f, c.dss);
    EXPECT_EQ(pos.module, c.module);
    if (c.module > 0) {
      EXPECT_EQ(pos.column, c.column);
    }
  }

  // Keys on the phone: line keys "L", then the phone's pages.
  const IpPhoneModelInfo* gxp2124 = FindIpPhoneModel(43);  // 32 keys, 8 line keys, 2 pages
  ASSERT_NE(gxp2124, nullptr);
  EXPECT_EQ(GetPositionCells(gxp2124, 43, 2, 5, 0).col, "L");  // F7: a line key
  EXPECT_EQ(GetPositionCells(gxp2124, 43, 0, 1, 0).col, "L");
  EXPECT_EQ(GetPositionCells(gxp2124, 43, 0, 1, 0).dss, "");
  EXPECT_EQ(GetPositionCells(gxp2124, 43, 19, 1, 0).col, "1");  // n 20: 20 - 4 = 16, not above 16
  EXPECT_EQ(GetPositionCells(gxp2124, 43, 20, 1, 0).col, "2");
  EXPECT_EQ(GetPositionCells(&phone, 4, 25, 1, 1).dss, "1");
  EXPECT_EQ(GetPositionCells(nullptr, 99, 3, 1, 0).col, "");
}

TEST(KeyLayoutTest, AnExtensionTakesItsLayoutFromTheModelAndCountsStayBounded) {
  struct Case {
    int code;
    int firstKey, keyCount;
  } cases[] = {
      {45, 3, 10},   // Snom 320: keys 1..12, the first programmable one is 3
      {20, 1, 10},   // Yealink T26P: ten keys of its own
      {43, 5, 28},   // Grandstream GXP2124: 32 keys with the lines, from key 5
      {51, 5, 0},    // Grandstream GXP2140: its first key lies beyond its 4 keys
      {71, 3, 19},   // Yealink T43U: 21 keys with the lines, from key 3
      {27, 1, 20},   // Aastra 6755I: all 20 keys programmable
      {99, 1, 8},    // no record
      {72, 1, 8},    // a stored code past the catalogue
      {0, 1, 8},     // generic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ModelFirstKey(c.code), c.firstKey);
    EXPECT_EQ(ModelKeyCount(c.code, ModelFirstKey(c.code)), c.keyCount);
  }
  // A first key beyond the model's keys never gives a negative count.
  EXPECT_EQ(ModelKeyCount(45, 40), 0);
  for (auto [in, out] : {std::pair{-1LL, 0}, {0LL, 0}, {60LL, 60}, {1000LL, 1000}, {1001LL, 1000}, {0xFFFFFFFFLL, 1000}})
    EXPECT_EQ(ClampKeyCount(in), out) << in;

  // The first key item: 1 for an Aastra page, or an extension of its own Yealink or Panasonic model.
  EXPECT_EQ(StoredFirstKey(45, 3, 45), 3);
  EXPECT_EQ(StoredFirstKey(45, 3, 26), 1);
  EXPECT_EQ(StoredFirstKey(65, 3, 45), 1);
}

}  // namespace
