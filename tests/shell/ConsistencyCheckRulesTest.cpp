// The rules of the consistency check over small models: a sound
// configuration gives nothing; each change below gives its exact texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/ConsistencyRules.h"
#include "support/AppFixture.h"
#include "system/PortTypes.h"

namespace consistency {
namespace {

constexpr std::uint16_t kTrunk = 0x0201;       // trunk number 1
constexpr std::uint16_t kLineCo = 0x4001;      // trunk line 0-1 on 1/00 (CO)
constexpr std::uint16_t kLineCo2 = 0x4002;     // trunk line 0-2 on 1/01 (CO)
constexpr std::uint16_t kLineT0 = 0x4003;      // trunk line 0-3 on 3/00 (T0)
// The low byte of a route key is its number, so this is route 5, and the extension's route masks
// need bit 5 to enable it.
constexpr std::uint16_t kRoute = 0x0305;
constexpr std::uint16_t kDdi = 0x0E02;
// SoundModel() has no table under this key, so the cases use it as a table the trunk number does
// not name, or add it as an empty one.
constexpr std::uint16_t kOtherDdi = 0x0E03;

// A small configuration without problems: one company with its holidays and
// day modes, a trunk number with both CO lines, a route, a group, a DDI table
// and an extension whose default route is enabled.
Model SoundModel() {
  Model m;
  m.generation = 6;
  // A mode is its id, its name and the key of its operator. Ids 0 and 1 must both exist, and an
  // operator key of 0 counts as unselected; 0x8000 is the extension added further down.
  m.companies.push_back({0, "Acme", {{0, "Holidays", 0x8000}, {1, "Day", 0x8000}}});
  // A port is board, port, type and options. The cases reach the PRI port as ports[3], so its
  // position matters; bit 0x08 is its CRC4 flag. The T0 port carries no line here, so a case can
  // put kLineT0 on it.
  m.ports = {{1, 0, PORT_CO, 0}, {1, 1, PORT_CO_FAX, 0}, {3, 0, PORT_T0, 0}, {2, 3, PORT_PRI, 0x08}};
  m.trunkLines = {{kLineCo, "0-1 (1/00)", 1, 0}, {kLineCo2, "0-2 (1/01)", 1, 1}};
  TrunkNumber trunk;
  trunk.key = kTrunk;
  trunk.label = "1-0612345";
  trunk.numberText = "0612345";
  // Both lines of the model are listed here, or the check would report the missing one as unused.
  // One is on a CO port and the other on a CO_FAX port, which pass as the same kind.
  trunk.trunkLines = {kLineCo, kLineCo2};
  trunk.destinations.fill(0x8000);
  // Fills the slot of each possible mode, including modes the company does not have. The shared
  // line below is sound because its table appears in a slot of an existing mode.
  trunk.ddiDestinations.fill(kDdi);
  m.trunkNumbers.push_back(trunk);
  m.routes.push_back({kRoute, {kLineCo}});
  m.groups.push_back({0x2000, "690-OPERATOR", {0x8000}});
  m.ddiTables.push_back({kDdi, "2-Office", {{1, "55"}, {4, "56"}}});
  Extension ext;
  ext.key = 0x8000;
  ext.label = "201-Mario";
  ext.defaultRoute = kRoute;
  ext.routeMasks.fill(1u << 5);
  // Slot 3 is a shared line of kind 2, whose DDI table must be among the trunk number's DDI
  // destinations. Kind 1 and slot 0 are skipped, as a case below shows.
  ext.sharedLines[3] = {2, kTrunk, kDdi};
  m.extensions.push_back(ext);
  // The dialling numbers are a list apart from the extension records, so a case can add a conflict
  // here without adding an extension.
  m.numbering.extensions = {{0x8000, "201"}};
  m.numbering.groups = {{0x2000, "690"}};
  return m;
}

// Holds no model: the tests that need one build their own, so a change made to a model in one test
// cannot reach another.
class ConsistencyRulesTest : public testsupport::AppFixture {};

TEST_F(ConsistencyRulesTest, ASoundConfigurationHasNoProblems) {
  // The baseline for the cases below: they compare whole lists, so a stray text from the unchanged
  // model would show up in them too.
  EXPECT_EQ(FindProblems(SoundModel()), std::vector<std::string>{});
}

TEST_F(ConsistencyRulesTest, EachProblemGivesItsText) {
  struct Case {
    const char* name;
    std::function<void(Model&)> change;
    // The complete list expected, in order. An empty list means that the change must give no
    // problem at all.
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"modes 1 and 2 only", [](Model& m) { m.companies[0].modes[0].id = 2; },
       {"Company 'Acme' - Missing working mode: '0-Holidays mode'"}},
      {"modes 0 and 2 only", [](Model& m) { m.companies[0].modes[1].id = 2; },
       {"Company 'Acme' - Missing working mode: '1-Day mode'"}},
      {"no modes", [](Model& m) { m.companies[0].modes.clear(); },
       {"Company 'Acme' - Missing working mode: '0-Holidays mode'",
        "Company 'Acme' - Missing working mode: '1-Day mode'",
        // Without modes the trunk number uses no DDI table at all.
        "Ext. 201-Mario Shared line 3\nThe trunk number '1-0612345'\n"
        "doesn't use as destination the DDI table '2-Office'"}},
      {"operator unselected", [](Model& m) { m.companies[0].modes[1].operatorKey = 0; },
       {"Company 'Acme' - Operator 'Day' unselected!"}},
      {"T2 port without CRC4", [](Model& m) { m.ports[3].options = 0x04; },
       {"The port T2 (2/03) has not set the flag 'automatic CRC4'"}},
      {"other port types are not looked at", [](Model& m) { m.ports.push_back({4, 0, PORT_T0, 0}); }, {}},
      {"shared line to a DDI table its trunk number does not use",
       [](Model& m) { m.trunkNumbers[0].ddiDestinations.fill(kOtherDdi); },
       {"Ext. 201-Mario Shared line 3\nThe trunk number '1-0612345'\n"
        "doesn't use as destination the DDI table '2-Office'"}},
      {"shared line to a DDI table that does not exist",
       [](Model& m) { m.extensions[0].sharedLines[3].ddiTableKey = 0x0E07; },
       {"Ext. 201-Mario Shared line 3\nThe trunk number '1-0612345'\n"
        "doesn't use as destination the DDI table '7'"}},
      {"shared line to a trunk number that does not exist",
       [](Model& m) { m.extensions[0].sharedLines[9] = {2, 0x0209, kDdi}; },
       {"Ext. 201-Mario Shared line 9\nThe trunk number '9'\ndoesn't use as destination the DDI table '2-Office'"}},
      {"shared-line slot 0 and trunk-number slots are not looked at",
       [](Model& m) {
         // kOtherDdi is not a table of this trunk number, so both entries would give a text if
         // they were looked at; the slot number excuses the first and the kind 1 the second.
         m.extensions[0].sharedLines[0] = {2, kTrunk, kOtherDdi};
         m.extensions[0].sharedLines[4] = {1, kTrunk, kOtherDdi};
       },
       {}},
      {"default route not enabled in a mode", [](Model& m) { m.extensions[0].routeMasks[1] = 1u << 4; },
       {"Default route for the extension 201-Mario not enabled in 'Day'!"}},
      {"default route that is no route", [](Model& m) { m.extensions[0].defaultRoute = 0x0306; }, {}},
      {"route bit taken modulo 32", [](Model& m) {
         // The low byte 0x25 is 37, and 37 modulo 32 is 5, so the masks filled with bit 5 still
         // enable the route.
         m.routes[0].key = 0x0325;  // route 37: bit 5
         // The extension has to follow the new key. Left at 0x0305 it would name no route, which
         // is skipped, and the case would pass without testing the bit.
         m.extensions[0].defaultRoute = 0x0325;
       }, {}},
      {"trunk number without number text", [](Model& m) { m.trunkNumbers[0].numberText.clear(); },
       {"The trunk number '1-0612345' is empty!"}},
      {"trunk lines on CO and T0 ports", [](Model& m) {
         // The line goes into both lists: the record leads to its T0 port, and the trunk number's
         // list mixes it with the CO lines. A key without a record would just be skipped.
         m.trunkLines.push_back({kLineT0, "0-3 (3/00)", 3, 0});
         m.trunkNumbers[0].trunkLines.push_back(kLineT0);
       }, {"Trunk number '1-0612345': Trunk lines list not consistent"}},
      {"missing lines and ports are skipped", [](Model& m) {
         // Board 9 has no port in the model, so this line's type cannot be found. The key 0x4077
         // below goes one step further and has no line record either.
         m.trunkLines.push_back({kLineT0, "0-3 (9/00)", 9, 0});
         m.trunkNumbers[0].trunkLines.push_back(kLineT0);
         m.trunkNumbers[0].trunkLines.push_back(0x4077);
       }, {}},
      {"destination unselected in a mode", [](Model& m) { m.trunkNumbers[0].destinations[1] = 0; },
       {"Destination 'Day' for the trunk number '1-0612345' unselected!"}},
      {"trunk number without lines marks nothing", [](Model& m) { m.trunkNumbers[0].trunkLines.clear(); },
       {"The trunk number '1-0612345' contains an empty list of trunk lines!",
        "The trunk line 0-1 (1/00) is not used by any trunk number!",
        "The trunk line 0-2 (1/01) is not used by any trunk number!"}},
      {"unused line of another node", [](Model& m) { m.trunkLines.push_back({0x4201, "1-1 (1/05)", 1, 5}); }, {}},
      {"unused line of the own node", [](Model& m) { m.trunkLines.push_back({0x4011, "0-17 (1/05)", 1, 5}); },
       {"The trunk line 0-17 (1/05) is not used by any trunk number!"}},
      {"empty group of the own node", [](Model& m) { m.groups[0].members.clear(); },
       {"The group '690-OPERATOR' contains an empty list of extensions!"}},
      {"empty group of the service node", [](Model& m) { m.groups.push_back({0x3F01, "5-Far", {}}); },
       {"The group '5-Far' contains an empty list of extensions!"}},
      {"empty group of another node", [](Model& m) { m.groups.push_back({0x2201, "5-Far", {}}); }, {}},
      {"route without lines", [](Model& m) { m.routes.push_back({0x0307, {}}); },
       {"The route 7 contains an empty list of trunk lines!"}},
      {"empty DDI table", [](Model& m) { m.ddiTables.push_back({kOtherDdi, "3", {}}); },
       {"The DDI table '3' is empty!"}},
      {"duplicated DDI suffixes", [](Model& m) { m.ddiTables[0].entries.push_back({9, "55"}); },
       {"Duplicated entries (Id-Incoming suffix) in DDI table '2-Office':\n1-55,9-55"}},
      {"numbering conflict", [](Model& m) { m.numbering.extensions.push_back({0x8001, "2011"}); },
       {"The extension 2011 isn't selectable because contains as prefix the extension 201."}},
      {"labels are PBX texts", [](Model& m) {
         // The byte e8 is è in Latin-1 and must come out as its UTF-8 form, c3 a8. The operator is
         // unselected just to get a text that prints the name.
         m.companies[0].name = "Caff\xe8";
         m.companies[0].modes[1].operatorKey = 0;
       }, {"Company 'Caff\xc3\xa8' - Operator 'Day' unselected!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case, because the change writes into it.
    Model m = SoundModel();
    c.change(m);
    EXPECT_EQ(FindProblems(m), c.texts);
  }
}

TEST_F(ConsistencyRulesTest, CompanyModesDriveTheModeChecks) {
  // Modes are those of the record's company; a company that does not exist
  // has none.
  Model m = SoundModel();
  // Id 3 stands at position 1 of the vector, so a lookup by position instead of id would fail.
  // Mode 5 exists in this company and not in Acme, which tells the two apart.
  m.companies.push_back({3, "Beta", {{0, "Feste", 0x8000}, {1, "Giorno", 0x8000}, {5, "Sera", 0x8000}}});
  m.extensions[0].company = 3;
  m.trunkNumbers[0].company = 3;
  // Clears the table from all slots first, so that mode 5 alone makes the shared line valid.
  m.trunkNumbers[0].ddiDestinations = {};
  m.trunkNumbers[0].ddiDestinations[5] = kDdi;  // used in mode 5 of company 3
  // Route 5 is now disabled in mode 5 alone, so the text must name 'Sera'; judged by Acme's modes
  // 0 and 1 there would be no text.
  m.extensions[0].routeMasks[5] = 0;
  EXPECT_EQ(FindProblems(m), (std::vector<std::string>{
                                 "Default route for the extension 201-Mario not enabled in 'Sera'!"}));
  m.extensions[0].company = 9;
  m.trunkNumbers[0].company = 9;
  // With no modes there is nothing in which the default route could be disabled, so that text
  // goes. But no mode names the DDI table either, so the shared line is now reported.
  EXPECT_EQ(FindProblems(m), (std::vector<std::string>{
                                 "Ext. 201-Mario Shared line 3\nThe trunk number '1-0612345'\n"
                                 "doesn't use as destination the DDI table '2-Office'"}));
}

TEST_F(ConsistencyRulesTest, OlderGenerationsPlaceTheNodeLower) {
  Model m = SoundModel();
  m.generation = 5;
  m.groups.push_back({0x2081, "7-Far", {}});        // node 2 below generation 6
  // Past 0x4000 the key holds 0x0101, or 257. Divided by 128 that gives node 2, the older layout;
  // divided by 512 it gives 0, the own node, so the line is reported once the generation is 6.
  m.trunkLines.push_back({0x4101, "2-1", 1, 6});    // node 2 below generation 6
  m.trunkLines.push_back({0x7F81, "127-1", 1, 7});  // the service node below generation 6, node 31 from it
  m.groups.push_back({0x2001, "8-Own", {}});
  EXPECT_EQ(FindProblems(m), (std::vector<std::string>{"The group '8-Own' contains an empty list of extensions!"}));
  m.generation = 6;  // the same keys are of the own node now
  EXPECT_EQ(FindProblems(m), (std::vector<std::string>{
                                 "The group '7-Far' contains an empty list of extensions!",
                                 "The group '8-Own' contains an empty list of extensions!",
                                 "The trunk line 2-1 is not used by any trunk number!"}));
}

TEST_F(ConsistencyRulesTest, ProvisioningOfThePhoneModelsInUse) {
  Model m = SoundModel();
  ProvisioningFamily& cisco = m.provisioning[1];
  cisco.typeNames = {"SPA901", "SPA921", "SPA941", "SPA942", "SPA962", "SPA303", "SPA504"};
  // Labels run parallel to the type names, and an empty one means that no version is set. All
  // seven are empty, yet only the type in use by an extension is reported.
  cisco.versionLabels = {"", "", "", "", "", "", ""};
  m.extensions[0].phoneModel = 67;  // counts as the last group
  EXPECT_EQ(FindProblems(m), (std::vector<std::string>{"No provisioning version set for Ip Phones 'SPA504'"}));
  cisco.versionLabels[6] = "7.5.1";
  EXPECT_EQ(FindProblems(m), std::vector<std::string>{});
  // Groups without a selection to look at are skipped.
  cisco.versionLabels.resize(3);
  m.extensions[0].phoneModel = 57;  // position 5
  EXPECT_EQ(FindProblems(m), std::vector<std::string>{});
}

TEST_F(ConsistencyRulesTest, PhoneFamilyGroups) {
  struct Case {
    int family;
    int code;
    int position;
  };
  // Family, phone code, expected position in the family's groups. Several codes can share a
  // position, as 67 and 68 do, and -1 means that the code is no phone of that family.
  const Case cases[] = {
      {1, 67, 6}, {1, 68, 6}, {1, 14, 4}, {1, 6, 0}, {2, 31, 0}, {2, 32, 2}, {2, 64, 12}, {3, 70, 15},
      {6, 27, 1}, {0, 1, 1}, {4, 26, -1}, {6, 0, -1},
      // Codes that only name a page's group are no phone of it.
      {1, 74, -1}, {2, 75, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.code));
    EXPECT_EQ(PhoneFamilyGroupOf(c.family, c.code), c.position);
  }
  // Indexed by family, so it needs an entry for each of the kPhoneFamilies. The last position is
  // one less than the size: family 1 has 7 groups and code 67 is at 6.
  const std::size_t sizes[] = {3, 7, 13, 16, 7, 3, 2};
  for (int family = 0; family < kPhoneFamilies; ++family)
    EXPECT_EQ(PhoneFamilyGroupCodes(family).size(), sizes[family]);
}

TEST_F(ConsistencyRulesTest, AVendorPageIsWantedForItsIpPhonesAndAnyAastraModel) {
  Model m;
  for (auto [model, hasIpPhone] : {std::pair{7, true}, {45, false}, {26, false}, {71, true}}) {
    Extension e;
    e.phoneModel = model;
    e.hasIpPhone = hasIpPhone;
    m.extensions.push_back(e);
  }
  // Two of the four extensions have an IP phone, yet three families are wanted: Aastra's is wanted
  // for the model alone.
  const PhoneFamiliesInUse inUse = IpPhoneFamiliesInUse(m);
  // Thomson, Cisco/Linksys, Grandstream, Snom, Yealink, Polycom, Aastra.
  EXPECT_EQ(inUse.families, (std::array<bool, kPhoneFamilies>{false, false, true, false, true, false, true}));
  // The groups count every extension's model.
  EXPECT_TRUE(inUse.groups[2][0]);
  // Snom's group is marked although its family is not wanted above: groups follow the model,
  // families mostly the IP phone.
  EXPECT_TRUE(inUse.groups[3][1]);
  EXPECT_TRUE(inUse.groups[6][0]);
  EXPECT_TRUE(inUse.groups[4][6]);
  EXPECT_EQ(std::count(inUse.groups[3].begin(), inUse.groups[3].end(), true), 1);
}

TEST_F(ConsistencyRulesTest, ChecksRunInTheirOrderAndEachTextIsCut) {
  // The faults are put in from the last check to the first, the reverse of the order the texts
  // must come in.
  Model m = SoundModel();
  m.numbering.extensions.push_back({0x8001, "2011"});
  m.ddiTables.push_back({kOtherDdi, "3", {}});
  m.routes.push_back({0x0307, {}});
  m.groups[0].members.clear();
  m.trunkNumbers[0].numberText.clear();
  m.extensions[0].routeMasks[0] = 0;
  m.ports[3].options = 0;
  // A long name is no problem in itself; the operator unselected on the next line makes the text
  // that carries it past the limit.
  m.companies[0].name = std::string(1500, 'x');
  m.companies[0].modes[0].operatorKey = 0;
  const std::vector<std::string> problems = FindProblems(m);
  // Stops the test here if the count is wrong, since the indexes below would read past the end of
  // a shorter list.
  ASSERT_EQ(problems.size(), 8u);
  // The name alone has 1500 characters, so the text is cut to 1000 and loses its end, which is why
  // the next line looks at the beginning.
  EXPECT_EQ(problems[0].size(), 1000u);
  EXPECT_EQ(problems[0].substr(0, 10), "Company 'x");
  EXPECT_EQ(problems[1].substr(0, 9), "The port ");
  EXPECT_EQ(problems[2].substr(0, 14), "Default route ");
  EXPECT_EQ(problems[3].substr(0, 17), "The trunk number ");
  EXPECT_EQ(problems[4].substr(0, 10), "The group ");
  EXPECT_EQ(problems[5].substr(0, 10), "The route ");
  EXPECT_EQ(problems[6].substr(0, 14), "The DDI table ");
  EXPECT_EQ(problems[7].substr(0, 14), "The extension ");
}

}  // namespace
}  // namespace consistency
