// After Apply every page counts the user's next change from what is stored:
// every sheet that the tables' menus, the tree's leaves and the equipment
// drawing open, on the office read from the fake PBX, is swept page by page
// and field by field (ApplySweep.h): a field changed, applied and put back
// leaves every item as it was; a combo left on a third row shows it when the
// sheet opens again. The fields whose rules set other fields are checked by
// their couplings. The radio groups whose values are bits of one word choose
// each value from a word holding every bit of the choice and from one
// holding none. Every class of the editor catalog that is a property page
// (as its declaration shows) is driven as a page of a sheet: on this office,
// or, for a page only another office shows, on that office, where only the
// sheets holding such a page are driven.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "ApplySweep.h"
#include "EditorCatalog.h"
#include "NothingBeforeOkSweepOffices.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtDiv.h"
#include "image/ConfigImage.h"
#include "ip/ui/IpPhone.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "rules/EquipmentLayout.h"
#include "shell/CommandIds.h"
#include "shell/NexaloView.h"
#include "shell/Tree.h"
#include "store/ParamSetters.h"
#include "support/ClassName.h"
#include "support/FakeHttpServer.h"
#include "support/FakePbx.h"
#include "support/ScriptedPrompter.h"
#include "support/SourceTree.h"
#include "support/StoredItems.h"
#include "system/ui/DocAdd.h"
#include "system/ui/DocPrint.h"

namespace linktest {
namespace {

// Commands of the tables' menus that act at once, with no editor: they are
// not run (copy, paste, restore defaults).
const std::set<std::pair<int, unsigned>> kActsAtOnce = {
    {TK_EXTENSIONS, 32848},       {TK_EXTENSIONS, 32849},     {TK_EXTENSIONS, 32850},
    {TK_EXTENSIONS, 32851},       {TK_SYSTEM_TIMEOUTS, 32809}, {TK_SYSTEM_TIMEOUTS, 32810},
    {TK_NUMBERING_PLAN, 32809}, {TK_NUMBERING_PLAN, 32810},
};
// The main menu's commands that open a dialog (the others are the link's,
// the files' and the views').
constexpr unsigned kMainMenuDialogs[] = {32866, 32779, 32781, 32782, 32861};

// The base class of every class the program's headers declare ("class A :
// public B"), namespaces left out.
std::map<std::string, std::string> DeclaredBases() {
  std::map<std::string, std::string> bases;
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))");
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(testsupport::SourceTree()) / "src")) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
      const std::string base = (*m)[2];
      bases[(*m)[1]] = base.substr(base.rfind(':') == std::string::npos ? 0 : base.rfind(':') + 1);
    }
  }
  return bases;
}

// The chain of bases of a class as its declarations give it, "A < B < ...".
std::string BaseChain(const std::map<std::string, std::string>& bases, std::string name) {
  name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
  std::string chain = name;
  for (int depth = 0; depth < 16; ++depth) {
    const auto base = bases.find(name);
    if (base == bases.end()) break;
    name = base->second;
    chain += " < " + name;
  }
  return chain;
}

// The commands of a popup menu and its submenus, in menu order.
void MenuCommands(const QMenu* menu, std::vector<unsigned>& commands) {
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (action->menu()) MenuCommands(action->menu(), commands);
    const unsigned command = action->isSeparator() ? 0 : action->property("command").toUInt();
    if (command && std::find(commands.begin(), commands.end(), command) == commands.end()) commands.push_back(command);
  }
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Diversion slots of the extension sheet: the items of "On time" and "On
// busy" of each column, target and list.
constexpr std::uint16_t kRuledOut[2][4] = {{0x40C, 0x40D, 0x40A, 0x40B}, {0x405, 0x406, 0x403, 0x404}};
constexpr std::uint16_t kAlways[2][2] = {{0x408, 0x409}, {0x401, 0x402}};
constexpr std::uint16_t kEverySlot[] = {0x408, 0x409, 0x40C, 0x40D, 0x40A, 0x40B,
                                        0x401, 0x402, 0x405, 0x406, 0x403, 0x404};

bool StoredFor(std::uint16_t token, std::uint16_t id) {
  return testsupport::DataMemItems().count(static_cast<std::uint32_t>(token) << 16 | id) > 0;
}

