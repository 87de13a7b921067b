// Where the programmable keys of a phone and of its expansion modules sit in
// the configuration document: the key table of each model layout, the DSS
// table of each phone family, and the bounds that keep every cell within the
// extension's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/KeyTables.h"
#include "extensions/Extension.h"
#include "ip/IpPhoneModels.h"

namespace {

using document::DssExporter;
using document::KeyRow;
using document::KeyTableParams;

// A row as text: key cells as their index ("L" before a second-set key),
// text cells as they stand, empty cells as "-".
std::string Show(const KeyRow& row) {
  std::string text;
  for (const auto& cell : row) {
    if (!text.empty()) text += ' ';
    if (cell.key >= 0)
      text += (cell.secondSet ? "L" : "") + std::to_string(cell.key);
    else
      text += cell.text.empty() ? "-" : cell.text;
  }
  return text;
}

std::vector<std::string> Show(const std::vector<KeyRow>& rows) {
  std::vector<std::string> out;
  for (const KeyRow& row : rows) out.push_back(Show(row));
  return out;
}

KeyTableParams Params(int model, int firstKey, int keyCount, bool expansionSelection = false) {
  KeyTableParams p;
  p.model = FindIpPhoneModel(model);
  p.firstKey = firstKey;
  p.keyCount = keyCount;
  p.expansionSelection = expansionSelection;
  return p;
}

TEST(KeyTablesTest, OwnKeysFollowTheModelLayout) {
  struct Case {
    const char* what;
    KeyTableParams params;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"no model record: one column of 9 - A rows",
       Params(0, 1, 8),
       {"0 - -", "1 - -", "2 - -", "3 - -", "4 - -", "5 - -", "6 - -", "7 - -"}},
      {"no model record, fewer keys than rows: the rows stay, the cells empty",
       Params(0, 3, 4),
       {"0 - -", "1 - -", "2 - -", "3 - -", "- - -", "- - -"}},
      {"layout 1 (ST2022: K 5, first key 3): R = K - off rows",
       Params(2, 3, 3),
       {"0 - -", "1 - -", "2 - -"}},
      {"layout 2 with key pages (ST2030: K 10, P 2): K/2 rows, two halves",
       Params(1, 3, 8),
       {"0 3 -", "1 4 -", "2 5 -", "- 6 -", "- 7 -"}},
      {"layout 2 with second-set keys (SPA504G: K 4, S 4): the first cell carries L",
       Params(14, 3, 2),
       {"L0 - -", "L1 - -"}},
      {"layout 3 (GXP2124: K 32, S 8, P 2, first key 5)",
       Params(43, 5, 28),
       {"L0 4 16", "L1 5 17", "L2 6 18", "L3 7 19", "- 8 20", "- 9 21", "- 10 22", "- 11 23", "- 12 24",
        "- 13 25", "- 14 26", "- 15 27"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Show(document::KeysTableRows(c.params)), c.rows);
  }
}

TEST(KeyTablesTest, Dss6ListsAllModulesInSixCells) {
  // SPA962: K 6, first key 3, C 3, M 32; two modules: N = 4 + 64.
  const auto rows = Show(document::Dss6Rows(Params(4, 3, 68)));
  ASSERT_EQ(rows.size(), 17u);  // the heading and Q = 64 / 4 rows
  EXPECT_EQ(rows[0], "DSS 1 - DSS 2 - - -");
  EXPECT_EQ(rows[1], "4 20 36 52 - -");  // cells up to 2 * min(C - 1, 3)
  EXPECT_EQ(rows[16], "19 35 51 67 - -");
}

TEST(KeyTablesTest, Dss4SpreadsTheRemainderOverTheEvenCells) {
  // Snom 320: K 12, first key 3, M 42; one module: N = 10 + 42, E = 42:
  // Q = 10 rows and a last one for the remainder 2.
  const auto rows = Show(document::Dss4Rows(Params(45, 3, 52)));
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "DSS 1 - - -");
  EXPECT_EQ(rows[1], "10 21 31 42");
  EXPECT_EQ(rows[10], "19 30 40 51");
  EXPECT_EQ(rows[11], "20 - 41 -");
}

TEST(KeyTablesTest, Dss4bPairsTheKeysOfEachHalf) {
  // GXP2140: K 4, first key 5, M 40; one module: N = 0 + 40.
  const auto rows = Show(document::Dss4bRows(Params(51, 5, 40)));
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "DSS 1 - - -");
  EXPECT_EQ(rows[1], "1 0 21 20");
  EXPECT_EQ(rows[10], "19 18 39 38");
}

