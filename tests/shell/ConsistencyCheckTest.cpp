// The consistency check over the configuration image: what the adapter
// reads of a loaded configuration, the problem text and the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "groups/WorkingModes.h"
#include "platform/Prompts.h"
#include "rules/WorkingModeRules.h"
#include "shell/MainWindow.h"
#include "shell/AppCommands.h"
#include "shell/ConsistencyCheck.h"
#include "shell/FileCommands.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/ConfigGenerator.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"

namespace {

using testsupport::ConfigBuilder;

class ConsistencyCheckTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    MainWindowParts window = AssembleMainWindow();
    frame_ = std::move(window.frame);
    tree_ = window.tree;
    DataMem().Clear();
    tree_->DestroyTables();
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    tree_ = nullptr;
    frame_.reset();
    ConfigFixture::TearDown();
  }
  // The sample office with the three working modes of its company.
  void LoadOffice() {
    LoadSample();
    ConfigBuilder b;
    b.Text(0x27A0, 0x0500, "Holidays mode").Text(0x27A1, 0x0500, "Day mode").Text(0x27A2, 0x0500, "Night");
    testsupport::LoadItems(b.Items());
  }

  std::unique_ptr<CSplitterFrame> frame_;
  CTree* tree_ = nullptr;  // the frame's navigation tree
};

// A 4PRI plug-in at the position: its four T2 ports, the first three with
// the flag 'automatic CRC4' (0x08) and point to point, the last without.
ConfigBuilder FourT2PortsOneWithoutCrc4(std::uint16_t position) {
  ConfigBuilder b;
  b.Card(position, CARD_PLUG_IN, PLUGIN_4PRI);
  for (unsigned port = 0; port < 3; ++port)
    b.Number(TOKEN_PORT_OPTIONS, MakePortCode(position, port), PORT_OPT_POINT_TO_POINT | 0x08);
  return b;
}

TEST_F(ConsistencyCheckTest, TheModelHoldsWhatTheImageKnows) {
  LoadOffice();
  testsupport::LoadItems(FourT2PortsOneWithoutCrc4(2).Items());
  const consistency::Model model = CurrentConsistencyModel();

  EXPECT_EQ(model.generation, testsupport::sample::kGeneration);
  ASSERT_EQ(model.companies.size(), 1u);
  EXPECT_EQ(model.companies[0].name, "Bellini srl");
  ASSERT_EQ(model.companies[0].modes.size(), 3u);
  EXPECT_EQ(model.companies[0].modes[1].name, "Day mode");
  EXPECT_EQ(model.companies[0].modes[0].operatorKey, testsupport::sample::kOperator);
  EXPECT_EQ(model.companies[0].modes[1].operatorKey, testsupport::sample::kSales);
  EXPECT_EQ(model.companies[0].modes[2].operatorKey, 0);

  std::vector<std::string> labels, numbers;
  for (const auto& e : model.extensions) labels.push_back(e.label);
  for (const auto& e : model.numbering.extensions) numbers.push_back(e.number);
  EXPECT_EQ(labels, (std::vector<std::string>{"200-Reception", "201-Caff\xe8 bar", "202-Manager", "203", "4999"}));
  EXPECT_EQ(numbers, (std::vector<std::string>{"200", "201", "202", "203", "4999"}));
  EXPECT_EQ(model.extensions[1].key, testsupport::sample::kSales);
  EXPECT_EQ(model.extensions[0].defaultRoute, 0x7FFF);

  bool foundT2 = false;
  for (const auto& p : model.ports)
    if (p.card == 2 && p.port == 3) foundT2 = p.type == PORT_PRI;
  EXPECT_TRUE(foundT2);
}

