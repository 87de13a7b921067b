#include <gtest/gtest.h>

#include <vector>

#include "SystemFixture.h"
#include "platform/Texts.h"
#include "system/EquipmentModel.h"

namespace systemtest {
namespace {

class EquipmentDefinitionTest : public SystemFixture {
 protected:
  // The plug-in types allowed in one module place, up to the closing 0.
  static std::vector<int> Allowed(const CEquipmentModel& m, int card, int module) {
    std::vector<int> types;
    for (const auto& row : m.allowedPlugIns[card]) {
      if (row[module] == 0) break;
      types.push_back(row[module]);
    }
    return types;
  }
  template <std::size_t N>
  static std::vector<int> Prefix(const std::array<std::int32_t, N>& row, int count) {
    return std::vector<int>(row.begin(), row.begin() + count);
  }
};

TEST_F(EquipmentDefinitionTest, BuiltInTextDefinesTheSystemTypes) {
  CEquipmentModel m;
  ParseSystemTypeText(m);
  const std::array<std::uint8_t, kSystemTypeCount> cards{0, 4, 6, 6, 0, 3, 4, 2, 3, 4, 2, 3, 4, 1, 1};
  EXPECT_EQ(m.cardsPerUnit, cards);
  EXPECT_EQ(m.systemTypeName[0], "None");
  EXPECT_EQ(m.systemTypeName[4], "");  // no line
  EXPECT_EQ(m.systemTypeName[6], "Dorvik (M) 4 cards");
  EXPECT_EQ(m.systemTypeName[13], "Dorvik (SRV) 1 card");
  EXPECT_EQ(m.systemTypeName[14], "Dorvik Full Ip");

  const std::array<std::int32_t, 5> offered{2, 3, 4, 1, 0};
  const std::array<std::int32_t, 5> onlyNone{1, 0, 0, 0, 0};
  const std::array<std::int32_t, 5> none{};
  for (int t = 0; t < kSystemTypeCount; ++t) {
    SCOPED_TRACE(t);
    if (t == 0 || t == 13) EXPECT_EQ(m.cardTypesOfSystem[t], onlyNone);
    else if (t >= 6) EXPECT_EQ(m.cardTypesOfSystem[t], offered);
    else EXPECT_EQ(m.cardTypesOfSystem[t], none);
  }
  EXPECT_EQ(m.voiceMailSeconds, 7200);
}

TEST_F(EquipmentDefinitionTest, BuiltInTextDefinesCardsPlugInsAndPorts) {
  CEquipmentModel m;
  ParseSystemTypeText(m);
  EXPECT_EQ(m.cardTypeName, (std::array<std::string, 5>{"None", "None", "CPU", "Plug-in", "POPC"}));
  EXPECT_EQ(m.plugInTypeName,
            (std::array<std::string, 12>{"None", "None", "4BCA", "", "ISDN-BRI", "1 PRI-ISDN", "", "CO-MDM", "CO",
                                         "2CO-FAX", "2 PRI-ISDN", "4 PRI-ISDN"}));
  EXPECT_EQ(m.portTypeName[0], "None");
  EXPECT_EQ(m.portTypeName[3], "ISDN-BRI");
  EXPECT_EQ(m.portTypeName[PORT_PRI], "SPC");
  EXPECT_EQ(m.portTypeName[9], "T2");
  EXPECT_EQ(m.portTypeName[12], "POPC");
  EXPECT_EQ(m.portTypeName[PORT_CO_FAX], "");  // a type the definition does not name
  EXPECT_EQ(m.portTypeName.size(), static_cast<std::size_t>(kPortTypeCount));

  // Own ports of the cards: only the POPC card has one.
  EXPECT_EQ(m.cardPortCount, (std::array<std::int32_t, 5>{0, 0, 0, 0, 1}));
  EXPECT_EQ(m.cardPortTypes[4][0], PORT_VM);

  // Ports of the plug-ins.
  struct G {
    int plugIn;
    std::vector<int> ports;
  } plugIns[] = {{0, {}},        {1, {}},    {2, {1, 1, 1, 1}}, {3, {1, 1}},   {4, {3, 0, 3}},    {5, {7}},
                 {6, {}},        {7, {5, 12}}, {8, {5}},        {9, {5, 0, 15}}, {10, {7, 7}}, {11, {7, 7, 7, 7}}};
  for (const auto& g : plugIns) {
    SCOPED_TRACE(g.plugIn);
    EXPECT_EQ(Prefix(m.plugInPortTypes[g.plugIn], m.plugInPortCount[g.plugIn]), g.ports);
  }

  // Physical order of the CPU card, then the end mark.
  EXPECT_EQ(Prefix(m.physicalOrder[2], 13), (std::vector<int>{-1, 0, -1, -2, 1, -2, -3, 2, 3, 4, 5, -3, -5}));
  EXPECT_EQ(m.physicalOrder[4][0], 0);
  EXPECT_EQ(m.physicalOrder[4][1], kOrderEnd);
  EXPECT_EQ(m.physicalOrder[1][0], kOrderEnd);

  // Plug-ins allowed per module place, "none" first.
  const std::vector<int> group1{1, 2, 4, 7, 8, 9};
  for (int module = 0; module < 4; ++module) {
    SCOPED_TRACE(module);
    EXPECT_EQ(Allowed(m, CARD_PLUG_IN, module), group1);
    const std::vector<int> cpu = module == 2 ? std::vector<int>{1, 5, 10, 11} : std::vector<int>{1};
    EXPECT_EQ(Allowed(m, CARD_CPU, module), cpu);
    EXPECT_EQ(Allowed(m, CARD_POPC, module), std::vector<int>{1});
    EXPECT_EQ(Allowed(m, 0, module), std::vector<int>{1});
  }
}

TEST_F(EquipmentDefinitionTest, NamesFollowTheLanguageOfTheParse) {
  CEquipmentModel m;
  ParseSystemTypeText(m);
  m.cardsPerUnit[6] = 2;  // as item 0x3202 sets it
  platform::SetUiLanguage(platform::kLangItalian);
  ReloadEquipmentNames(m);
  EXPECT_EQ(m.systemTypeName[6], "Dorvik (M) 4 schede");
  EXPECT_EQ(m.plugInTypeName[2], "4BCA");
  EXPECT_EQ(m.cardsPerUnit[6], 2);  // only the names change
  EXPECT_EQ(m.plugInPortCount[2], 4);
  // The configuration's default texts (mode names) were made in English.
  platform::SetUiLanguage(platform::kLangEnglish);
}

TEST_F(EquipmentDefinitionTest, LineRules) {
  platform::SetExtraTexts({{9001, std::string(150, 'n'), std::string(150, 'n')}});
  const char* const lines[] = {
      "# a comment: S9,9,9",
      "S3,2,139",
      "S3,5,140",           // a later line replaces the earlier one
      "S15,4,139",          // no such system type
      "S,4,139",            // no index
      "Sx,4,139",
      "C2,9001",            // names are cut to 100 bytes
      "E6,2,3",             // fewer than four
      "E7,4,3,2,1,4,3",     // more than four
      "K1,2,4,7,8,9,1",     // "none" moves to the front
      "K2,9,1,8",
      "K3,2,3,4,5,6,7,8,9,10,11,2,4",  // at most eleven
      "I3,1,2,3,7",         // group 7 does not exist
      "L1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18",
      "O1,-1,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24",
      "G2,1",
      "G12,1",
      "Z1,2",               // unknown letter
      "V,60",
      "",
      "S4,4,139",           // after the end
      nullptr,
  };
  CEquipmentModel m;
  ParseSystemTypeText(m, lines);
  EXPECT_EQ(m.cardsPerUnit[3], 5);
  EXPECT_EQ(m.systemTypeName[3], "Z70");
  EXPECT_EQ(m.cardsPerUnit[4], 0);
  EXPECT_EQ(m.cardTypeName[2], std::string(100, 'n'));
  EXPECT_EQ(m.cardTypesOfSystem[6], (std::array<std::int32_t, 5>{2, 3, 0, 0, 0}));
  EXPECT_EQ(m.cardTypesOfSystem[7], (std::array<std::int32_t, 5>{4, 3, 2, 1, 0}));
  EXPECT_EQ(Allowed(m, 3, 0), (std::vector<int>{1, 2, 4, 7, 8, 9}));
  EXPECT_EQ(Allowed(m, 3, 1), (std::vector<int>{1, 9, 8}));
  EXPECT_EQ(Allowed(m, 3, 2), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2}));
  EXPECT_EQ(Allowed(m, 3, 3), std::vector<int>{});
  EXPECT_EQ(m.cardPortCount[1], 16);
  EXPECT_EQ(m.cardPortTypes[1][15], 16);
  EXPECT_EQ(m.physicalOrder[1][22], 21);
  EXPECT_EQ(m.physicalOrder[1][23], kOrderEnd);
  EXPECT_EQ(m.plugInPortCount[2], 1);
  EXPECT_EQ(m.voiceMailSeconds, 60);
}

}  // namespace
}  // namespace systemtest