TEST(KeyTablesTest, Dss4cShiftsWithTheExpansionSelection) {
  // T26P: K 10, first key 1, M 38; one module: N = 10 + 38, T = 38, X = 2.
  const auto plain = Show(document::Dss4cRows(Params(20, 1, 48)));
  ASSERT_EQ(plain.size(), 11u);
  EXPECT_EQ(plain[0], "DSS 1 - - -");
  EXPECT_EQ(plain[1], "10 11 29 30");
  EXPECT_EQ(plain[10], "28 - 47 -");

  const auto shifted = Show(document::Dss4cRows(Params(20, 1, 48, true)));
  ASSERT_EQ(shifted.size(), 11u);
  EXPECT_EQ(shifted[1], "- 10 - 29");
  EXPECT_EQ(shifted[2], "11 12 30 31");
  EXPECT_EQ(shifted[10], "27 28 46 47");
}

TEST(KeyTablesTest, APhoneWithoutModuleKeysWritesNoDssTable) {
  struct Case {
    int model, firstKey, keyCount;
  };
  // Each phone with its own keys only (E below M).
  for (const Case c : {Case{4, 3, 4}, Case{45, 3, 10}, Case{51, 5, 0}, Case{20, 1, 10}, Case{0, 1, 8}}) {
    SCOPED_TRACE(c.model);
    const KeyTableParams p = Params(c.model, c.firstKey, c.keyCount);
    for (DssExporter e : {DssExporter::Dss6, DssExporter::Dss4, DssExporter::Dss4b, DssExporter::Dss4c})
      EXPECT_TRUE(document::DssRows(e, p).empty());
  }
}

TEST(KeyTablesTest, ModelsWithoutAlternativeModuleSizeWriteNoTableInsteadOfDividingByZero) {
  IpPhoneModelInfo model;
  model.keyCount = 2;
  model.moduleChoiceCount = 7;
  model.module1Keys = 1;
  model.module2Keys = 0;
  KeyTableParams p;
  p.model = &model;
  p.firstKey = 1;
  p.keyCount = 20;  // E = 18 modules of 1 key: above 3 and 6, M2 is needed
  EXPECT_TRUE(document::Dss6Rows(p).empty());
  EXPECT_TRUE(document::Dss4cRows(p).empty());
  EXPECT_FALSE(document::Dss4Rows(p).empty());  // takes M alone
}

TEST(KeyTablesTest, NoCellNamesAKeyPastTheKeyCountOrTheThousandKeyWords) {
  CExtension ext(0x8001, 0x0101);
  ext.keyCount = 5000;  // as an unchecked record could hold it
  ext.firstKeyItem = {1, -7};
  ext.model = 0;
  const KeyTableParams p = document::KeyTableParamsOf(ext);
  EXPECT_EQ(p.keyCount, 1000);
  EXPECT_EQ(p.firstKey, 0);

  // Generic DSS arithmetic that runs far past the 1000 keys.
  IpPhoneModelInfo model;
  model.keyCount = 1;
  model.moduleChoiceCount = 4;
  model.module1Keys = 300;
  model.module2Keys = 300;
  KeyTableParams wide;
  wide.model = &model;
  wide.firstKey = 1000;
  wide.keyCount = 1000;
  for (DssExporter e : {DssExporter::Dss6, DssExporter::Dss4, DssExporter::Dss4b, DssExporter::Dss4c})
    for (const KeyRow& row : document::DssRows(e, wide))
      for (const auto& cell : row) EXPECT_LT(cell.key, 1000);
  for (const KeyRow& row : document::KeysTableRows(wide))
    for (const auto& cell : row) EXPECT_LT(cell.key, 1000);
}

TEST(KeyTablesTest, EachFamilyHasItsDssExporter) {
  struct Case {
    int model;
    bool ipPhone;
    DssExporter exporter;
  };
  const Case cases[] = {
      {20, true, DssExporter::Dss4c},   // Yealink T26P
      {20, false, DssExporter::Dss6},   // the same model without an IP phone
      {51, true, DssExporter::Dss4b},   // Grandstream GXP2140
      {7, true, DssExporter::Dss4},     // Grandstream GXP2010
      {45, true, DssExporter::Dss4},    // Snom 320
      {61, true, DssExporter::Dss6},    // Snom D725: the Snom model group
      {4, true, DssExporter::Dss6},     // Linksys SPA962
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    CExtension ext(0x8001, 0x0101);
    ext.model = c.model;
    ext.ipAddress = c.ipPhone ? 0xC0A8000A : 0;
    EXPECT_EQ(document::DssExporterOf(ext), c.exporter);
  }
}

}  // namespace
