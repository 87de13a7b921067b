// Nothing reaches the PBX before OK: every command of every table's menus,
// every leaf of the tables opened from the tree alone (the System node, the
// IP client services) and every card, module and port of the equipment
// drawing, run on the office read from the fake PBX; then the same office
// off line at the highest profile, an expansion unit, and the dialogs "New
// extension" asks at Create. Each sheet's pages are shown untouched, then
// each field of a page changed in turn and the page left, every question
// answered Yes, and every button pressed, its questions answered No or
// Cancel; then Cancel: the PBX got no write and no delete, and the data
// memory is as before. The commands are found from the menus and the tree
// themselves: one without a case here fails. Each test fails for an editor
// the catalog says it opens and it did not.
#include <gtest/gtest.h>

#include <QMenu>
#include <map>
#include <set>

#include "EditorCatalog.h"
#include "NothingBeforeOkSweep.h"
#include "NothingBeforeOkSweepOffices.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/ui/Controls.h"
#include "rules/EquipmentLayout.h"
#include "shell/CommandIds.h"
#include "shell/MainMenus.h"
#include "shell/NexaloView.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakePbx.h"
#include "support/ScriptedPrompter.h"
#include "support/StoredItems.h"
#include "system/ui/ExpansionTable.h"

namespace linktest {
namespace {

namespace fakecode = testsupport::fakecode;

// The one page that writes as it opens, by class, with the item it writes
// and the reason.
struct WritesAsItOpens {
  const char* page;
  std::uint16_t token;
  const char* reason;
};
constexpr WritesAsItOpens kWritesAsItOpens[] = {
    {"CExtKeys", 0x011F, "the keys page stores the first key and key count of a phone that lacks them as it opens"},
};

// What a command of a table's menus does on the office.
constexpr const char* kActsAtOnce = "acts at once, with no editor (copy, paste, restore defaults)";
constexpr const char* kOffLineOnly = "greyed while connected: run off line";
struct MenuCase {
  int kind;
  unsigned command;
  const char* opens;  // the class of the dialog it opens; "" none (views, Show)
  const char* notRun = nullptr;
};
const std::vector<MenuCase>& MenuCases() {
  static const std::vector<MenuCase> cases = {
      {TK_EXTENSIONS, 32783, "CNewInt"},
      {TK_EXTENSIONS, 32784, ""},
      {TK_EXTENSIONS, 32785, ""},
      {TK_EXTENSIONS, 32787, "CCpChoo"},
      {TK_EXTENSIONS, 32788, "CCpChoo"},
      {TK_EXTENSIONS, 32790, ""},
      {TK_EXTENSIONS, 32855, ""},
      {TK_EXTENSIONS, 32871, ""},
      {TK_EXTENSIONS, 32859, ""},
      {TK_EXTENSIONS, 32786, ""},
      {TK_EXTENSIONS, 32789, ""},
      {TK_EXTENSIONS, 32857, ""},
      {TK_EXTENSIONS, 32879, ""},
      {TK_EXTENSIONS, 32791, "CDelete"},
      {TK_EXTENSIONS, 32792, "CModInt"},
      {TK_EXTENSIONS, 32793, "CRinumExt"},
      {TK_EXTENSIONS, 32794, "CRecordSheet"},
      {TK_EXTENSIONS, 32795, "CRecordSheet"},
      {TK_EXTENSIONS, 32797, "CRecordSheet"},
      {TK_EXTENSIONS, 32798, "CRecordSheet"},
      {TK_EXTENSIONS, 32800, "CRecordSheet"},
      {TK_EXTENSIONS, 32801, "CRecordSheet"},
      {TK_EXTENSIONS, 32802, "CRecordSheet"},
      {TK_EXTENSIONS, 32803, "CRecordSheet"},
      {TK_EXTENSIONS, 32854, "CRecordSheet"},
      {TK_EXTENSIONS, 32872, "CRecordSheet"},
      {TK_EXTENSIONS, 32858, "CRecordSheet"},
      {TK_EXTENSIONS, 32796, "CRecordSheet"},
      {TK_EXTENSIONS, 32799, "CRecordSheet"},
      {TK_EXTENSIONS, 32804, "CRecordSheet"},
      {TK_EXTENSIONS, 32856, "CRecordSheet"},
      {TK_EXTENSIONS, 32865, "CRecordSheet"},
      {TK_EXTENSIONS, 32848, "", kActsAtOnce},
      {TK_EXTENSIONS, 32849, "", kActsAtOnce},
      {TK_EXTENSIONS, 32850, "", kActsAtOnce},
      {TK_EXTENSIONS, 32851, "", kActsAtOnce},
      {TK_GROUPS, 32783, "CNewGrp"},
      {TK_GROUPS, 32784, ""},
      {TK_GROUPS, 32805, ""},
      {TK_GROUPS, 32806, ""},
      {TK_GROUPS, 32790, ""},
      {TK_GROUPS, 32791, "CDelete"},
      {TK_GROUPS, 32792, "CModGrp"},
      {TK_GROUPS, 32794, "CRecordSheet"},
      {TK_GROUPS, 32807, "CRecordSheet"},
      {TK_GROUPS, 32808, "CRecordSheet"},
      {TK_GROUPS, 32802, "CRecordSheet"},
      {TK_GROUPS, 32803, "CRecordSheet"},
      {TK_TRUNK_LINES, 32783, "CNewTkL"},
      {TK_TRUNK_LINES, 32852, ""},
      {TK_TRUNK_LINES, 32791, "CDelete"},
      {TK_TRUNK_LINES, 32792, "CModTkL"},
      {TK_TRUNK_LINES, 32794, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32783, "CNewTkN"},
      {TK_TRUNK_NUMBERS, 32813, ""},
      {TK_TRUNK_NUMBERS, 32784, ""},
      {TK_TRUNK_NUMBERS, 32814, ""},
      {TK_TRUNK_NUMBERS, 32816, "CCpChoo"},
      {TK_TRUNK_NUMBERS, 32873, ""},
      {TK_TRUNK_NUMBERS, 32815, "CCpChoo"},
      {TK_TRUNK_NUMBERS, 32874, "CCpChoo"},
      {TK_TRUNK_NUMBERS, 32875, "CCpChoo"},
      {TK_TRUNK_NUMBERS, 32791, "CDelete"},
      {TK_TRUNK_NUMBERS, 32792, "CModTkN"},
      {TK_TRUNK_NUMBERS, 32817, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32794, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32819, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32820, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32818, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32843, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32876, "CRecordSheet"},
      {TK_TRUNK_NUMBERS, 32846, "CRecordSheet"},
      {TK_ROUTES, 32783, "CNewRoute"},
      {TK_ROUTES, 32852, ""},
      {TK_ROUTES, 32791, "CDelete"},
      {TK_ROUTES, 32792, "CModRoute"},
      {TK_ROUTES, 32817, "CRouteTkL"},
      {TK_SYSTEM_TIMEOUTS, 32809, "", kActsAtOnce},
      {TK_SYSTEM_TIMEOUTS, 32852, ""},
      {TK_SYSTEM_TIMEOUTS, 32792, "CModTim"},
      {TK_SYSTEM_TIMEOUTS, 32810, "", kActsAtOnce},
      {TK_NUMBERING_PLAN, 32809, "", kActsAtOnce},
      {TK_NUMBERING_PLAN, 32793, "CRinumNpl"},
      {TK_NUMBERING_PLAN, 32852, ""},
      {TK_NUMBERING_PLAN, 32792, "CModNumP"},
      {TK_NUMBERING_PLAN, 32810, "", kActsAtOnce},
      {TK_COMPANIES, 32783, "CModComp"},
      {TK_COMPANIES, 32826, "CHolTab"},
      {TK_COMPANIES, 32852, ""},
      {TK_COMPANIES, 32791, "CDelete"},
      {TK_COMPANIES, 32792, "CModComp"},
      {TK_COMPANIES, 32877, "CMFList"},
      {TK_COMPANIES, 32878, "CRecordSheet"},
      {TK_PUBLIC_DIRECTORY, 32783, "CModDir"},
      {TK_PUBLIC_DIRECTORY, 32812, "CDirIdLen"},
      {TK_PUBLIC_DIRECTORY, 32852, ""},
      {TK_PUBLIC_DIRECTORY, 32791, "CDelete"},
      {TK_PUBLIC_DIRECTORY, 32792, "CModDir"},
      {TK_BARRING_TABLES, 32783, "CNewRestr"},
      {TK_BARRING_TABLES, 32852, ""},
      {TK_BARRING_TABLES, 32791, "CDelete"},
      {TK_BARRING_TABLES, 32792, "CRecordSheet"},
      {TK_DDI, 32783, "CNewDDI"},
      {TK_DDI, 32852, ""},
      {TK_DDI, 32791, "CDelete"},
      {TK_DDI, 32792, "CModDDITb"},
      {TK_DDI, 32824, "CDDITable"},
      {TK_LEAST_COST_ROUTING, 32783, "CNewCarr"},
      {TK_LEAST_COST_ROUTING, 32823, "CLcrPref"},
      {TK_LEAST_COST_ROUTING, 32852, ""},
      {TK_LEAST_COST_ROUTING, 32791, "CDelete"},
      {TK_LEAST_COST_ROUTING, 32792, "CNewCarr"},
      {TK_LEAST_COST_ROUTING, 32822, "CLcrTarif"},
      {TK_LEAST_COST_ROUTING, 32847, "CGratis"},
      {TK_VPN, 32783, "CModVPN"},
      {TK_VPN, 32852, ""},
      {TK_VPN, 32791, "CDelete"},
      {TK_VPN, 32792, "CModVPN"},
      {TK_INTERCALL, 32869, "CICTbEvt"},
      {TK_INTERCALL, 32870, "CRecordSheet"},
      {TK_EXPANSIONS, 32783, "CNewExp", kOffLineOnly},
      {TK_EXPANSIONS, 32852, ""},
      {TK_EXPANSIONS, 32791, "CDelete"},
      {TK_WEB_RELAY, 32783, "CNewRelay"},
      {TK_WEB_RELAY, 32824, "CRelayTab"},
      {TK_WEB_RELAY, 32852, ""},
      {TK_WEB_RELAY, 32791, "CDelete"},
      {TK_WEB_RELAY, 32792, "CNewRelay"},
  };
  return cases;
}

// The commands of a popup menu and its submenus, in menu order.
void CollectCommands(const QMenu* menu, std::vector<unsigned>& commands) {
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (action->menu()) CollectCommands(action->menu(), commands);
    if (action->isSeparator()) continue;
    const unsigned command = action->property("command").toUInt();
    if (command && std::find(commands.begin(), commands.end(), command) == commands.end()) commands.push_back(command);
  }
}

class NothingBeforeOkSweep : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    SeedDdiTable(fake_);
    SeedRelay(fake_);
    // Gateways on both networks, a second group, and a second trunk number,
    // on IP.
    fake_.SetTextItem(0x330B, 0x0000, "c0a80001");
    fake_.SetTextItem(0x27E2, 0x0500, "c0a80501");
    fake_.SetTextItem(0x27E4, 0x0500, "c0a80502");
    fake_.SetTextItem(0x2401, 0x2001, "691");
    fake_.SetTextItem(0x2402, 0x2001, "Sales");
    fake_.SetTextItem(0x2404, 0x2001,
                      "8001\x7f"
                      "8002");
    fake_.SetTextItem(0x2102, 0x0210, "7210");
    SeedIpTrunkNumberWithALine(fake_);
    // Two trunk lines and a route over them, a barring table, a second
    // company, a network node and an expansion cabinet.
    SeedTrunksCompanyAndNode(fake_);
    // A system timeout and a service away from their defaults, which the
    // leaves' Restore puts back.
    fake_.SetTextItem(0x2601, 0x0001, "3e8");
    fake_.SetTextItem(0x2501, 0x13, "79");
    // The reception diverts to a list of numbers, which a button beside it
    // edits.
    fake_.SetTextItem(0x0409, office::kReception, "0612345678");
    for (const auto& item : PhonesOfEveryVendor())
      fake_.SetItem(item.token, item.id, testsupport::Bytes(item.value.begin(), item.value.end()));
    // The carrier's second and third plug-ins: ISDN (its T0 ports) and CO
    // lines.
    for (const auto& item : CarrierWithIsdnAndCo())
      fake_.SetItem(item.token, item.id, testsupport::Bytes(item.value.begin(), item.value.end()));
    fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, kCarrierWithIsdnAndCo});
    // Intercall, with the desk on a channel.
    theApp().IntercallEnabled = 1;
    fake_.SetTextItem(0x0432, office::kDesk, "5");
    fake_.SetTextItem(0x6001, 0x84, "Speech");
    fake_.SetItem(0x6012, 1, testsupport::bytes::Fields({"5", "84", "8000"}));
    MakeMainWindow();
  }
  // Reads the office as seeded (each test may seed more first); every
  // question of the fields is answered Yes.
  void ReadOffice() {
    ConnectAndRead();
    Prompts().AnswerEvery(platform::IDYES, "");
  }
  void TearDown() override {
    std::string classes;
    std::set<std::string> all = opened_;
    all.insert(pageClasses_.begin(), pageClasses_.end());
    for (const std::string& c : all) classes += " " + c;
    std::printf("swept %zu sheets (%d pages) and %zu dialogs; opened:%s\n", sheets_.size(), pages_, dialogs_.size(),
                classes.c_str());
    // A dialog or page the catalog lacks is an editor the other sweeps do
    // not know of yet.
    for (const std::string& c : all) EXPECT_TRUE(InEditorCatalog(c)) << c << " is missing from the editor catalog";
    // And the walk reached every editor the catalog says it opens.
    for (const std::string& c : EditorsOpenedBy(walk_))
      EXPECT_TRUE(all.count(c)) << c << " was not opened, and the catalog has it opened here";
    LinkFixture::TearDown();
  }

  // No write and no delete reached the PBX, and the data memory is as
  // before, but for the item a page writes as it opens.
  void ExpectNothingWritten(const testsupport::ConfigItemMap& before, const std::vector<std::uint16_t>& exempt) {
    auto isExempt = [&](std::uint16_t token) { return std::find(exempt.begin(), exempt.end(), token) != exempt.end(); };
    for (const auto& request : fake_.Requests())
      if ((request.code == fakecode::kWriteItem || request.code == fakecode::kDeleteItem) && !isExempt(request.arg2))
        ADD_FAILURE() << (request.code == fakecode::kWriteItem ? "write " : "delete ") << std::hex << request.arg2
                      << " " << request.arg1;
    auto kept = [&](testsupport::ConfigItemMap items) {
      std::erase_if(items, [&](const auto& item) { return isExempt(static_cast<std::uint16_t>(item.first >> 16)); });
      return items;
    };
    EXPECT_EQ(kept(testsupport::DataMemItems()), kept(before));
  }

  // A command that acts at once opens no window; its question answered No,
  // it leaves the office as it is for the commands after it. What it does is
  // its own tests' (copy, paste and the defaults act at once by design).
  void ExpectNoWindow(const std::string& what, const std::function<void()>& run) {
    SCOPED_TRACE(what + " acts at once");
    testsupport::ScriptedPrompter no;
    no.AnswerEvery(platform::IDNO, "");
    CancelAfterEveryField driver(-1);
    run();
    Settle();
    EXPECT_EQ(driver.Opened(), std::vector<std::string>{});
  }

  // Opens once, every dialog driven, the fields of page `changedPage`
  // changed (-1: none); returns the driver's findings.
  struct Opening {
    std::vector<std::string> opened, pages;
    int pageCount = 0;
  };
  Opening OpenOnce(const std::string& what, const std::function<void()>& open, int changedPage) {
    SCOPED_TRACE(what + (changedPage < 0 ? " untouched" : " fields of page " + std::to_string(changedPage)));
    fake_.ClearRequests();
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    CancelAfterEveryField driver(changedPage);
    open();
    Settle();
    std::vector<std::uint16_t> exempt;
    for (const std::string& page : driver.Pages())
      for (const WritesAsItOpens& w : kWritesAsItOpens)
        if (page.rfind(std::string(w.page) + "/", 0) == 0) exempt.push_back(w.token);
    ExpectNothingWritten(before, exempt);
    opened_.insert(driver.Opened().begin(), driver.Opened().end());
    for (const std::string& page : driver.Pages()) pageClasses_.insert(page.substr(0, page.find('/')));
    return {driver.Opened(), driver.Pages(), driver.PageCount()};
  }
  // Opens the editor untouched, then once per page with that page's fields
  // changed (a sheet with the same pages as one swept before only untouched);
  // returns the class of the first dialog opened, "" for none.
  std::string Sweep(const std::string& what, const std::function<void()>& open) {
    const Opening first = OpenOnce(what, open, -1);
    if (first.opened.empty()) return "";
    if (first.pageCount > 0) {
      std::string signature;
      for (const std::string& page : std::set<std::string>(first.pages.begin(), first.pages.end()))
        signature += page + ";";
      if (sheets_.insert(signature).second) {
        pages_ += first.pageCount;
        for (int page = 0; page < first.pageCount; ++page) OpenOnce(what, open, page);
      }
    } else {
      // Every command that opens a dialog has it changed: the same class
      // opens in another mode (Add, Modify) or on other records.
      dialogs_.insert(first.opened.front());
      OpenOnce(what, open, 0);
    }
    return first.opened.front();
  }

  // Every command of every table's menus.
  void SweepTableMenus() {
    for (int kind = 0; kind < kTableKindCount; ++kind) {
      CTableModule* module = HostedModule(kind);
      if (!module) continue;
      const auto& leaves = TheTree()->Root(kind).leaves;
      std::vector<unsigned> rootCommands, leafCommands;
      CollectCommands(module->rootMenu, rootCommands);
      CollectCommands(module->leafMenu, leafCommands);
      for (const bool onLeaf : {false, true}) {
        for (unsigned command : onLeaf ? leafCommands : rootCommands) {
          const std::string what = std::to_string(kind) + (onLeaf ? " leaf " : " root ") + std::to_string(command);
          SCOPED_TRACE(what);
          if (!onLeaf && std::find(leafCommands.begin(), leafCommands.end(), command) != leafCommands.end()) continue;
          const auto c = std::find_if(MenuCases().begin(), MenuCases().end(),
                                      [&](const MenuCase& m) { return m.kind == kind && m.command == command; });
          if (c == MenuCases().end()) {
            ADD_FAILURE() << "command " << command << " of table " << kind << " has no case";
            continue;
          }
          // The first record for which the command is offered; a command of
          // both menus may be offered with none selected.
          bool offered = false;
          for (std::size_t leaf = 0; onLeaf && leaf < leaves.size() && !offered; ++leaf) {
            Select(kind, {leaves[leaf]->key});
            offered = module->IsMenuCommandEnabled(command);
          }
          if (!offered) {
            Select(kind, {});
            offered = module->IsMenuCommandEnabled(command);
          }
          // A case named and not run holds what it says, every time.
          if (c->notRun == kOffLineOnly && connection::IsConnected()) {
            EXPECT_FALSE(offered) << "named greyed while connected, and offered";
            continue;
          }
          if (!offered) {
            ADD_FAILURE() << "greyed for every record of the office";
            continue;
          }
          if (c->notRun == kActsAtOnce) {
            ExpectNoWindow(what, [&] { TheTree()->OnCommand(command, 0); });
            continue;
          }
          EXPECT_EQ(Sweep(what, [&] { TheTree()->OnCommand(command, 0); }), c->opens);
        }
      }
    }
  }

  // The leaves of the tables that open their editor from the tree alone;
  // returns how many opened one.
  int SweepTreeLeaves() {
    int opened = 0;
    for (int kind = 0; kind < kTableKindCount; ++kind) {
      CTableModule* module = HostedModule(kind);
      std::vector<unsigned> leafCommands;
      if (module) CollectCommands(module->leafMenu, leafCommands);
      if (!module || !leafCommands.empty()) continue;
      for (std::size_t leaf = 0; leaf < TheTree()->Root(kind).leaves.size(); ++leaf) {
        const std::string what = std::to_string(kind) + " leaf " + std::to_string(leaf);
        SCOPED_TRACE(what);
        const std::string dialog = Sweep(what, [&] { TheTree()->OpenItem(kind, static_cast<int>(leaf)); });
        EXPECT_NE(dialog, "");
        opened += !dialog.empty();
      }
    }
    return opened;
  }

  // Every card, module and port of the equipment drawing; returns the
  // classes of the dialogs that opened.
  std::multiset<std::string> SweepDrawing() {
    CNexaloView& view = *CNexaloView::Instance();
    const EquipmentLayout layout = view.CurrentLayout();
    auto centre = [&](const EquipRect& r) {
      return view.LayoutToViewport((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    std::multiset<std::string> opened;
    for (const CardSlotLayout& card : layout.cards) {
      std::vector<std::pair<std::string, EquipRect>> spots{{"card", card.card}};
      for (std::size_t m = 0; m < card.subSlot.size(); ++m)
        spots.push_back({"module " + std::to_string(m), card.subSlot[m]});
      for (std::size_t p = 0; p < card.port.size(); ++p) spots.push_back({"port " + std::to_string(p), card.port[p]});
      for (const auto& spot : spots) {
        if (spot.second.IsEmpty()) continue;
        const EquipRect rect = spot.second;
        const std::string what = "card " + std::to_string(card.position) + " " + spot.first;
        const std::string dialog = Sweep(what, [&] { view.OnClickAt(false, centre(rect)); });
        if (!dialog.empty()) opened.insert(dialog);
      }
    }
    return opened;
  }

  EditorWalk walk_ = EditorWalk::TableMenus;  // set by each test
  std::set<std::string> sheets_, dialogs_, opened_, pageClasses_;
  int pages_ = 0;
};

TEST_F(NothingBeforeOkSweep, EveryCommandOfEveryTableMenu) {
  walk_ = EditorWalk::TableMenus;
  ReadOffice();
  SweepTableMenus();
}

// The main menu's commands: those that open a dialog are swept, the others
// are named with what they are.
TEST_F(NothingBeforeOkSweep, EveryDialogOfTheMainMenu) {
  walk_ = EditorWalk::MainMenu;
  ReadOffice();
  constexpr const char* kFile = "file, print and program commands";
  constexpr const char* kLink = "the link's commands (connect, read, save on the PBX, reset)";
  constexpr const char* kView = "view commands";
  constexpr const char* kCheck = "the consistency check, whose questions are its own writes";
  const std::map<unsigned, std::pair<const char*, const char*>> cases = {
      {32866, {"CLanguage", nullptr}},
      {57607, {"", kFile}},
      {57609, {"", kFile}},
      {57606, {"", kFile}},
      {32776, {"", kFile}},
      {32777, {"", kFile}},
      {32778, {"", kFile}},
      {57665, {"", kFile}},
      {32772, {"", kLink}},
      {32773, {"", kLink}},
      {32853, {"", kLink}},
      {32774, {"", kLink}},
      {32775, {"", kLink}},
      {32779, {"CUserProf", nullptr}},
      {32780, {"", kCheck}},
      {32781, {"store::CResetTab", nullptr}},
      {32782, {"store::CDateTime", nullptr}},
      {59392, {"", kView}},
      {59393, {"", kView}},
      {32868, {"", kView}},
      {32829, {"", kView}},
      {32831, {"", kView}},
      {32838, {"", kView}},
      {32861, {"CSelPrnDt", nullptr}},
      {57664, {"", "shows the program's version"}},
  };
  for (const MenuPopupDef& popup : MainMenuDefs())
    for (const MenuItemDef& item : popup.items) {
      if (!item.commandId) continue;
      SCOPED_TRACE(item.english);
      const auto c = cases.find(item.commandId);
      if (c == cases.end()) {
        ADD_FAILURE() << "main menu command " << item.commandId << " has no case";
        continue;
      }
      if (c->second.second) continue;
      EXPECT_EQ(Sweep(item.english, [&] { EXPECT_TRUE(Command(item.commandId)); }), c->second.first);
    }
}

// The tables whose leaves open their editor from the tree alone.
TEST_F(NothingBeforeOkSweep, EveryLeafOpenedFromTheTree) {
  walk_ = EditorWalk::TreeLeaves;
  ReadOffice();
  EXPECT_EQ(SweepTreeLeaves(), 11);  // the System node's 8 leaves and the 3 IP client services
}

TEST_F(NothingBeforeOkSweep, EveryCardModuleAndPortOfTheDrawing) {
  walk_ = EditorWalk::Drawing;
  ReadOffice();
  const std::multiset<std::string> opened = SweepDrawing();
  // The CPU card's modules (a plug-in, the voice mail, the Ethernet card), the
  // carrier's plug-ins and its analogue, ISDN and CO ports, and the empty
  // positions.
  for (const char* dialog : {"CConfPlug", "CVMConfig", "CRecordSheet", "CConfBCA", "CConfT0", "CConfCO", "CConfCard"})
    EXPECT_GT(opened.count(dialog), 0u) << dialog;
}

// Off line and at the highest profile: the System sheet's page of the system
// type, the IP client service of the highest profile, and the expansions'
// Add, which only an office off line offers.
TEST_F(NothingBeforeOkSweep, OffLineAtTheHighestProfile) {
  walk_ = EditorWalk::OffLineHighestProfile;
  theApp().ProfileLevel = 3;
  ReadOffice();
  ASSERT_TRUE(Command(kCmdDisconnect));
  ASSERT_FALSE(connection::IsConnected());
  EXPECT_EQ(SweepTreeLeaves(), 12);
  Select(TK_EXPANSIONS, {});
  ASSERT_TRUE(HostedModule(TK_EXPANSIONS)->IsMenuCommandEnabled(kCmdExpansionAdd));
  EXPECT_EQ(Sweep("the expansions' Add", [&] { TheTree()->OnCommand(kCmdExpansionAdd, 0); }), "CNewExp");
}

// An expansion unit (system types 10 to 12): the System sheet's page of the
// unit's settings.
TEST_F(NothingBeforeOkSweep, AnExpansionUnit) {
  walk_ = EditorWalk::ExpansionUnit;
  fake_.SetTextItem(0x2710, ID_SYSTEM, "a");
  fake_.SetEquipment({{10, 0, 0, 0, 0}, kCarrierWithIsdnAndCo});
  ReadOffice();
  SweepTreeLeaves();
}

// The dialogs "New extension" asks when Create is pressed, before it writes
// anything: the count of a run on a VPN node's port, the range of
// pre-registered phones. Each is driven as every dialog of the walk and
// cancelled; the creation then writes nothing.
TEST_F(NothingBeforeOkSweep, EveryDialogACreationAsksAtCreate) {
  walk_ = EditorWalk::AskedAtCreate;
  fake_.SetTextItem(0x2719, ID_SYSTEM, "1001");  // the own node is node 1, beside the network node 5
  ReadOffice();
  auto choose = [](platform::Dialog& d, int id, const std::string& text) {
    auto* combo = d.ControlAs<platform::ComboBox>(id);
    const int row = combo->findText(QString::fromStdString(text));
    ASSERT_GE(row, 0) << text;
    combo->setCurrentIndex(row);
    emit combo->activated(row);
  };
  const struct {
    const char* asked;
    std::function<void(platform::Dialog&)> fill;
  } cases[] = {
      {"CNumVPN", [&](platform::Dialog& d) { choose(d, CNewInt::kPortCombo, "VPN"); }},
      {"CTelIpPre", [&](platform::Dialog& d) { d.PressButton(CNewInt::kPreRegisteredCheck); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
      c.fill(d);
      d.PressButton(platform::IDOK);
      d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    // The asked dialog is the first the walk's driver gets: its fields
    // changed, its buttons pressed, cancelled.
    const Opening asked = OpenOnce(
        std::string("New extension asking ") + c.asked,
        [&] {
          Select(TK_EXTENSIONS, {});
          TheTree()->OnCommand(kCmdExtAdd, 0);
        },
        0);
    platform::Dialog::SetModalHook<CNewInt>({});
    EXPECT_EQ(asked.opened, std::vector<std::string>{c.asked});
  }
}

}  // namespace
}  // namespace linktest