std::string KindShown(platform::PropertyPage& page, int slot) {
  auto* combo = page.ControlAs<QComboBox>(CExtDiv::kKindCombos[static_cast<std::size_t>(slot)]);
  return combo && combo->currentIndex() >= 0 ? combo->currentText().toStdString() : "<none>";
}

bool ChooseFirst(platform::PropertyPage& page, int id, const char* text) {
  auto* combo = page.ControlAs<QComboBox>(id);
  if (!combo) return false;
  for (int row = 0; row < combo->count(); ++row)
    if (!text || combo->itemText(row).startsWith(text)) {
      combo->setCurrentIndex(row);
      emit combo->activated(row);
      return true;
    }
  return false;
}

bool Apply(platform::PropertySheet& sheet) {
  sheet.PressButton(platform::ID_APPLY_NOW);
  return !sheet.IsApplyEnabled();
}

// "Always" of a column set: "On time" and "On busy" of the column go to None
// and their items are deleted; "Always" back to None: both show what is
// stored now, None.
std::function<void(platform::PropertySheet&, platform::PropertyPage&)> AlwaysClearsTheColumn(int column) {
  return [column](platform::PropertySheet& sheet, platform::PropertyPage& page) {
    auto* div = dynamic_cast<CExtDiv*>(&page);
    ASSERT_NE(div, nullptr);
    const std::uint16_t key = div->Keys().front();
    const int always = 3 * column;
    ASSERT_TRUE(ChooseFirst(page, CExtDiv::kKindCombos[static_cast<std::size_t>(always)], "Ext."));
    ASSERT_TRUE(ChooseFirst(page, CExtDiv::kTargetCombos[static_cast<std::size_t>(always)], nullptr));
    ASSERT_TRUE(Apply(sheet));
    for (std::uint16_t token : kRuledOut[column]) EXPECT_FALSE(StoredFor(token, key)) << std::hex << token;
    for (int row : {1, 2}) EXPECT_EQ(KindShown(page, always + row), "None") << row;
    ASSERT_TRUE(ChooseFirst(page, CExtDiv::kKindCombos[static_cast<std::size_t>(always)], "None"));
    for (int row : {1, 2}) EXPECT_EQ(KindShown(page, always + row), "None") << "given back " << row;
    ASSERT_TRUE(Apply(sheet));
    for (std::uint16_t token : kRuledOut[column]) EXPECT_FALSE(StoredFor(token, key)) << std::hex << token;
    for (std::uint16_t token : kAlways[column]) EXPECT_FALSE(StoredFor(token, key)) << std::hex << token;
  };
}

// "Follow me" ticked: every slot goes to None and is deleted; unticked:
// every row shows what is stored now, None.
void FollowMeClearsEveryRow(platform::PropertySheet& sheet, platform::PropertyPage& page) {
  auto* div = dynamic_cast<CExtDiv*>(&page);
  ASSERT_NE(div, nullptr);
  const std::uint16_t key = div->Keys().front();
  page.PressButton(CExtDiv::IDC_FOLLOW_ME);
  ASSERT_TRUE(ChooseFirst(page, CExtDiv::IDC_FOLLOW_ME_TARGET, nullptr));
  ASSERT_TRUE(Apply(sheet));
  EXPECT_TRUE(StoredFor(0x407, key));
  for (std::uint16_t token : kEverySlot) EXPECT_FALSE(StoredFor(token, key)) << std::hex << token;
  page.PressButton(CExtDiv::IDC_FOLLOW_ME);
  for (int slot = 0; slot < CExtDiv::kSlotCount; ++slot) EXPECT_EQ(KindShown(page, slot), "None") << slot;
  ASSERT_TRUE(Apply(sheet));
  EXPECT_FALSE(StoredFor(0x407, key));
}