TEST_F(ConsistencyCheckTest, ExtensionRecordsFeedTheirChecks) {
  LoadOffice();
  ConfigBuilder b;
  b.Extension(0x8004, 0x0103, "2000", "Annex")
      .Text(0x0423, 0x8004, "201\x7f" "e02\x7f" "3601")  // shared line 3: trunk number 1, DDI table 2
      .Number(0x0114, 0x8004, 0x0305)                       // default route
      .Number(0x012F, 0x8004, 0);
  testsupport::LoadItems(b.Items());
  const consistency::Model model = CurrentConsistencyModel();
  const consistency::Extension& annex = model.extensions.back();
  EXPECT_EQ(annex.sharedLines[3].kind, 2);
  EXPECT_EQ(annex.sharedLines[3].trunkNumberKey, 0x0201);
  EXPECT_EQ(annex.sharedLines[3].ddiTableKey, 0x0E02);
  EXPECT_EQ(annex.defaultRoute, 0x0305);

  CheckConfiguration();
  EXPECT_EQ(theApp().ProblemList,
            (std::vector<std::string>{
                "Company 'Bellini srl' - Operator 'Night' unselected!",
                // The trunk numbers are not in the image: the line names the number.
                "Ext. 2000-Annex Shared line 3\nThe trunk number '1'\ndoesn't use as destination the DDI table '2'",
                "The extension 2000 isn't selectable because contains as prefix the extension 200.",
            }));
}

// A model group with phones in use and no firmware version chosen in the
// image's provisioning selections is reported once; a version read from the
// file is not, whatever table its group sits in (the Polycom, Snom D717 and
// Yealink T43U items included).
TEST_F(ConsistencyCheckTest, PhonesWithoutAProvisioningVersionAreReported) {
  struct Case {
    int model;
    std::uint16_t versionToken;
    const char* group;
  };
  const Case cases[] = {
      {16, 0x2756, "Snom 300"},
      {7, 0x2748, "Grandstream GXP20XX/1200"},  // two phones of the group
      {71, 0x6043, "YEALINK T43U"},
      {70, 0x6041, "SNOM D717"},
      {24, 0x2769, "Polycom SPIP 335"},
  };
  for (const Case& c : cases) {
    for (const char* version : {"", "8.9.3"}) {
      SCOPED_TRACE(std::string(c.group) + " version '" + version + "'");
      LoadOffice();
      ConfigBuilder b;
      b.Extension(0x8004, 0x0000, "210", "Desk").Text(0x011D, 0x8004, "c0a8000a").Number(0x0118, 0x8004, c.model);
      b.Extension(0x8005, 0x0000, "211", "Door").Text(0x011D, 0x8005, "c0a8000b").Number(0x0118, 0x8005, c.model);
      b.Text(c.versionToken, 0x0500, version);
      testsupport::LoadItems(b.Items());
      CheckConfiguration();
      const auto& problems = theApp().ProblemList;
      const std::string problem = std::string("No provisioning version set for Ip Phones '") + c.group + "'";
      EXPECT_EQ(std::count(problems.begin(), problems.end(), problem), *version == '\0' ? 1 : 0);
    }
  }
}

TEST_F(ConsistencyCheckTest, GroupRecordsFeedTheirChecks) {
  LoadOffice();
  ConfigBuilder b;
  b.Text(0x2401, 0x2001, "20").Text(0x2402, 0x2001, "Caff\xe8")  // no members, and 20 begins 200
      .Text(0x2401, 0x2002, "690").Text(0x2404, 0x2002, "8000")
      .Text(0x2401, 0x2305, "700")   // node 3: another PBX's group is not checked
      .Text(0x2401, 0x3F06, "701");  // node 31: a group of this PBX
  testsupport::LoadItems(b.Items());
  const consistency::Model model = CurrentConsistencyModel();
  ASSERT_EQ(model.groups.size(), 4u);
  EXPECT_EQ(model.groups[1].text, "690");
  EXPECT_EQ(model.groups[1].members, std::vector<std::uint16_t>{0x8000});

  CheckConfiguration();
  EXPECT_EQ(theApp().ProblemList,
            (std::vector<std::string>{
                "Company 'Bellini srl' - Operator 'Night' unselected!",
                "The group '20-Caff\u00e8' contains an empty list of extensions!",
                "The group '701' contains an empty list of extensions!",
                "The extension 200 isn't selectable because contains as prefix the group 20.",
                "The extension 201 isn't selectable because contains as prefix the group 20.",
                "The extension 202 isn't selectable because contains as prefix the group 20.",
                "The extension 203 isn't selectable because contains as prefix the group 20.",
                // The default feature code 7 ("Menu") begins these groups' numbers.
                "The group 700 isn't selectable because contains as prefix\nthe service 'Menu (code 7)'.",
                "The group 701 isn't selectable because contains as prefix\nthe service 'Menu (code 7)'.",
            }));
}