// The vendor chooses the models offered: another vendor shows and stores
// its first model; the vendor and the model put back store the model again.
// (What a model sets up, the keys and the connection, follows each model
// chosen and is not the vendor's to give back.)
void VendorChoosesTheModel(platform::PropertySheet& sheet, platform::PropertyPage& page) {
  auto* phone = dynamic_cast<CIpPhone*>(&page);
  ASSERT_NE(phone, nullptr);
  const std::uint16_t key = phone->Keys().front();
  auto* vendor = page.ControlAs<QComboBox>(CIpPhone::kVendorCombo);
  auto* model = page.ControlAs<QComboBox>(CIpPhone::kModelCombo);
  ASSERT_TRUE(vendor && model && vendor->count() > 1);
  const QString vendorText = vendor->currentText(), modelText = model->currentText();
  const std::string stored = testsupport::DataMemItems()[0x118u << 16 | key];
  vendor->setCurrentIndex((vendor->currentIndex() + 1) % vendor->count());
  emit vendor->activated(vendor->currentIndex());
  const QString otherModel = model->currentText();
  ASSERT_TRUE(Apply(sheet));
  EXPECT_EQ(model->currentText(), otherModel);
  EXPECT_NE(testsupport::DataMemItems()[0x118u << 16 | key], stored);
  ASSERT_TRUE(ChooseFirst(page, CIpPhone::kVendorCombo, vendorText.toStdString().c_str()));
  ASSERT_TRUE(ChooseFirst(page, CIpPhone::kModelCombo, modelText.toStdString().c_str()));
  ASSERT_TRUE(Apply(sheet));
  EXPECT_EQ(model->currentText(), modelText);
  EXPECT_EQ(testsupport::DataMemItems()[0x118u << 16 | key], stored);
}

const std::vector<CoupledField>& Couplings() {
  static const std::vector<CoupledField> couplings = {
      {"CExtDiv", CExtDiv::kKindCombos[0], "Always (extension calls) clears On time and On busy",
       AlwaysClearsTheColumn(0)},
      {"CExtDiv", CExtDiv::kKindCombos[3], "Always (trunk calls) clears On time and On busy", AlwaysClearsTheColumn(1)},
      {"CExtDiv", CExtDiv::IDC_FOLLOW_ME, "Follow me clears every row", FollowMeClearsEveryRow},
      {"CIpPhone", CIpPhone::kVendorCombo, "the vendor chooses the models offered", VendorChoosesTheModel},
  };
  return couplings;
}

// The lists of separate rows, each filled from a list of what it may hold.
const std::vector<RowList>& RowLists() {
  static const std::vector<RowList> lists = {
      {"CExtRoute", 1128, 1131, 1558, 1559},  // a mode's routes
      {"CExtRestr", 1128, 1276, 1285, 1286},  // a mode's barring tables: trunk selection,
      {"CExtRestr", 1128, 1277, 1287, 1288},  // extension selection,
      {"CExtRestr", 1128, 1278, 1289, 1290},  // phone locked
      {"CExtAnsGp", 1028, 1031, 1558, 1559},  // answer groups
      {"CGrpListE", 1028, 1031, 1558, 1559},  // a group's members
      {"CGrpExtEx", 1031, 1101, 1558, 1559},  // a group's exclusions
      {"CTkListTk", 1028, 1031, 1558, 1559},  // a trunk number's lines
  };
  return lists;
}