TEST_F(ConsistencyCheckTest, CheckReplacesTheLastProblems) {
  LoadOffice();
  testsupport::LoadItems(FourT2PortsOneWithoutCrc4(2).Items());
  theApp().ProblemList = {"old"};
  CheckConfiguration();
  EXPECT_EQ(theApp().ProblemList, (std::vector<std::string>{
                                      "Company 'Bellini srl' - Operator 'Night' unselected!",
                                      "The port T2 (2/03) has not set the flag 'automatic CRC4'"}));
  ASSERT_TRUE(DeleteWorkingMode(0, 2));
  testsupport::LoadItems(ConfigBuilder().Card(2, CARD_NONE).Items());  // the T2 ports went with the card
  CheckConfiguration();
  EXPECT_TRUE(theApp().ProblemList.empty());
}

TEST_F(ConsistencyCheckTest, ProblemTextEndsEachProblemAndIsCutAt2000Bytes) {
  theApp().ProblemList = {"first", "second"};
  EXPECT_EQ(GetProblemText(), "first\nsecond\n");

  theApp().ProblemList.assign(30, std::string(99, 'p'));
  std::string text = GetProblemText();
  EXPECT_EQ(text.size(), 2000u);
  EXPECT_EQ(text.substr(0, 101), std::string(99, 'p') + "\np");

  // A character that would straddle the cut is left out whole.
  theApp().ProblemList = {std::string(1999, 'a') + "\xc3\xa8"};
  text = GetProblemText();
  EXPECT_EQ(text, std::string(1999, 'a'));

  theApp().ProblemList.clear();
  EXPECT_EQ(GetProblemText(), "");
}

TEST_F(ConsistencyCheckTest, CommandShowsTheProblemsOrThatThereAreNone) {
  InstallCheckCommands();
  ASSERT_TRUE(IsCommandEnabled(kCmdCheckConfiguration));
  // Company 0 as a read leaves it: its two modes with an operator each.
  testsupport::LoadItems(
      testsupport::ConfigBuilder().Number(0x2AF0, 0x0600, 0x2000).Number(0x2AF1, 0x0600, 0x2000).Items());

  Prompts().Expect(platform::IDOK);
  EXPECT_TRUE(OnCommand(kCmdCheckConfiguration));
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].text, "No problems detected in the configuration");
  EXPECT_EQ(Prompts().Shown()[0].caption, "Telvane");
  EXPECT_EQ(Prompts().Shown()[0].style, platform::MB_OK);

  LoadOffice();
  // Enough conflicting extensions to pass 2000 bytes of problems.
  ConfigBuilder b;
  for (std::uint16_t i = 0; i < 40; ++i)
    b.Extension(static_cast<std::uint16_t>(0x8010 + i), 0x0103, "200" + std::to_string(i % 10), "");
  testsupport::LoadItems(b.Items());
  Prompts().Expect(platform::IDOK);
  EXPECT_TRUE(OnCommand(kCmdCheckConfiguration));
  ASSERT_EQ(Prompts().Shown().size(), 2u);
  const testsupport::ShownBox& box = Prompts().Shown()[1];
  EXPECT_EQ(box.style, platform::MB_OK);
  EXPECT_EQ(box.text.size(), 2000u);
  EXPECT_EQ(box.text.substr(0, 53), "Company 'Bellini srl' - Operator 'Night' unselected!\n");
  EXPECT_EQ(box.text, GetProblemText());
}

TEST_F(ConsistencyCheckTest, SaveFileRunsThisCheckAndAsksAboutItsProblems) {
  LoadOffice();
  Prompts().Expect(platform::IDNO, "Company 'Bellini srl' - Operator 'Night' unselected!");
  OnSaveFile();  // No: the file dialog never opens
  EXPECT_EQ(theApp().ProblemList,
            (std::vector<std::string>{"Company 'Bellini srl' - Operator 'Night' unselected!"}));
}

}  // namespace

namespace {

// A generated office that the check finds sound: company 0 with its sixteen
// modes, routes and DDI tables, the trunk lines and numbers of the generator,
// completed with what the generator leaves out (an operator in every mode, an
// entry in every DDI table, every trunk line of the own node on a trunk
// number), an extension with a shared line on a DDI table its trunk number
// uses, and a group.
testsupport::ConfigItemMap SoundGeneratedOffice() {
  testsupport::ConfigItemMap items;
  auto put = [&items](const testsupport::GeneratedItem& item) {
    items[static_cast<std::uint32_t>(item.token) << 16 | item.id] = item.value;
  };
  testsupport::GenerateCompanyTables(put);
  testsupport::GenerateTrunkTables(put);
  ConfigBuilder b;
  for (std::uint16_t mode = 0; mode < 16; ++mode)
    b.Number(static_cast<std::uint16_t>(0x2AF0 | mode), 0x0600, 0x8000);
  for (std::uint16_t table = 0; table < 8; ++table)
    b.Text(0x3600, static_cast<std::uint16_t>(0x0E00 | table), "55\x7f" "8000\x7f" "Desk");
  std::string ownLines;
  for (unsigned id = 0; id < 128; ++id) ownLines += testsupport::HexText(0x4000 | id);
  b.Raw(0x2106, 0x0200, ownLines);
  b.Extension(0x8000, 0x0101, "200", "Desk")
      .Text(0x0421, 0x8000, "200\x7f" "e03\x7f" "3601");  // shared line 1: trunk number 0, DDI table 3
  b.Number(0x2401, 0x2000, 0x690).Text(0x2402, 0x2000, "Hall").Raw(0x2404, 0x2000, testsupport::HexText(0x8000));
  for (const testsupport::ConfigItem& item : b.Items())
    items[static_cast<std::uint32_t>(item.token) << 16 | item.id] = item.value;
  return items;
}

std::vector<testsupport::ConfigItem> ToItems(const testsupport::ConfigItemMap& map) {
  std::vector<testsupport::ConfigItem> items;
  for (const auto& [key, value] : map)
    items.push_back({static_cast<std::uint16_t>(key >> 16), static_cast<std::uint16_t>(key & 0xFFFF), value});
  return items;
}

std::uint32_t Key(std::uint16_t token, std::uint16_t id) { return static_cast<std::uint32_t>(token) << 16 | id; }

void Put(testsupport::ConfigItemMap& m, const ConfigBuilder& b) {
  for (const testsupport::ConfigItem& item : b.Items()) m[Key(item.token, item.id)] = item.value;
}


// Every rule of the check fires on the image of a configuration made to
// break it, and none on the sound generated office: the trunk numbers and
// trunk lines are read from the image like everything else. (A company's
// image always holds modes 0 and 1: their absence is a rule of the models.)
TEST_F(ConsistencyCheckTest, EveryRuleFiresOnTheImageThatBreaksIt) {
  struct Case {
    const char* name;
    std::function<void(testsupport::ConfigItemMap&)> change;
    std::vector<std::string> texts;  // a part of each problem found, in order
  };
  auto remove = [](std::uint16_t token, std::uint16_t id) {
    return [=](testsupport::ConfigItemMap& m) { m.erase(Key(token, id)); };
  };
  auto set = [](std::uint16_t token, std::uint16_t id, std::string value) {
    return [=](testsupport::ConfigItemMap& m) { m[Key(token, id)] = value; };
  };
  // A trunk line of the own node that only the completed trunk number uses.
  const unsigned unused = [] {
    std::set<std::string> used;
    for (const auto& [key, value] : SoundGeneratedOffice())
      if (key >> 16 == 0x2106 && (key & 0xFFFF) != 0x0200)
        for (std::size_t at = 0; at < value.size();) {
          const std::size_t end = value.find('\0', at);
          used.insert(value.substr(at, end - at + 1));
          at = end + 1;
        }
    unsigned id = 0;
    while (used.contains(testsupport::HexText(0x4000 | id))) ++id;
    return id;
  }();
  const Case cases[] = {
      {"sound", [](testsupport::ConfigItemMap&) {}, {}},
      {"a mode without operator", remove(0x2AF3, 0x0600), {"Operator 'Mode 4' unselected!"}},
      {"a T2 port without automatic CRC4",
       [](testsupport::ConfigItemMap& m) { Put(m, FourT2PortsOneWithoutCrc4(5)); },
       {"T2 (5/03) has not set the flag 'automatic CRC4'"}},
      {"an IP phone without provisioning version",
       [](testsupport::ConfigItemMap& m) {
         m[Key(0x011D, 0x8000)] = std::string("c0a80a05") + '\0' + "13c4" + '\0';
         m[Key(0x0118, 0x8000)] = testsupport::HexText(20);
       },
       {"No provisioning version set for Ip Phones"}},
      {"a shared line on a DDI table its trunk number never reaches",
       set(0x0421, 0x8000, std::string("200") + '\0' + "e09" + '\0' + "3601" + '\0'),
       {"Ext. 200-Desk Shared line 1\nThe trunk number '0-"}},
      {"a default route not enabled in one mode",
       [](testsupport::ConfigItemMap& m) {
         m[Key(0x0114, 0x8000)] = testsupport::HexText(0x0305);
         for (std::uint16_t mode = 1; mode < 16; ++mode)
           m[Key(static_cast<std::uint16_t>(0x01F0 | mode), 0x8000)] = testsupport::HexText(1u << 5);
       },
       {"Default route for the extension 200-Desk not enabled in 'Mode 1'!"}},
      {"a trunk number without number", remove(0x2102, 0x0205),
       {"The trunk number '5 (Trunk number 5 of the main office)' is empty!"}},
      {"trunk lines on ports of two types",
       [](testsupport::ConfigItemMap& m) {
         Put(m, ConfigBuilder().Card(5, CARD_PLUG_IN, PLUGIN_CO, PLUGIN_ISDN_BRI));  // 5/00 CO, 5/04 BRI
         m[Key(0x2001, 0x4000)] = testsupport::HexText(0x0500);
         m[Key(0x2001, 0x4001)] = testsupport::HexText(0x0504);
       },
       {"Trunk lines list not consistent"}},
      {"a trunk number without destination in a mode", remove(0x21E3, 0x0207),
       {"Destination 'Mode 4' for the trunk number '7-"}},
      {"a trunk number without trunk lines", remove(0x2106, 0x0221),
       {"contains an empty list of trunk lines!"}},
      {"a group of the own node without members", remove(0x2404, 0x2000),
       {"The group '690-Hall' contains an empty list of extensions!"}},
      {"a route without trunk lines", remove(0x2301, 0x0304),
       {"The route 4 contains an empty list of trunk lines!"}},
      {"a trunk line of the own node that no trunk number uses",
       [unused](testsupport::ConfigItemMap& m) {
         std::string lines;
         for (unsigned id = 0; id < 128; ++id)
           if (id != unused) lines += testsupport::HexText(0x4000 | id);
         m[Key(0x2106, 0x0200)] = lines;
       },
       {"The trunk line 0-" + std::to_string(unused) + " ("}},
      {"an empty DDI table", remove(0x3600, 0x0E06), {"The DDI table '"}},
      {"a DDI suffix twice", set(0x3601, 0x0E02, std::string("55") + '\0' + "8000" + '\0' + "Desk" + '\0'),
       {"55"}},
      {"a number that is the prefix of another",
       [](testsupport::ConfigItemMap& m) {
         ConfigBuilder b;
         b.Extension(0x8001, 0x0102, "2000", "Annex");
         for (const testsupport::ConfigItem& item : b.Items()) m[Key(item.token, item.id)] = item.value;
       },
       {"The extension 2000 isn't selectable because contains as prefix the extension 200."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataMem().Clear();
    tree_->DestroyTables();
    testsupport::ConfigItemMap items = SoundGeneratedOffice();
    c.change(items);
    testsupport::LoadItems(ToItems(items));
    CheckConfiguration();
    const std::vector<std::string>& found = theApp().ProblemList;
    EXPECT_EQ(found.size(), c.texts.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < std::min(found.size(), c.texts.size()); ++i)
      EXPECT_NE(found[i].find(c.texts[i]), std::string::npos) << found[i];
  }
}

}  // namespace