// The pages that only another office shows, and the test below that builds
// that office and drives them.
constexpr const char* kEveryVendorAndAnIpTrunkNumber = "AnIpPhoneOfEveryVendorAndAnIpTrunkNumber";
constexpr const char* kOffLineHighestProfile = "OffLineAtTheHighestProfile";
constexpr const char* kExpansionUnit = "AnExpansionUnit";
struct ShownElsewhere {
  const char* page;  // class
  const char* office;  // the test
  const char* why;
};
constexpr ShownElsewhere kShownElsewhere[] = {
    {"CConfPhAs", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CConfPhGs", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CConfPhLk", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CConfPhPo", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CConfPhSn", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CConfPhTh", kEveryVendorAndAnIpTrunkNumber, "the Ethernet card shows a vendor's page for its phones"},
    {"CTkIpConf", kEveryVendorAndAnIpTrunkNumber, "only a trunk number on IP has it"},
    {"CSysType", kOffLineHighestProfile, "the system type is changed off line"},
    {"CExpConf", kExpansionUnit, "only an expansion unit (system types 10 to 12) has it"},
};

// Pages the walk above shows with their fields greyed, driven again where
// another office makes their fields changeable.
constexpr ShownElsewhere kChangeableElsewhere[] = {
    {"CConfPhYe", kEveryVendorAndAnIpTrunkNumber, "its versions are offered once the versions list is downloaded"},
};

const ShownElsewhere* FindShownElsewhere(const std::string& page) {
  for (const ShownElsewhere& e : kShownElsewhere)
    if (page == e.page) return &e;
  for (const ShownElsewhere& e : kChangeableElsewhere)
    if (page == e.page) return &e;
  return nullptr;
}

class ApplySweep : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    SeedDdiTable(fake_);
    SeedRelay(fake_);
    fake_.SetTextItem(0x2401, 0x2001, "691");
    fake_.SetTextItem(0x2402, 0x2001, "Sales");
    fake_.SetTextItem(0x2404, 0x2001, "8001\x7f" "8002");
    // Two trunk lines and a route over them, a barring table, a second
    // company and a network node; a second trunk number, a VPN node, the
    // gateways of both networks, and intercall with the desk on a channel.
    SeedTrunksCompanyAndNode(fake_);
    fake_.SetTextItem(0x2102, 0x0210, "7210");
    fake_.SetTextItem(0x330B, 0x0000, "c0a80001");
    fake_.SetTextItem(0x27E2, 0x0500, "c0a80501");
    fake_.SetTextItem(0x27E4, 0x0500, "c0a80502");
    theApp().IntercallEnabled = 1;
    fake_.SetTextItem(0x0432, office::kDesk, "5");
    fake_.SetTextItem(0x6001, 0x84, "Speech");
    fake_.SetItem(0x6012, 1, testsupport::bytes::Fields({"5", "84", "8000"}));
    // Diversions of the reception that "Always" and "Follow me" rule out.
    fake_.SetTextItem(0x40C, office::kReception, "8001");
    fake_.SetTextItem(0x40A, office::kReception, "8002");
    fake_.SetTextItem(0x405, office::kReception, "8001");
    MakeMainWindow();
  }
  // Reads the office as seeded (a test may seed more first); every question
  // of the fields is answered Yes.
  void ReadOffice() {
    ConnectAndRead();
    Prompts().AnswerEvery(platform::IDYES, "");
  }

  ItemsNow Items() const {
    ItemsNow now;
    now.memory = testsupport::DataMemItems();
    now.records = TheConfigImage().DescribeRecords();
    for (const testsupport::FakeItem& item : fake_.Items())
      now.pbx[static_cast<std::uint32_t>(item.token) << 16 | item.id] = std::string(item.value.begin(), item.value.end());
    return now;
  }

  struct Opener {
    std::string what;
    std::function<void()> open;
  };
  // Every way to an editor: the commands of the tables' menus (on the first
  // record that offers them), the leaves that open from the tree alone, the
  // equipment drawing's spots and the main menu's dialogs.
  std::vector<Opener> Openers() {
    std::vector<Opener> openers;
    for (int kind = 0; kind < kTableKindCount; ++kind) {
      CTableModule* module = HostedModule(kind);
      if (!module) continue;
      std::vector<unsigned> commands;
      MenuCommands(module->leafMenu, commands);
      const bool leavesOpen = commands.empty();
      MenuCommands(module->rootMenu, commands);
      for (unsigned command : commands) {
        if (kActsAtOnce.count({kind, command})) continue;
        std::vector<unsigned> keys;
        bool offered = false;
        for (const auto& leaf : TheTree()->Root(kind).leaves) {
          Select(kind, {leaf->key});
          if ((offered = module->IsMenuCommandEnabled(command))) {
            keys = {leaf->key};
            break;
          }
        }
        if (!offered) {
          Select(kind, {});
          if (!module->IsMenuCommandEnabled(command)) continue;
        }
        openers.push_back({"table " + std::to_string(kind) + " command " + std::to_string(command), [kind, keys, command] {
                             Select(kind, keys);
                             TheTree()->OnCommand(command, 0);
                           }});
      }
      for (std::size_t leaf = 0; leavesOpen && leaf < TheTree()->Root(kind).leaves.size(); ++leaf)
        openers.push_back({"table " + std::to_string(kind) + " leaf " + std::to_string(leaf),
                           [kind, leaf] { TheTree()->OpenItem(kind, static_cast<int>(leaf)); }});
    }
    CNexaloView& view = *CNexaloView::Instance();
    for (const CardSlotLayout& card : view.CurrentLayout().cards) {
      std::vector<EquipRect> spots{card.card};
      spots.insert(spots.end(), card.subSlot.begin(), card.subSlot.end());
      spots.insert(spots.end(), card.port.begin(), card.port.end());
      for (std::size_t s = 0; s < spots.size(); ++s) {
        if (spots[s].IsEmpty()) continue;
        const EquipRect r = spots[s];
        openers.push_back({"card " + std::to_string(card.position) + " spot " + std::to_string(s), [r] {
                             CNexaloView& v = *CNexaloView::Instance();
                             v.OnClickAt(false, v.LayoutToViewport((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                           }});
      }
    }
    for (unsigned command : kMainMenuDialogs)
      openers.push_back({"main menu " + std::to_string(command), [this, command] { Command(command); }});
    return openers;
  }

  // What a sweep of the sheets covered.
  struct Swept {
    int sheets = 0, pages = 0;
  };
  // Opens every editor once untouched; each sheet not seen before (the same
  // pages in the same order) is then driven page by page: every page, or,
  // when `only` names classes, only the pages of those classes (a sheet
  // without one is left untouched).
  Swept SweepSheets(ApplyEveryField& driver, const std::set<std::string>& only = {}) {
    Swept swept;
    std::set<std::string> signatures;
    for (const Opener& opener : Openers()) {
      SCOPED_TRACE(opener.what);
      const auto writesBefore = fake_.Requests().size();
      driver.Next(ApplyEveryField::Mode::Discover);
      driver.pages.clear();
      opener.open();
      Settle();
      if (driver.pages.empty()) {
        for (std::size_t r = writesBefore; r < fake_.Requests().size(); ++r) {
          const auto code = fake_.Requests()[r].code;
          EXPECT_FALSE(code == testsupport::fakecode::kWriteItem || code == testsupport::fakecode::kDeleteItem)
              << "wrote with no editor: acts at once?";
        }
        continue;
      }
      std::string signature;
      for (const std::string& page : driver.pages) signature += page + ";";
      if (!signatures.insert(signature).second) continue;
      const std::vector<std::string> pages = driver.pages;
      bool counted = false;
      for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        const std::string name = pages[static_cast<std::size_t>(page)].substr(0, pages[static_cast<std::size_t>(page)].find('/'));
        if (!only.empty() && !only.count(name)) continue;
        if (!counted) ++swept.sheets;
        counted = true;
        ++swept.pages;
        driver.Next(ApplyEveryField::Mode::Drive, page);
        opener.open();
        Settle();
        if (!driver.NeedsReopen()) continue;
        driver.Next(ApplyEveryField::Mode::Reopen, page);
        opener.open();
        Settle();
      }
    }
    return swept;
  }
};

TEST_F(ApplySweep, EverySheetEveryPageEveryField) {
  ReadOffice();
  const double start = ProcessorSeconds();
  ApplyEveryField driver([this] { return Items(); }, Couplings(), RowLists());
  const Swept swept = SweepSheets(driver);
  const int sheetCount = swept.sheets, pageCount = swept.pages;
  // Every class of the catalog is a page driven here, or no property page
  // at all (a sheet, or a dialog with OK and Cancel and no Apply), as its
  // declaration shows: a page the walk does not reach fails.
  const std::map<std::string, std::string> bases = DeclaredBases();
  int pageClasses = 0, notPages = 0;
  for (const std::string& c : EditorClasses()) {
    const std::string chain = BaseChain(bases, c);
    const bool isPage = chain.find(" < PropertyPage") != std::string::npos;
    EXPECT_NE(chain.find(" < "), std::string::npos) << c << ": no declaration found";
    if (!isPage) {
      ++notPages;
      EXPECT_FALSE(driver.sheetPages.count(c)) << c << " is shown as a page, yet declared " << chain;
      continue;
    }
    ++pageClasses;
    const bool elsewhere = std::any_of(std::begin(kShownElsewhere), std::end(kShownElsewhere),
                                       [&](const ShownElsewhere& e) { return c == e.page; });
    if (elsewhere)
      EXPECT_FALSE(driver.sheetPages.count(c)) << c << " is shown here too: it needs no office of its own";
    else
      EXPECT_TRUE(driver.driven.count(c)) << c << " is a page (" << chain << ") that no sheet of the walk shows";
  }
  for (const RowList& list : RowLists())
    EXPECT_TRUE(driver.rowListsSeen.count(std::string(list.page) + "/" + std::to_string(list.list)))
        << list.page << " list " << list.list << " not driven";
  for (const CoupledField& c : Couplings())
    EXPECT_TRUE(driver.coupledSeen.count(std::string(c.page) + "/" + std::to_string(c.control))) << c.rule << " not checked";
  std::printf("apply sweep: %d page classes of the catalog driven (%d classes no page); ", pageClasses, notPages);
  std::printf("%d sheets, %d pages, %d fields: %d round trips, %d refused, %d without a value of their own, "
              "%d chosen from no choice, %d of three rows or more, %d couplings; %d rows added and taken out; "
              "%.1f s of processor time\n",
              sheetCount, pageCount, driver.fields, driver.roundTrips, driver.refused, driver.unchanged,
              driver.fromNothing, driver.threeValued, driver.coupledChecked, driver.rowRoundTrips,
              ProcessorSeconds() - start);
  EXPECT_GT(driver.roundTrips, 0);
}

// The pages that only other offices show (kShownElsewhere), each driven
// on its office, as every page of the sweep above; the other pages of their
// sheets were driven there already.
class ApplySweepElsewhere : public ApplySweep {
 protected:
  void SweepThePagesShownHere() {
    const std::string office = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::set<std::string> only;
    for (const ShownElsewhere& e : kShownElsewhere)
      if (office == e.office) only.insert(e.page);
    for (const ShownElsewhere& e : kChangeableElsewhere)
      if (office == e.office) only.insert(e.page);
    ASSERT_FALSE(only.empty()) << office << " drives no page";
    const double start = ProcessorSeconds();
    ApplyEveryField driver([this] { return Items(); }, Couplings(), RowLists());
    driver.ShowOnlyThePageDriven();
    const Swept swept = SweepSheets(driver, only);
    for (const std::string& page : only) {
      EXPECT_TRUE(driver.driven.count(page)) << page << " (" << FindShownElsewhere(page)->why << ") is shown by no sheet of "
                                            << office;
      EXPECT_GT(driver.fieldsOf[page], 0) << page << " offers no field to change";
    }
    std::printf("apply sweep, %s: %d sheets, %d pages, %d fields: %d round trips, %d refused, %d without a value of "
                "their own, %d chosen from no choice, %d of three rows or more; %.1f s of processor time\n",
                office.c_str(), swept.sheets, swept.pages, driver.fields, driver.roundTrips, driver.refused,
                driver.unchanged, driver.fromNothing, driver.threeValued, ProcessorSeconds() - start);
    EXPECT_GT(driver.roundTrips, 0);
  }
};

// A row of a vendor's versions file: `groups` groups of `width` columns
// (the label first, then the name, values and file), version `version` of
// each.
std::string VersionRow(int groups, int width, int version) {
  std::string row;
  for (int g = 0; g < groups; ++g)
    for (int c = 0; c < width; ++c) {
      if (g || c) row += ';';
      row += c == 0 ? std::to_string(version) + "." + std::to_string(g) : "f" + std::to_string(version) + "/" + std::to_string(g) + ".bin";
    }
  return row + "\n";
}

// An IP phone of every vendor (the Ethernet card's vendor pages) and the
// second trunk number on IP (its proxy set). The vendor pages offer their
// versions once the versions list and each vendor's file are downloaded:
// a server serves two versions for every group.
TEST_F(ApplySweepElsewhere, AnIpPhoneOfEveryVendorAndAnIpTrunkNumber) {
  testsupport::FakeHttpServer server;
  server.Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
  const struct {
    const char* path;
    int width;
  } kFiles[] = {{"/v/lk/Linksys.csv", 2},        {"/v/gs/GS.csv", 2},           {"/v/th/ThomsonST2022.csv", 5},
                {"/v/th/ThomsonST2030.csv", 5}, {"/v/th/ThomsonST2030DSS.csv", 5}, {"/v/sn/snom.csv", 2},
                {"/v/ye/Yealink.csv", 3},       {"/v/po/Polycom.csv", 3},      {"/v/as/Aastra.csv", 2}};
  for (const auto& file : kFiles)
    server.Serve(file.path, "h\n" + VersionRow(16, file.width, 1) + VersionRow(16, file.width, 2));
  server.Serve("/v/ye/YealinkCust.csv", "h\nacme\nother\n");
  fake_.SetTextItem(0x273F, ID_SYSTEM, server.Location("v/"));  // the versions list
  fake_.SetTextItem(0x273A, ID_SYSTEM, "prov.example/");           // the phones' server
  for (const auto& item : PhonesOfEveryVendor())
    fake_.SetItem(item.token, item.id, testsupport::Bytes(item.value.begin(), item.value.end()));
  SeedIpTrunkNumberWithALine(fake_);
  ReadOffice();
  SweepThePagesShownHere();
}

// Off line at the highest profile: the System sheet's page of the system type.
TEST_F(ApplySweepElsewhere, OffLineAtTheHighestProfile) {
  theApp().ProfileLevel = 3;
  ReadOffice();
  ASSERT_TRUE(Command(kCmdDisconnect));
  ASSERT_FALSE(connection::IsConnected());
  SweepThePagesShownHere();
}

// An expansion unit: the System sheet's page of the unit's settings.
TEST_F(ApplySweepElsewhere, AnExpansionUnit) {
  fake_.SetTextItem(0x2710, ID_SYSTEM, "a");
  // Its number, and the master's address and port.
  fake_.SetTextItem(0x27E9, ID_SYSTEM, "2");
  fake_.SetTextItem(0x27E7, ID_SYSTEM, "c0a80009");
  fake_.SetTextItem(0x27E8, ID_SYSTEM, "13c4");
  fake_.SetEquipment({{10, 0, 0, 0, 0}, {3, 2, 1, 1, 1}});  // the office's card kept
  ReadOffice();
  SweepThePagesShownHere();
}

// The radio groups whose values are bits of one word: each value chosen
// from a word holding every bit of the choice and from one holding none
// (the other bits as stored); opened again, the page shows the value chosen.
TEST_F(ApplySweep, EveryBitChoiceFromAFullAndAnEmptyWord) {
  ReadOffice();
  struct Choice {
    const char* page;
    std::uint16_t token;
    std::uint32_t mask;
    std::uint32_t keep;  // bits the page needs to offer the choice
    std::vector<std::pair<int, std::uint32_t>> values;  // radio, its bits
  };
  const std::vector<Choice> choices = {
      {"CDocPrint", 0x270A, 0x4800, 0x0400,
       {{CDocPrint::IDC_PC, 0x0800}, {CDocPrint::IDC_TCP, 0x4000}, {CDocPrint::IDC_NONE, 0}}},
      {"CDocAdd", 0x270A, 0x0001, 0, {{CDocAdd::IDC_SECONDS, 0x0001}, {CDocAdd::IDC_CHARGE, 0}}},
  };
  constexpr unsigned kChargesLeaf = 2;
  for (const Choice& choice : choices)
    for (const auto& value : choice.values)
      for (const bool full : {true, false}) {
        const int radio = value.first;
        const std::uint32_t bits = value.second;
        SCOPED_TRACE(std::string(choice.page) + " radio " + std::to_string(radio) + (full ? " from all bits" : " from none"));
        const std::uint32_t word = 0x200014 | choice.keep | (full ? choice.mask : 0);
        ASSERT_TRUE(SetNumberParam(choice.token, 0x0500, word));
        bool wasShown = false;  // a click on the value shown changes nothing
        for (const bool reopen : {false, true}) {
          bool shown = false;
          platform::Dialog::SetFallbackModalHook([&](platform::Dialog& d) {
            auto* sheet = dynamic_cast<platform::PropertySheet*>(&d);
            for (int i = 0; sheet && i < sheet->PageCount(); ++i) {
              if (testsupport::ClassName(*sheet->Page(i)) != choice.page || !sheet->SetActivePage(i)) continue;
              shown = true;
              if (reopen) {
                EXPECT_EQ(sheet->Page(i)->IsButtonChecked(radio), 1);
                sheet->PressButton(platform::IDCANCEL);
              } else {
                wasShown = sheet->Page(i)->IsButtonChecked(radio) == 1;
                sheet->Page(i)->PressButton(radio);
                sheet->PressButton(platform::IDOK);
              }
            }
            if (d.result() == 0) d.EndDialog(platform::IDCANCEL);
            return d.result();
          });
          OpenSystemLeaf(kChargesLeaf);
          platform::Dialog::SetFallbackModalHook({});
          Settle();
          EXPECT_TRUE(shown);
        }
        const auto stored = fake_.Item(choice.token, 0x0500);
        const std::uint32_t value = stored ? static_cast<std::uint32_t>(std::stoul(std::string(stored->begin(), stored->end() - 1), nullptr, 16)) : 0;
        EXPECT_EQ(value, wasShown ? word : (word & ~choice.mask) | bits);
      }
}

}  // namespace
}  // namespace linktest
