// Every creation, and every Modify that can change an id, number or name,
// against a PBX whose other users make a record meanwhile: at the id the
// dialog proposed, with the number the user typed or with the name typed
// where a used name is refused. The PBX announces it at each moment the
// creation can be overtaken: while the dialog stands open, while each of its
// questions waits, and after the last answer, before the first write. Create
// (or OK) then refuses with the id's, number's or name's message, writes
// nothing, and stays open with what was typed; the PBX and the data memory
// keep the record the PBX made. A record that raises a question of its own
// (another empty trunk number) is asked about before any write, and the
// user who declines finds nothing written. It announces it too while each write of
// the creation waits, its later writes included: the record stays as the
// PBX made it, and at the creation's key nothing of the creation is left
// beside it (its later writes stop and what it wrote is taken back). A first
// run of each dialog, with nothing announced, counts its questions and its
// writes (and creates).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <algorithm>
#include <set>
#include <utility>

#include "CreationCases.h"
#include "PlugInPlacement.h"
#include "EditorCatalog.h"
#include "support/TreeDriving.h"
#include "connection/LinkState.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModPref.h"
#include "ddi_lcr/ui/NewDDI.h"
#include "ddi_lcr/ui/NewCarr.h"
#include "ddi_lcr/ui/NewICE.h"
#include "extensions/ui/NewPBox.h"
#include "extensions/ui/Telbox.h"
#include "groups/ui/HolTab.h"
#include "groups/ui/NewHol.h"
#include "platform/ui/DayMonthPicker.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TrunkLineCommands.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "groups/ui/CompanyCommands.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewACD.h"
#include "extensions/ui/NewInt.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/NumVPN.h"
#include "ip/ui/TelIpPre.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/NewICD.h"
#include "groups/ui/ModGrp.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/NewGrp.h"
#include "image/ConfigImage.h"
#include "rules/WorkingModeRules.h"
#include "ip/ui/ModVPN.h"
#include "ip/ui/NewRelay.h"
#include "platform/ui/IpAddressCtrl.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/NewExp.h"
#include "trunks/ui/BarringCommands.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/NewRestr.h"
#include "trunks/ui/NewTkN.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "extensions/ExtensionNumbers.h"
#include "rules/PlugInPorts.h"
#include "support/ConfigGenerator.h"
#include "system/PortInfo.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TrunkNumberTable.h"
#include <cstdio>

namespace linktest::creation_sweep {
namespace {

using creations::AddInList;
using creations::ChooseFirstRow;
using creations::Creator;
using creations::IdFrom;
using creations::Made;
using creations::NewIn;
using pbx_text::Shown;

constexpr unsigned kChargesLeaf = 2;  // the System node's charges sheet
constexpr const char* kIdUsed = "Id already used!";
constexpr const char* kNumberUsed = "Number already used!";
constexpr const char* kUsed = "already used!";  // a name's or a number's, after its label

// Answers the questions of a creation as a user who goes on (Yes, OK), tells
// apart the boxes that only tell, counts the questions asked before the
// creation's first write, and lets the PBX announce while question k waits
// or right after its answer.
class MomentPrompter : public platform::Prompter {
 public:
  explicit MomentPrompter(const testsupport::FakePbx& fake)
      : fake_(fake), previous_(platform::CurrentPrompter()), first_(fake.RequestCount()) {
    platform::SetPrompter(this);
  }
  ~MomentPrompter() override { platform::SetPrompter(previous_); }
  MomentPrompter(const MomentPrompter&) = delete;
  MomentPrompter& operator=(const MomentPrompter&) = delete;

  int Show(const std::string& text, const std::string&, unsigned style) override {
    const unsigned buttons = style & platform::kButtonMask;
    if (buttons == platform::MB_OK) {
      told.push_back(text);
      return platform::IDOK;
    }
    if (buttons == platform::MB_RETRYCANCEL) {
      ADD_FAILURE() << "a write was refused: " << text;
      return platform::IDCANCEL;
    }
    const int answer = buttons == platform::MB_OKCANCEL ? platform::IDOK : platform::IDYES;
    if (Written()) return answer;  // a question after the first write
    if (decline && text.find(decline) != std::string::npos) {
      declined.push_back(text);
      return buttons == platform::MB_OKCANCEL ? platform::IDCANCEL : platform::IDNO;
    }
    ++questions;
    if (questions == announceWhile && announce) announce();
    if (questions == announceAfter && announce) announce();
    return answer;
  }

  // Writes and deletes the PBX received since this prompter came.
  // The writes and deletes the PBX received since the prompter was made.
  std::size_t Written() const {
    std::size_t n = 0;
    for (const auto& r : fake_.RequestsSince(first_))
      if (r.code == testsupport::fakecode::kWriteItem || r.code == testsupport::fakecode::kDeleteItem) ++n;
    return n;
  }
  bool Told(const std::string& part) const {
    for (const std::string& t : told)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  int questions = 0;
  int announceWhile = 0;  // the question during which the PBX announces
  int announceAfter = 0;  // the question after whose answer it announces
  std::function<void()> announce;
  std::vector<std::string> told;
  const char* decline = nullptr;  // a question (part of its text) the user answers No
  std::vector<std::string> declined;

 private:
  const testsupport::FakePbx& fake_;
  platform::Prompter* previous_;
  std::size_t first_;  // the PBX's requests before the prompter was made
};

// What the PBX makes meanwhile: a record at the proposed id, one with the
// number typed, one with the name typed. `run` numbers the dialog's openings,
// so that each opening types a number or name of its own and the PBX makes
// each record at a key of its own.
struct Taken {
  const char* what;
  std::function<Made(platform::Dialog&, int run)> made;
  // What the user is told; none: no field shows the key, which the creation
  // takes free when it decides, so it creates at the next free one.
  const char* refusal;
  bool proposal = false;  // the key was the dialog's proposal: it proposes another
  bool atKey = false;     // the record is at the creation's key (a proposed key is too)
  // A question the record the PBX made raises before the first write, which
  // the user answers No: the creation writes nothing and stays open.
  const char* declined = nullptr;
};

struct SweepCase {
  const char* editor;  // the dialog's class
  const char* name;
  std::function<void(testsupport::FakePbx&)> seed;
  Creator open;
  std::function<void(platform::Dialog&, int run)> type;
  std::vector<int> typed;  // the fields the user typed, kept after a refusal
  std::vector<Taken> taken;
  int proposalField = 0;  // the field (or label) showing the proposed key
  // A record the PBX makes before each opening, which the number typed then
  // is checked against (a group whose number begins with it, for the
  // numbering warning).
  std::function<Made(int run)> before = {};
  // What the user does with the record the PBX made after a run during the
  // writes: erases it where the table holds few, so that every write has
  // its run.
  std::function<void(const Made&)> erase = {};
  // The dialogs the case drives beside its editor, which only the editor
  // opens (so the case covers them too).
  std::vector<std::string> drives = {};
};

// Opens as `open` does, with the dialog of class S that the editor opens on
// the way answered by `answer`.
template <class S>
Creator Answering(Creator open, std::function<int(S&)> answer) {
  return [open, answer](const std::function<void(platform::Dialog&)>& act) {
    platform::Dialog::SetModalHook<S>(answer);
    open(act);
  };
}

std::function<void()> MenuCommand(int kind, unsigned command) {
  return [kind, command] { ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), kind, command)); };
}

std::string Run(const char* text, int run) { return text + std::to_string(run); }

// The list's Modify on the row of the key `row` gives when the list opens.
template <class D>
Creator ModifyAt(pbx_text::ListOpener openList, std::function<std::int64_t()> row) {
  return NewIn<D>([openList, row] {
    openList([row](platform::Dialog& list, platform::ReportList* rows) {
      rows->SelectRowsWithData({row()});
      list.PressButton(CRecordListBody::kModifyButton);
    });
  });
}

// The list's Modify on the row of that key.
template <class D>
Creator ModifyIn(pbx_text::ListOpener openList, std::int64_t row) {
  return ModifyAt<D>(std::move(openList), [row] { return row; });
}

// A renumbering moves its record: the first run (which counts the questions)
// gives it the number `moved`, and the runs after it, all refused, open it
// there.
std::uint16_t Renumbered(bool movedIsStored, std::uint16_t moved, std::uint16_t seeded) {
  return movedIsStored ? moved : seeded;
}

// The Intercall event and the web relay the renumbering cases move, and the
// carrier and dialling code the rename cases rename.
constexpr std::uint16_t kSeededEvent = 0x85;
constexpr std::uint16_t kMovedEvent = 150;
constexpr std::uint16_t kSeededRelay = 0x1400 | 40;
constexpr std::uint16_t kMovedRelay = 0x1400 | 50;
constexpr std::uint16_t kSeededCarrier = 0x0B05;
constexpr std::uint16_t kSeededDialCode = 0x0A10;

pbx_text::ListOpener CompanyModes() {
  return pbx_text::ListDialog<CMFList>([] {
    Select(TK_COMPANIES, {0});
    TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
  });
}

// The number the working-mode dialog shows in its label.
std::uint16_t ModeNumber(platform::Dialog& d) {
  const std::string number = d.GetItemText(CModMode::kNumberLabel);
  return static_cast<std::uint16_t>(std::stoi(number.substr(number.rfind(' ') + 1)));
}

const std::vector<SweepCase>& SweepCases() {
  static const std::vector<SweepCase> cases = {
      {"CNewDDI", "New DDI table", {}, NewIn<CNewDDI>(MenuCommand(TK_DDI, kCmdDdiAdd)),
       [](platform::Dialog& d, int) {
         d.SetItemText(CNewDDI::kNameEdit, "Mine");
         d.SetItemText(CNewDDI::kSuffixEdit, "5");
       },
       {CNewDDI::kNameEdit, CNewDDI::kSuffixEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x3500, IdFrom(d, CNewDDI::kIdEdit, 0x0E00), "Theirs|"}; },
         kIdUsed, true}},
       CNewDDI::kIdEdit},
      {"CModDDIE", "New DDI table entry", SeedDdiTable,
       AddInList<CModDDIE>(pbx_text::ListDialog<CDDITable>(OpenDdiEntries)),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CModDDIE::kIncomingEdit, std::to_string(40 + run));
         ChooseFirstRow(d, CModDDIE::kDestCombo);
       },
       {CModDDIE::kIncomingEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int run) {
           const auto n = static_cast<std::uint16_t>(std::stoi(d.GetItemText(CModDDIE::kIdEdit)));
           const std::string suffix = std::to_string(60 + run);
           return Made{static_cast<std::uint16_t>(0x3600 | n), kSeededDdiTable,
                       suffix + "|8001|Theirs|" + suffix + "|0|0|0|"};
         },
         kIdUsed, true},
        {"the incoming suffix",
         [](platform::Dialog& d, int run) {
           const std::string suffix = d.GetItemText(CModDDIE::kIncomingEdit);
           return Made{static_cast<std::uint16_t>(0x3680 + run), kSeededDdiTable,
                       suffix + "|8001|Theirs|" + suffix + "|0|0|0|"};
         },
         kNumberUsed}},
       CModDDIE::kIdEdit},
      {"CNewICE", "New Intercall event", creations::SeedIntercallEvent,
       AddInList<CNewICE>(creations::IntercallEvents()),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewICE::kIdEdit, std::to_string(200 + run));
         d.SetItemText(CNewICE::kDescriptionEdit, "Alarm");
       },
       {CNewICE::kIdEdit, CNewICE::kDescriptionEdit},
       {{"the id typed",
         [](platform::Dialog& d, int) {
           return Made{0x6001, static_cast<std::uint16_t>(std::stoi(d.GetItemText(CNewICE::kIdEdit))), "Fire|"};
         },
         kIdUsed}}},
      {"CModAdAux", "New auxiliary charge service", {},
       AddInList<CModAdAux>(pbx_text::ListPage<CAddAuxil>([] { OpenSystemLeaf(kChargesLeaf); })),
       [](platform::Dialog& d, int) { d.SetItemText(CModAdAux::kNameEdit, "Bar"); },
       {CModAdAux::kNameEdit},
       {{"the proposed code",
         [](platform::Dialog& d, int) { return Made{0x2E01, IdFrom(d, CModAdAux::kCodeEdit, 0x100), "|Wifi|"}; },
         kIdUsed, true}},
       CModAdAux::kCodeEdit},
      {"CModVPN", "New VPN node", [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2301, 0x0301, ""); },
       NewIn<CModVPN>(MenuCommand(TK_VPN, ID_ADD)),
       [](platform::Dialog& d, int) {
         d.SetItemText(CModVPN::kNameEdit, "Torino");
         d.SetItemText(CModVPN::kPhoneEdit, "011");
       },
       {CModVPN::kNameEdit, CModVPN::kPhoneEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x3903, IdFrom(d, CModVPN::kIdEdit, 0x1000), "Napoli|"}; },
         kIdUsed, true}},
       CModVPN::kIdEdit},
      {"CNewRelay", "New web relay", {}, NewIn<CNewRelay>(MenuCommand(TK_WEB_RELAY, ID_ADD)),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewRelay::kNameEdit, "Gate");
         d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000010u + static_cast<unsigned>(run));
         d.SetItemText(CNewRelay::kPortEdit, "80");
       },
       {CNewRelay::kNameEdit, CNewRelay::kPortEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x3D02, IdFrom(d, CNewRelay::kIdEdit, 0x1400), "Door|"}; },
         kIdUsed, true}},
       CNewRelay::kIdEdit},
      {"CModMode", "New working mode", {},
       AddInList<CModMode>(CompanyModes()),
       [](platform::Dialog& d, int run) { d.SetItemText(CModMode::kNameEdit, Run("Late", run)); },
       {CModMode::kNameEdit},
       {{"the proposed number",
         [](platform::Dialog& d, int) {
           return Made{static_cast<std::uint16_t>(0x27A0 | ModeNumber(d)), 0x0500, "Theirs|"};
         },
         kIdUsed, true},
        {"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{static_cast<std::uint16_t>(0x27A0 | (15 - run)), 0x0500, d.GetItemText(CModMode::kNameEdit) + "|"};
         },
         kUsed}},
       CModMode::kNumberLabel},
      {"CModMode", "Modify working mode", {}, ModifyIn<CModMode>(CompanyModes(), 1),
       [](platform::Dialog& d, int run) { d.SetItemText(CModMode::kNameEdit, Run("Eve", run)); },
       {CModMode::kNameEdit},
       {{"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{static_cast<std::uint16_t>(0x27A0 | (11 - run)), 0x0500, d.GetItemText(CModMode::kNameEdit) + "|"};
         },
         kUsed}}},
      {"CModDDIE", "Modify DDI table entry", SeedDdiTable,
       ModifyIn<CModDDIE>(pbx_text::ListDialog<CDDITable>(OpenDdiEntries), 1),
       [](platform::Dialog& d, int run) { d.SetItemText(CModDDIE::kIncomingEdit, std::to_string(50 + run)); },
       {CModDDIE::kIncomingEdit},
       {{"the incoming suffix",
         [](platform::Dialog& d, int run) {
           const std::string suffix = d.GetItemText(CModDDIE::kIncomingEdit);
           return Made{static_cast<std::uint16_t>(0x3690 + run), kSeededDdiTable,
                       suffix + "|8001|Theirs|" + suffix + "|0|0|0|"};
         },
         kNumberUsed}}},
      {"CNewRestr", "New barring table", {}, NewIn<CNewRestr>(MenuCommand(TK_BARRING_TABLES, kCmdBarringAdd)),
       [](platform::Dialog&, int) {},
       {},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x2C01, IdFrom(d, CNewRestr::kIdEdit, 0x0800), "1|2|"}; },
         kIdUsed, true}},
       CNewRestr::kIdEdit},
      {"CNewExp", "New expansion", {}, NewIn<CNewExp>([] {
         theApp().SelectedTableKind = TK_EXPANSIONS;
         TheTree()->OnCommand(kCmdExpansionAdd, 0);
       }),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewExp::kNameEdit, "Mine");
         d.SetItemText(CNewExp::kAddressEdit, Run("10.0.0.", 10 + run));
       },
       {CNewExp::kNameEdit, CNewExp::kAddressEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x3C03, IdFrom(d, CNewExp::kIdEdit, 0x1300), "Theirs|"}; },
         kIdUsed, true}},
       CNewExp::kIdEdit},
      {"CModPref", "New dialling code",
       {},
       AddInList<CModPref>(pbx_text::ListDialog<CLcrPref>(MenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes))),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CModPref::kNameEdit, Run("Fixed", run));
         d.SetItemText(CModPref::kCodeEdit, Run("044", 10 + run));
         d.PressButton(CModPref::kAddButton);
       },
       {CModPref::kNameEdit},
       {{"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{0x3101, static_cast<std::uint16_t>(0x0A30 + run),
                       d.GetItemText(CModPref::kNameEdit) + "|" + Run("055", 10 + run) + "|"};
         },
         kUsed}}},
      {"CNewTkN", "New trunk number", {}, NewIn<CNewTkN>(MenuCommand(TK_TRUNK_NUMBERS, kCmdTknAdd)),
       [](platform::Dialog& d, int run) { d.SetItemText(CNewTkN::kNumberEdit, Run("07", 10 + run)); },
       {CNewTkN::kNumberEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int run) {
           return Made{0x2102, IdFrom(d, CNewTkN::kIdEdit, 0x0200), Run("08", 10 + run) + "|"};
         },
         kIdUsed, true},
        {"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x2102, static_cast<std::uint16_t>(0x0240 + run), d.GetItemText(CNewTkN::kNumberEdit) + "|"};
         },
         kUsed}},
       CNewTkN::kIdEdit},
      {"CModTkN", "Modify trunk number",
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x2102, 0x0205, "7200");
         fake.SetTextItem(0x2104, 0x0205, "Main");
         fake.SetTextItem(0x2113, 0x0205, "0");
       },
       NewIn<CModTkN>([] {
         Select(TK_TRUNK_NUMBERS, {0x0205});
         TheTree()->OnCommand(kCmdTknModify, 0);
       }),
       [](platform::Dialog& d, int run) { d.SetItemText(CModTkN::kNumberEdit, Run("06", 10 + run)); },
       {CModTkN::kNumberEdit},
       {{"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x2102, static_cast<std::uint16_t>(0x0260 + run), d.GetItemText(CModTkN::kNumberEdit) + "|"};
         },
         kUsed}}},
      {"CNewGrp", "New call group", {}, NewIn<CNewGrp>(MenuCommand(TK_GROUPS, kCmdGroupAdd)),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewGrp::kNumberEdit, Run("8", 10 + run));
         d.SetItemText(CNewGrp::kNameEdit, "Sales");
         ChooseFirstRow(d, CNewGrp::kTypeCombo);
       },
       {CNewGrp::kNumberEdit, CNewGrp::kNameEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int run) {
           return Made{0x2401, IdFrom(d, CNewGrp::kIdEdit, 0x2000), Run("51", 20 + run) + "|"};
         },
         kIdUsed, true},
        {"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x2401, static_cast<std::uint16_t>(0x2040 + run), d.GetItemText(CNewGrp::kNumberEdit) + "|"};
         },
         kUsed}},
       CNewGrp::kIdEdit, [](int run) { return Made{0x2401, static_cast<std::uint16_t>(0x2080 + run), Run("8", 10 + run) + "0|"}; }},
      {"CModGrp", "Modify call group",
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x2401, 0x2060, "691");
         fake.SetTextItem(0x2402, 0x2060, "Desk");
         fake.SetTextItem(0x2403, 0x2060, "3");
       },
       NewIn<CModGrp>([] {
         Select(TK_GROUPS, {0x2060});
         TheTree()->OnCommand(kCmdGroupModify, 0);
       }),
       [](platform::Dialog& d, int run) { d.SetItemText(CModGrp::kNumberEdit, Run("8", 40 + run)); },
       {CModGrp::kNumberEdit},
       {{"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x2401, static_cast<std::uint16_t>(0x2070 + run), d.GetItemText(CModGrp::kNumberEdit) + "|"};
         },
         kUsed}},
       0, [](int run) { return Made{0x2401, static_cast<std::uint16_t>(0x20A0 + run), Run("8", 40 + run) + "0|"}; }},
      {"CNewHol", "New holiday", {},
       AddInList<CNewHol>(pbx_text::ListDialog<CHolTab>([] {
         Select(TK_COMPANIES, {0});
         TheTree()->OnCommand(kCmdCompanyHolidays, 0);
       })),
       [](platform::Dialog& d, int run) { d.ControlAs<platform::DayMonthPicker>(CNewHol::kDatePicker)->SetDayMonth(1 + run, 3); },
       {},
       {{"the date chosen",
         [](platform::Dialog&, int run) {
           char value[8];
           std::snprintf(value, sizeof value, "%X|", 0x0300 + 1 + run);
           return Made{0x2801, static_cast<std::uint16_t>(0x07F0 + run), value};
         },
         "Holiday already existing!"}}},
      {"CNewPBox", "New phone box", {},
       NewIn<CNewPBox>([] {
         pbx_text::ListDialog<CTelbox>([] { OpenSystemLeaf(6); })(
             [](platform::Dialog& list, platform::ReportList*) { list.PressButton(CRecordListBody::kAddButton); });
       }),
       [](platform::Dialog& d, int) { ChooseFirstRow(d, CNewPBox::kExtensionCombo); },
       {},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x3801, IdFrom(d, CNewPBox::kIdEdit, 0), "8000|"}; }, kIdUsed,
         true}},
       CNewPBox::kIdEdit},
      {"CNewRoute", "New route", {}, NewIn<CNewRoute>(MenuCommand(TK_ROUTES, kCmdRouteAdd)),
       [](platform::Dialog& d, int) { ChooseFirstRow(d, CNewRoute::kTypeCombo); },
       {},
       {{"the proposed number",
         [](platform::Dialog& d, int) { return Made{0x2301, IdFrom(d, CNewRoute::kNumberEdit, 0x0300), "4000|"}; },
         kIdUsed, true}},
       CNewRoute::kNumberEdit},
      {"CNewTkL", "New trunk line", {}, NewIn<CNewTkL>(MenuCommand(TK_TRUNK_LINES, kCmdTrunkLineAdd)),
       [](platform::Dialog& d, int) {
         auto* ports = d.ControlAs<QComboBox>(CNewTkL::kPortCombo);
         const int row = ports->findText("0/00");
         ports->setCurrentIndex(row);
         emit ports->activated(row);
       },
       {},
       {{"the proposed id",
         [](platform::Dialog& d, int) { return Made{0x2001, IdFrom(d, CNewTkL::kIdEdit, 0x4000), "202|"}; },
         "Node-Id couple already used!", true}},
       CNewTkL::kIdEdit},
      {"CNewCarr", "New carrier", {}, NewIn<CNewCarr>(MenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrAddCarrier)),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewCarr::kNameEdit, Run("Alpha", run));
         d.SetItemText(CNewCarr::kMacroEdit, "12*P#");
       },
       {CNewCarr::kNameEdit, CNewCarr::kMacroEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int run) { return Made{0x3103, IdFrom(d, CNewCarr::kIdEdit, 0x0B00), Run("Beta", run) + "|"}; },
         kIdUsed, true},
        {"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{0x3103, static_cast<std::uint16_t>(0x0BF0 + run), d.GetItemText(CNewCarr::kNameEdit) + "|"};
         },
         kUsed}},
       CNewCarr::kIdEdit},
      {"CModComp", "New company", {}, NewIn<CModComp>(MenuCommand(TK_COMPANIES, kCmdCompanyAdd)),
       [](platform::Dialog& d, int run) { d.SetItemText(CModComp::kNameEdit, Run("Mine", run)); },
       {},
       {{"the number free when it opened",
         [](platform::Dialog&, int run) {
           std::uint16_t free = 0;
           while (TheConfigImage().companies.FindByKey(static_cast<std::uint8_t>(free))) ++free;
           return Made{0x7001, free, Run("Theirs", run) + "|"};
         },
         nullptr, false, true}},
       0, {},
       [](const Made& made) { EXPECT_TRUE(EraseCompany(TheConfigImage().companies, static_cast<std::uint8_t>(made.id))); }},
      {"CNewICD", "New Intercall destination",
       [](testsupport::FakePbx& fake) {
         creations::SeedIntercallEvent(fake);
         fake.SetTextItem(0x0432, office::kReception, "5");  // the reception's Intercall channel
       },
       NewIn<CNewICD>([] {
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           sheet.SetActivePage(0);
           sheet.Page(0)->PressButton(CICTbDest::kAddButton);
           sheet.PressButton(platform::IDCANCEL);
           return sheet.result();
         });
         theApp().SelectedTableKind = TK_INTERCALL;
         TheTree()->OnCommand(kCmdIntercallDestinations, 0);
       }),
       [](platform::Dialog& d, int) {
         d.PressButton(CNewICD::kExtRadio);
         ChooseFirstRow(d, CNewICD::kDestCombo);
       },
       {},
       {{"the entry free when it opened",
         [](platform::Dialog&, int) {
           return Made{0x6011, static_cast<std::uint16_t>(TheConfigImage().intercall.FreeEntryId()), "5|84|8001|"};
         },
         nullptr}}},
      {"CNewICE", "Modify Intercall event: a new id",
       [](testsupport::FakePbx& fake) {
         creations::SeedIntercallEvent(fake);
         fake.SetTextItem(0x6001, kSeededEvent, "Bell");
       },
       ModifyAt<CNewICE>(creations::IntercallEvents(),
                         [] {
                           return Renumbered(TheConfigImage().intercall.FindEvent(kMovedEvent) != nullptr, kMovedEvent,
                                             kSeededEvent);
                         }),
       [](platform::Dialog& d, int run) { d.SetItemText(CNewICE::kIdEdit, std::to_string(kMovedEvent + run)); },
       {CNewICE::kIdEdit, CNewICE::kDescriptionEdit},
       {{"the id typed",
         [](platform::Dialog& d, int) {
           return Made{0x6001, static_cast<std::uint16_t>(std::stoi(d.GetItemText(CNewICE::kIdEdit))), "Fire|"};
         },
         kIdUsed}}},
      {"CNewRelay", "Modify web relay: a new id",
       [](testsupport::FakePbx& fake) {
         fake.SetItem(0x3D01, kSeededRelay, testsupport::bytes::Fields({"0A000020", "50"}));
         fake.SetTextItem(0x3D02, kSeededRelay, "Gate");
       },
       NewIn<CNewRelay>([] {
         Select(TK_WEB_RELAY, {Renumbered(TheConfigImage().webRelays.FindByKey(kMovedRelay) != nullptr, kMovedRelay,
                                          kSeededRelay)});
         TheTree()->OnCommand(ID_MODIFY, 0);
       }),
       [](platform::Dialog& d, int run) { d.SetItemText(CNewRelay::kIdEdit, std::to_string((kMovedRelay & 0xFF) + run)); },
       {CNewRelay::kIdEdit, CNewRelay::kNameEdit},
       {{"the id typed",
         [](platform::Dialog& d, int) { return Made{0x3D02, IdFrom(d, CNewRelay::kIdEdit, 0x1400), "Door|"}; },
         kIdUsed}}},
      {"CNewCarr", "Modify carrier: a new name",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x3103, kSeededCarrier, "Gamma"); },
       NewIn<CNewCarr>([] {
         Select(TK_LEAST_COST_ROUTING, {kSeededCarrier});
         TheTree()->OnCommand(kCmdLcrModify, 0);
       }),
       [](platform::Dialog& d, int run) { d.SetItemText(CNewCarr::kNameEdit, Run("Delta", run)); },
       {CNewCarr::kNameEdit},
       {{"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{0x3103, static_cast<std::uint16_t>(0x0BE0 + run), d.GetItemText(CNewCarr::kNameEdit) + "|"};
         },
         kUsed}}},
      {"CModPref", "Modify dialling code: a new name",
       [](testsupport::FakePbx& fake) {
         fake.SetItem(0x3101, kSeededDialCode, testsupport::bytes::Fields({"Mobile", "333"}));
       },
       ModifyIn<CModPref>(pbx_text::ListDialog<CLcrPref>(MenuCommand(TK_LEAST_COST_ROUTING, kCmdLcrDialCodes)),
                          kSeededDialCode),
       [](platform::Dialog& d, int run) { d.SetItemText(CModPref::kNameEdit, Run("Cell", run)); },
       {CModPref::kNameEdit},
       {{"the name typed",
         [](platform::Dialog& d, int run) {
           return Made{0x3101, static_cast<std::uint16_t>(0x0A50 + run),
                       d.GetItemText(CModPref::kNameEdit) + "|" + Run("066", 10 + run) + "|"};
         },
         kUsed}}},
  };
  return cases;
}

// The extensions' Add command, and a new extension typed on the port of the
// reception, so that every run asks whether to add one to a port in use.
void NewExtensionCommand() {
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->OnCommand(kCmdExtAdd, 0);
}

void TypeNewExtension(platform::Dialog& d, const std::string& number) {
  auto* ports = d.ControlAs<QComboBox>(CNewInt::kPortCombo);
  int row = 0;
  while (row < ports->count() && !ports->itemText(row).startsWith("1/00")) ++row;
  ASSERT_LT(row, ports->count()) << "no port 1/00";
  ports->setCurrentIndex(row);
  emit ports->activated(row);
  d.SetItemText(CNewInt::kNumberEdit, number);
  d.SetItemText(CNewInt::kNameEdit, "New");
}

// Another user's extension at the id the new extension dialog proposes (on
// `node`), numbered `prefix` followed by `first` + the run.
Taken ExtensionAtProposedId(std::uint16_t node, const char* prefix, int first) {
  return {"the proposed id",
          [node, prefix, first](platform::Dialog& d, int run) {
            return Made{0x0102, IdFrom(d, CNewInt::kIdEdit, node), Run(prefix, first + run) + "|"};
          },
          "Node-Id couple already used!", true};
}

// The extension dialogs: the number typed.
const std::vector<SweepCase>& ExtensionCases() {
  static const std::vector<SweepCase> cases = {
      {"CNewInt", "New extension", {}, NewIn<CNewInt>(NewExtensionCommand), [](platform::Dialog& d, int run) { TypeNewExtension(d, Run("27", run)); },
       {CNewInt::kNumberEdit, CNewInt::kNameEdit},
       {{"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x0102, static_cast<std::uint16_t>(0x8050 + run), d.GetItemText(CNewInt::kNumberEdit) + "|"};
         },
         kNumberUsed}},
       CNewInt::kIdEdit},
      {"CModInt", "Modify extension", {}, NewIn<CModInt>(OpenDeskModify),
       [](platform::Dialog& d, int run) { d.SetItemText(CModInt::kNumberEdit, Run("26", run)); },
       {CModInt::kNumberEdit},
       {{"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{0x0102, static_cast<std::uint16_t>(0x8060 + run), d.GetItemText(CModInt::kNumberEdit) + "|"};
         },
         kNumberUsed}}},
  };
  return cases;
}

// The number after `number` (same width).
std::string NextNumber(const std::string& number) { return std::to_string(std::stoi(number) + 1); }

// Another user's extension (at `id` + the run) given the number a run of two
// gives its second extension.
Taken RunsSecondNumber(std::uint16_t id) {
  return {"the run's second number",
          [id](platform::Dialog& d, int run) {
            return Made{0x0102, static_cast<std::uint16_t>(id + run), NextNumber(d.GetItemText(CNewInt::kNumberEdit)) + "|"};
          },
          kNumberUsed};
}

// New extensions made through a dialog of their own on the way: a count on a
// VPN port, a range of pre-registered phones, an IP phone's settings. The
// PBX takes the first key, or gives a run's second number to an extension of
// its own; the creation never takes either.
const std::vector<SweepCase>& SecondDialogCases() {
  constexpr std::uint16_t kVpnNode = 0x8000 | 2 << 10;
  static const std::vector<SweepCase> cases = {
      {"CNewInt", "New extensions on a VPN port, two of them",
       [](testsupport::FakePbx& fake) { fake.SetTextItem(0x3903, 0x1002, "Milan"); },
       Answering<CNumVPN>(NewIn<CNewInt>(NewExtensionCommand),
                          [](CNumVPN& d) {
                            d.SetItemText(CNumVPN::kCountEdit, "2");
                            d.PressButton(platform::IDOK);
                            return d.result();
                          }),
       [](platform::Dialog& d, int run) {
         Choose(d, CNewInt::kPortCombo, "VPN");
         d.SetItemText(CNewInt::kNumberEdit, Run("4", 20 + 2 * run));
         d.SetItemText(CNewInt::kNameEdit, "Far");
       },
       {CNewInt::kNumberEdit, CNewInt::kNameEdit},
       {ExtensionAtProposedId(kVpnNode, "6", 20), RunsSecondNumber(0x8070)},
       CNewInt::kIdEdit, {}, {}, {"CNumVPN"}},
      {"CNewInt", "New pre-registered phones, two of them", {},
       Answering<CTelIpPre>(NewIn<CNewInt>(NewExtensionCommand),
                            [](CTelIpPre& d) {
                              d.SetItemText(CTelIpPre::kLastEdit, NextNumber(d.GetItemText(CTelIpPre::kFirstEdit)));
                              d.SetItemText(CTelIpPre::kAddressEdit, "10.0.0.5");
                              d.PressButton(platform::IDOK);
                              return d.result();
                            }),
       [](platform::Dialog& d, int run) {
         d.PressButton(CNewInt::kPreRegisteredCheck);
         d.SetItemText(CNewInt::kNumberEdit, Run("3", 60 + 2 * run));
       },
       {CNewInt::kNumberEdit},
       {ExtensionAtProposedId(0x8000, "7", 20), RunsSecondNumber(0x8090)},
       CNewInt::kIdEdit, {}, {}, {"CTelIpPre"}},
      {"CNewInt", "New IP phone extension", {},
       Answering<CIpPhone>(NewIn<CNewInt>(NewExtensionCommand),
                           [](CIpPhone& d) {
                             auto* vendors = d.ControlAs<QComboBox>(CIpPhone::kVendorCombo);
                             const int vendor = vendors->findText("Snom");
                             vendors->setCurrentIndex(vendor);
                             emit vendors->activated(vendor);
                             auto* models = d.ControlAs<QComboBox>(CIpPhone::kModelCombo);
                             const int model = models->findText(QString::fromStdString(FindIpPhoneModel(16)->name));
                             models->setCurrentIndex(model);
                             emit models->activated(model);
                             static int phones = 0;  // each phone a MAC address of its own
                             char mac[16];
                             std::snprintf(mac, sizeof mac, "000413%06x", ++phones);
                             d.SetItemText(CIpPhone::kMacEdit, mac);
                             d.PressButton(platform::IDOK);
                             return d.result();
                           }),
       [](platform::Dialog& d, int run) {
         d.PressButton(CNewInt::kIpPhoneCheck);
         d.SetItemText(CNewInt::kNumberEdit, Run("3", 80 + run));
       },
       {CNewInt::kNumberEdit},
       {ExtensionAtProposedId(0x8000, "8", 20)},
       CNewInt::kIdEdit},
  };
  return cases;
}

// Another user's extension, numbered `number`, at the first free key of the
// extensions: the key the creation's first extension takes.
Made ExtensionAtFirstFreeKey(const std::string& number) {
  return Made{0x0102, static_cast<std::uint16_t>(0x8000 | FreeIndex(TheConfigImage().extensions, 0)), number + "|"};
}

// An analogue extension module placed from the drawing: once the card's
// code is written it asks the analogue base (the office has no extension),
// then makes an extension on each of the four ports, the second of them
// (the first operator candidate) with the operator group. The PBX takes the
// key the first port's extension takes, or gives the number the run gives
// the second port to an extension of its own. (An operator group the PBX
// makes meanwhile is joined as a stored group when it has no member, which
// the sweep would count as the creation's item beside it: its own test holds
// it.) Before each placement the user takes the module out again and erases
// the extensions and the group, so that every placement meets the same
// office.
const std::vector<SweepCase>& PlugInPortCases() {
  static const std::vector<SweepCase> cases = {
      {"CConfPlug", "Plug-in module with extension ports", creations::SeedOfficeWithoutExtensions,
       creations::PlaceAnalogueModule(), [](platform::Dialog& d, int) { creations::ChooseAnalogueModule(d); },
       {},
       {{"the first port's extension key",
         [](platform::Dialog&, int run) { return ExtensionAtFirstFreeKey(Run("5", 20 + run)); },
         nullptr, false, true},
        {"the second port's number",
         [](platform::Dialog&, int run) {
           const std::int32_t first = FirstFreePortExtensionNumber(kDefaultAnalogueBase);
           return Made{0x0102, static_cast<std::uint16_t>(0x80F0 + run),
                       std::to_string(FirstFreePortExtensionNumber(first + 1)) + "|"};
         },
         nullptr}},
       0, {}, {}, {"CBaseNum"}},
  };
  return cases;
}

// The extension dialogs: the id proposed, and an ACD number typed.
const std::vector<SweepCase>& ExtensionIdAndAcdCases() {
  constexpr unsigned kExtAcdPage = 32803;
  static const std::vector<SweepCase> cases = {
      {"CNewInt", "New extension", {}, NewIn<CNewInt>(NewExtensionCommand), [](platform::Dialog& d, int run) { TypeNewExtension(d, Run("28", run)); },
       {CNewInt::kNumberEdit, CNewInt::kNameEdit},
       {ExtensionAtProposedId(0x8000, "29", 0)},
       CNewInt::kIdEdit},
      {"CNewACD", "New ACD number", {},
       AddInList<CNewACD>(pbx_text::ListPage<CACD>(pbx_text::OnSelected(TK_EXTENSIONS, {office::kReception}, kExtAcdPage))),
       [](platform::Dialog& d, int run) { d.SetItemText(CNewACD::kNumberEdit, Run("33", run)); },
       {CNewACD::kNumberEdit},
       {{"the number typed",
         [](platform::Dialog& d, int run) {
           return Made{static_cast<std::uint16_t>(0x2900 + run), office::kDesk, d.GetItemText(CNewACD::kNumberEdit) + "|"};
         },
         "already used"}}},
  };
  return cases;
}

// A new trunk number left empty, which the user is asked about and accepts.
// The PBX empties another trunk number's number meanwhile; the user is then
// asked about that empty number too and declines. Each opening meets the
// other number as seeded, and the lines dialog of each creation is
// cancelled, so that no empty number is left before the next run.
constexpr std::uint16_t kOtherTrunkNumber = 0x0206;
const std::vector<SweepCase>& EmptyNumberCases() {
  static const std::vector<SweepCase> cases = {
      {"CNewTkN", "New trunk number with an empty number",
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x2102, kOtherTrunkNumber, "0500");
         fake.SetTextItem(0x2104, kOtherTrunkNumber, "Other");
         fake.SetTextItem(0x2113, kOtherTrunkNumber, "0");
       },
       Answering<CTkListTk>(NewIn<CNewTkN>(MenuCommand(TK_TRUNK_NUMBERS, kCmdTknAdd)),
                            [](CTkListTk& d) {
                              d.PressButton(platform::IDCANCEL);
                              return d.result();
                            }),
       [](platform::Dialog& d, int) { d.SetItemText(CNewTkN::kNameEdit, "Blank"); },
       {CNewTkN::kNumberEdit, CNewTkN::kNameEdit},
       {{"another number emptied",
         [](platform::Dialog&, int) { return Made{0x2102, kOtherTrunkNumber, "|"}; },
         nullptr, false, false, "There is already an empty trunk number"}},
       0, [](int) { return Made{0x2102, kOtherTrunkNumber, "0500|"}; }},
  };
  return cases;
}

// A new IP trunk number, completed after Create in its lines dialog (the
// office's IP line given) and its IP settings dialog, whose writes are later
// writes of the creation. The PBX makes a number at the proposed id.
constexpr std::uint16_t kIpTrunkLine = 0x4003;
const std::vector<SweepCase>& IpTrunkNumberCases() {
  const auto lines = [](CTkListTk& d) { return creations::GiveLine(d, kIpTrunkLine); };
  const auto settings = [](CTkIpConf& d) {
    d.SetItemText(CTkIpConf::kProxyEdit, "10.0.0.1");
    d.SetItemText(CTkIpConf::kUserEdit, "trunk");
    d.SetItemText(CTkIpConf::kPasswordEdit, "secret");
    d.PressButton(platform::IDOK);
    if (d.result() == 0) d.PressButton(platform::IDCANCEL);
    return d.result();
  };
  static const std::vector<SweepCase> cases = {
      {"CNewTkN", "New IP trunk number",
       [](testsupport::FakePbx& fake) {
         fake.SetTextItem(0x2001, kIpTrunkLine, "0");  // on the Ethernet port
         fake.SetTextItem(0x2004, kIpTrunkLine, "2");  // an IP line
       },
       Answering<CTkListTk>(
           Answering<CTkIpConf>(NewIn<CNewTkN>(MenuCommand(TK_TRUNK_NUMBERS, kCmdTknAdd)), settings), lines),
       [](platform::Dialog& d, int run) {
         d.SetItemText(CNewTkN::kNumberEdit, Run("09", 10 + run));
         d.PressButton(CNewTkN::kIpCheck);
         ASSERT_EQ(d.IsButtonChecked(CNewTkN::kIpCheck), platform::BST_CHECKED) << "no IP number offered";
       },
       {CNewTkN::kNumberEdit},
       {{"the proposed id",
         [](platform::Dialog& d, int run) {
           return Made{0x2102, IdFrom(d, CNewTkN::kIdEdit, 0x0200), Run("08", 40 + run) + "|"};
         },
         kIdUsed, true}},
       CNewTkN::kIdEdit, {}, {}, {"CTkListTk", "CTkIpConf"}},
  };
  return cases;
}

// Card 1 with 4BCA (1/00..1/03) and ISDN-BRI (1/04..1/07), as stored and
// as installed: 1/04 on the trunk side.
constexpr std::uint16_t kTrunkSidePort = 0x0104;
constexpr std::uint16_t kExtensionSidePort = 0x0106;  // put on the extension side before each run
void SeedIsdnCard(testsupport::FakePbx& fake) {
  testsupport::ConfigBuilder b;
  b.Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1);
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
  fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1}});
  fake.SetTextItem(TOKEN_PORT_OPTIONS, kTrunkSidePort, "4");
}

// The same card with a trunk number: a port put on the trunk side then makes
// no trunk number of its own, so that every run makes the same writes (the
// office has none, and only the first run would make one).
void SeedIsdnCardAndTrunkNumber(testsupport::FakePbx& fake) {
  SeedIsdnCard(fake);
  fake.SetTextItem(0x2102, 0x0200, "0600");
  fake.SetTextItem(0x2104, 0x0200, "Main");
}

// The key of the i-th trunk line a port put on the trunk side takes, as the
// switch's question names them.
std::uint16_t NewLineKey(std::size_t i) {
  return static_cast<std::uint16_t>(0x4000 | PortTrunkLineIds(PORT_T0).at(i));
}

// The ISDN port's side switch, which makes the new side's users after its
// own OK: the extension of the extension side, or the two trunk lines of
// the trunk side, which route 0 takes. Before each opening the PBX puts the
// port back on the side it switches from (another user's switch, which
// leaves what works on the port), so that every run switches.
const std::vector<SweepCase>& PortSideCases() {
  static const std::vector<SweepCase> cases = {
      {"CConfT0", "ISDN port set to the extension side", SeedIsdnCard,
       NewIn<CConfT0>([] { OpenPortDialog(1, kTrunkSidePort & 0xFF); }),
       [](platform::Dialog& d, int) { d.PressButton(CConfT0::kS0); },
       {},
       {{"the extension's key",
         [](platform::Dialog&, int run) { return ExtensionAtFirstFreeKey(Run("6", 20 + run)); },
         nullptr, false, true},
        {"the extension's number",
         [](platform::Dialog&, int run) {
           return Made{0x0102, static_cast<std::uint16_t>(0x80F0 + run),
                       std::to_string(FirstFreePortExtensionNumber(kDefaultS0Base)) + "|"};
         },
         nullptr}},
       0, [](int) { return Made{TOKEN_PORT_OPTIONS, kTrunkSidePort, "4|"}; }},
      {"CConfT0", "ISDN port set to the trunk side", SeedIsdnCardAndTrunkNumber,
       NewIn<CConfT0>([] { OpenPortDialog(1, kExtensionSidePort & 0xFF); }),
       [](platform::Dialog& d, int) { d.PressButton(CConfT0::kT0); },
       {},
       {{"the first trunk line's key", [](platform::Dialog&, int) { return Made{0x2001, NewLineKey(0), "105|"}; },
         nullptr, false, true},
        {"the second trunk line's key", [](platform::Dialog&, int) { return Made{0x2001, NewLineKey(1), "105|"}; },
         nullptr, false, true}},
       0, [](int) { return Made{TOKEN_PORT_OPTIONS, kExtensionSidePort, "404|"}; }},
  };
  return cases;
}

// Why an editor of the catalog has no case in the sweep.
const std::vector<std::pair<std::string, const char*>>& NoCaseReasons() {
  static const char* const kList = "a list: its Add and Modify open the record's dialog, which has its case";
  static const char* const kPage = "settings of a record that exists: no id, number or name changes";
  static const char* const kSettings = "system settings: creates nothing and changes no id, number or name";
  static const std::vector<std::pair<std::string, const char*>> reasons = {
      {"CConfCO", "port settings: creates nothing and changes no id, number or name"},
      {"CConfPhAs", kSettings},
      {"CConfPhGs", kSettings},
      {"CConfPhLk", kSettings},
      {"CConfPhPo", kSettings},
      {"CConfPhSn", kSettings},
      {"CConfPhTh", kSettings},
      {"CDorvikuc", kSettings},
      {"CExpConf", "an expansion's settings: creates nothing and changes no id, number or name"},
      {"CModEchoD", kSettings},
      {"CModListN", "the numbers listed on a record that exists: no id, number or name of a record"},
      {"CModPBox", "gives phone boxes that exist their extension: no id, number or name"},
      {"CModeComm", "the switching times of working modes that exist"},
      {"CNNSet", "which records of the own node the network reaches: creates nothing"},
      {"CNetNodes", "erases network nodes"},
      {"CRinumSuf", "renumbers the suffixes of entries that exist, checked whole at OK: the DDI tables' own tests hold it"},
      {"CSysType", kSettings},
      {"CVMParams", kSettings},
      {"CACD", kList},
      {"CAddAuxil", kList},
      {"CAnnPred", kSettings},
      {"CAutoSel", kList},
      {"CConfBCA", "card settings: creates nothing and changes no id, number or name"},
      {"CConfCard", "card settings: creates nothing and changes no id, number or name"},
      {"CConfEth1", "port settings: creates nothing and changes no id, number or name"},
      {"CConfEth2", "port settings: creates nothing and changes no id, number or name"},
      {"CConfEthL2", "port settings: creates nothing and changes no id, number or name"},
      {"CConfEthS", "port settings: creates nothing and changes no id, number or name"},
      {"CConfPhYe", "port settings: creates nothing and changes no id, number or name"},
      {"CCpChoo", "chooses the company of records that exist"},
      {"CDDITable", kList},
      {"CDelete", "erases"},
      {"CDhcpSrv", kSettings},
      {"CDirIdLen", "sets how many digits directory numbers have: changes no entry's number"},
      {"CDisables", kSettings},
      {"CDocAdd", kSettings},
      {"CDocPrint", kSettings},
      {"CEchoDel", kSettings},
      {"CErrorMsg", kSettings},
      {"CExtAlarm", kPage},
      {"CExtAnsGp", kPage},
      {"CExtDir", kList},
      {"CExtDiv", kPage},
      {"CExtKeys", "the keys page: its keys dialog gives keys a function; no id, number or name"},
      {"CExtMobil", kPage},
      {"CExtOpt", kPage},
      {"CExtParam", kPage},
      {"CExtPoa", kPage},
      {"CExtRestr", kPage},
      {"CExtRoute", kPage},
      {"CExtTim", kPage},
      {"CGratis", kPage},
      {"CGrpDiv", kPage},
      {"CGrpExtEx", "a group's members: creates nothing and changes no id, number or name"},
      {"CGrpListE", "a group's members: creates nothing and changes no id, number or name"},
      {"CGrpOpt", kPage},
      {"CHolTab", kList},
      {"CICTbDest", kList},
      {"CICTbEvt", kList},
      {"CIpPhone", kPage},
      {"CLanguage", "the program's language"},
      {"CLcrPref", kList},
      {"CLcrTarif", kList},
      {"CLocalNets", kSettings},
      {"CMFList", kList},
      {"CMailServ", kSettings},
      {"CModDDITb", "renames DDI tables: a table's name may repeat, nothing is refused as used"},
      {"CAutoDDI", "generates entries, each at a number free when it is written: its own road test holds it"},
      {"CModAutoD", "takes the lowest free entry when it decides and writes it at once: no field shows the entry"},
      {"CModDir", "a short number in use is a question whether to replace its entry (the directory moves' own road "
                  "tests hold the PBX taking it during the writes)"},
      {"CModPDir", "a private entry number in use is a question whether to replace the entry"},
      {"CModTarif", "takes the lowest free scale number when it decides and writes it at once: no field shows it"},
      {"CModKey", "gives keys a function; no id, number or name"},
      {"CModNumP", "a service's digits meeting another number are a question the user may accept; none is refused"},
      {"CModRelayT", kSettings},
      {"CModRestr", kPage},
      {"CModRoute", "the type and the call limit of routes that exist"},
      {"CModSharedL", kPage},
      {"CModSpeed", "the digits a speed dial dials: not a key, nothing is refused as used"},
      {"CModTim", kSettings},
      {"CModTkL", "moves a trunk line to another port: no id, number or name"},
      {"CMusic", kSettings},
      {"CNetwork", kSettings},
      {"COperat", kPage},
      {"COptConf", kSettings},
      {"COptVOIP", kSettings},
      {"CRecordSheet", "the frame of the sheets: its pages are named here one by one"},
      {"CRelayTab", kList},
      {"CRemAcc", kSettings},
      {"CRinumExt", "renumbers extensions as one run checked whole at OK: the renumbering's own tests hold it"},
      {"CRinumNpl", "a numbering plan meeting other numbers is a question the user may accept; none is refused"},
      {"CRouteTkL", "the trunk lines of a route that exists"},
      {"CSelPrnDt", "what is printed"},
      {"CSharedLines", kPage},
      {"CSmsServ", kSettings},
      {"CSpeedDial", kList},
      {"CStcRoute", kSettings},
      {"CSuperv", kPage},
      {"CSystemId", kSettings},
      {"CTelbox", kList},
      {"CTkLOpt", kPage},
      {"CTkNDest1", kPage},
      {"CTkNDest2", kPage},
      {"CTkNDestND", kPage},
      {"CTkNOpt", kPage},
      {"CTkNTim", kPage},
      {"CTrunkMsg", kSettings},
      {"CUserAnn", kSettings},
      {"CUserMsg", "erases messages"},
      {"CUserProf", "the program's user profile"},
      {"CVMConfig", kSettings},
      {"store::CDateTime", "the PBX's clock"},
      {"store::CResetTab", "resets tables to their defaults"},
  };
  return reasons;
}

// Every editor the user reaches either has a case in the sweep or a reason
// why it needs none; a new creation dialog fails here until it has one.
TEST(CreationSweepWalk, EveryEditorHasACaseOrAReason) {
  std::set<std::string> swept;
  std::vector<SweepCase> all = SweepCases();
  all.insert(all.end(), ExtensionCases().begin(), ExtensionCases().end());
  all.insert(all.end(), ExtensionIdAndAcdCases().begin(), ExtensionIdAndAcdCases().end());
  all.insert(all.end(), SecondDialogCases().begin(), SecondDialogCases().end());
  all.insert(all.end(), PlugInPortCases().begin(), PlugInPortCases().end());
  all.insert(all.end(), EmptyNumberCases().begin(), EmptyNumberCases().end());
  all.insert(all.end(), IpTrunkNumberCases().begin(), IpTrunkNumberCases().end());
  all.insert(all.end(), PortSideCases().begin(), PortSideCases().end());
  for (const SweepCase& c : all) {
    EXPECT_TRUE(InEditorCatalog(c.editor)) << c.editor << " is not in the editor catalog";
    swept.insert(c.editor);
    swept.insert(c.drives.begin(), c.drives.end());
  }
  std::map<std::string, std::string> reasons;
  for (const auto& [editor, reason] : NoCaseReasons()) {
    EXPECT_TRUE(InEditorCatalog(editor)) << editor << " is not in the editor catalog";
    EXPECT_FALSE(swept.count(editor)) << editor << " has a case and a reason";
    reasons[editor] = reason;
  }
  for (const std::string& editor : EditorClasses())
    EXPECT_TRUE(swept.count(editor) || reasons.count(editor))
        << editor << " has no case in the creation sweep and no reason why it needs none";
}

class CreationSweepTest : public creations::CreationRoadTest {
 protected:
  // Lets the PBX make the case's `before` record, opens the dialog, types
  // (run `run`) and presses OK; `beforeOk` runs after the typing, and
  // `afterOk` after OK while the dialog is still there.
  void Open(const SweepCase& c, int run, const std::function<void(platform::Dialog&)>& beforeOk,
            const std::function<void(platform::Dialog&)>& afterOk) {
    if (c.before) Announce(c.before(run));
    c.open([&](platform::Dialog& d) {
      c.type(d, run);
      beforeOk(d);
      d.PressButton(platform::IDOK);
      afterOk(d);
    });
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();
  }

  // What the first run, with nothing announced, counts: the questions asked
  // before the first write, and the writes and deletes.
  struct Counted {
    int questions = 0;
    int writes = 0;
  };
  Counted CountMoments(const SweepCase& c) {
    MomentPrompter prompter(fake_);
    platform::Dialog::SetFallbackModalHook([](platform::Dialog&) { return platform::IDOK; });
    Open(c, 0, [](platform::Dialog&) {}, [](platform::Dialog&) {});
    EXPECT_GT(prompter.Written(), 0u) << "the dialog created nothing; told: " << ::testing::PrintToString(prompter.told);
    return {prompter.questions, static_cast<int>(prompter.Written())};
  }

  // One run in which the PBX makes the record while the creation's write
  // `write` (counting writes and deletes from 1) waits for its answer; false
  // when the creation made fewer writes this time.
  bool RunAtWrite(const SweepCase& c, const Taken& t, int run, int write) {
    MomentPrompter prompter(fake_);
    platform::Dialog::SetFallbackModalHook([](platform::Dialog&) { return platform::IDOK; });
    Made made{};
    auto left = std::make_shared<std::atomic<int>>(write);
    // The writes and deletes (token, id) of the run, in order; the one the
    // PBX announced during is number `write`.
    auto seen = std::make_shared<std::vector<std::pair<std::uint16_t, std::uint16_t>>>();
    auto seenLock = std::make_shared<std::mutex>();
    std::set<std::uint16_t> before;  // the tokens held at the record's id before
    Open(
        c, run,
        [&](platform::Dialog& d) {
          made = t.made(d, run);
          for (const auto& item : fake_.Items())
            if (item.id == made.id) before.insert(item.token);
          fake_.SetChatter([left, seen, seenLock, made, value = pbx_text::ItemOf(made.fields)](
                               const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
            if (r.code != testsupport::fakecode::kWriteItem && r.code != testsupport::fakecode::kDeleteItem) return {};
            const int now = --*left;
            {
              const std::lock_guard<std::mutex> lock(*seenLock);
              seen->emplace_back(r.arg2, r.arg1);
            }
            if (now != 0) return {};
            return {testsupport::FakeItem{made.token, made.id, value}};
          });
        },
        [](platform::Dialog&) {});
    fake_.SetChatter({});
    EXPECT_TRUE(connection::IsConnected());
    if (*left > 0) return false;
    EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(made.token, made.id), made.fields) << "the data memory";
    // At the creation's key, while it was being written (the write waiting
    // was of that key, or later ones were): nothing of the creation stays
    // beside the record the PBX made.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> writes;
    {
      const std::lock_guard<std::mutex> lock(*seenLock);
      writes = *seen;
    }
    const auto announcedAt = writes.begin() + (write - 1);
    const auto writtenFrom = [&](auto from, std::uint16_t id) {
      return std::any_of(from, writes.end(), [id](const auto& w) { return w.second == id; });
    };
    const bool writing = writtenFrom(announcedAt, made.id);
    // Whether the creation began writing the record of `id` after the PBX
    // announced.
    const auto startedAfter = [&](std::uint16_t id) {
      return !std::any_of(writes.begin(), announcedAt + 1, [id](const auto& w) { return w.second == id; }) &&
             writtenFrom(announcedAt + 1, id);
    };
    if ((t.proposal || t.atKey) && writing)
      for (const auto& item : fake_.Items())
        if (item.id == made.id && item.token != made.token && !before.count(item.token))
          ADD_FAILURE() << "item " << std::hex << item.token << " of the creation left at " << made.id
                        << "; told: " << ::testing::PrintToString(prompter.told);
    // The number or name the PBX gave: no record the creation began after it
    // was given takes it.
    if (!t.proposal && !t.atKey)
      for (const auto& item : fake_.Items())
        if (item.token == made.token && item.id != made.id && Shown(item.value) == made.fields &&
            startedAfter(item.id))
          ADD_FAILURE() << "the creation took \"" << made.fields << "\" at " << std::hex << item.id;
    if (c.erase) c.erase(made);
    return true;
  }

  // One run: the PBX makes the record at `moment` (0: while the dialog
  // stands open; k: while question k waits; questions + 1: after the last
  // answer, before the first write).
  void RunAt(const SweepCase& c, const Taken& t, int run, int moment, int questions) {
    MomentPrompter prompter(fake_);
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return platform::IDCANCEL;
    });
    Made made{};
    bool announced = false;
    std::map<int, std::string> typed;
    std::string proposed;
    prompter.announce = [&] {
      Announce(made);
      announced = true;
    };
    prompter.decline = t.declined;
    if (moment > questions) prompter.announceAfter = questions;
    else prompter.announceWhile = moment;
    Open(
        c, run,
        [&](platform::Dialog& d) {
          made = t.made(d, run);
          for (int field : c.typed) typed[field] = d.GetItemText(field);
          if (t.proposal) proposed = d.GetItemText(c.proposalField);
          if (moment == 0) prompter.announce();
        },
        [&](platform::Dialog& d) {
          if (!t.refusal && !t.declined) return;
          EXPECT_EQ(d.result(), 0) << "the dialog closed";
          for (const auto& [field, text] : typed) EXPECT_EQ(d.GetItemText(field), text) << "field " << field;
          if (t.proposal) EXPECT_NE(d.GetItemText(c.proposalField), proposed) << "the taken key is still proposed";
        });
    EXPECT_TRUE(announced) << "the moment never came";
    if (t.declined) {
      EXPECT_FALSE(prompter.declined.empty()) << "not asked \"" << t.declined << "\"";
      EXPECT_EQ(prompter.Written(), 0u) << "written after all";
    } else if (t.refusal) {
      EXPECT_TRUE(prompter.Told(t.refusal)) << "not told \"" << t.refusal << "\" but " << ::testing::PrintToString(prompter.told);
      EXPECT_EQ(prompter.Written(), 0u) << "written after all";
    } else {
      EXPECT_GT(prompter.Written(), 0u) << "the dialog created nothing";
    }
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(made.token, made.id), made.fields) << "the data memory";
  }

  void Sweep(const std::vector<SweepCase>& cases) {
    for (const SweepCase& c : cases)
      if (c.seed) c.seed(fake_);
    ConnectAndRead();
    for (const SweepCase& c : cases) {
      SCOPED_TRACE(c.name);
      const Counted counted = CountMoments(c);
      const int questions = counted.questions;
      int run = 0;
      for (const Taken& t : c.taken) {
        SCOPED_TRACE(t.what);
        const int moments = questions == 0 ? 1 : questions + 2;
        for (int moment = 0; moment < moments; ++moment) {
          SCOPED_TRACE(moment == 0 ? std::string("while it stands open")
                       : moment > questions ? std::string("before the first write")
                                            : "while question " + std::to_string(moment) + " waits");
          RunAt(c, t, ++run, moment, questions);
        }
        for (int write = 1; write <= counted.writes; ++write) {
          SCOPED_TRACE("while write " + std::to_string(write) + " of " + std::to_string(counted.writes) + " waits");
          if (!RunAtWrite(c, t, ++run, write)) {
            EXPECT_GT(write, 1) << "the creation wrote nothing";
            break;
          }
        }
      }
    }
  }
};

TEST_F(CreationSweepTest, ARecordThePbxMakesMeanwhileIsNeverWrittenOver) {
  theApp().ProfileLevel = 3;
  Sweep(SweepCases());
}

TEST_F(CreationSweepTest, AnExtensionsNumberThePbxGaveMeanwhileIsNeverTaken) {
  Sweep(ExtensionCases());
}

TEST_F(CreationSweepTest, AnExtensionsIdOrAcdNumberThePbxGaveMeanwhileIsNeverTaken) {
  Sweep(ExtensionIdAndAcdCases());
}

TEST_F(CreationSweepTest, AnExtensionMadeThroughASecondDialogNeverTakesAKeyOrNumberThePbxGaveMeanwhile) {
  Sweep(SecondDialogCases());
}

TEST_F(CreationSweepTest, APlugInModulesExtensionsNeverTakeAKeyOrNumberThePbxGaveMeanwhile) {
  Sweep(PlugInPortCases());
}

TEST_F(CreationSweepTest, AnEmptyNumberThePbxMadeMeanwhileIsAskedAboutBeforeAnyWrite) {
  Sweep(EmptyNumberCases());
}

TEST_F(CreationSweepTest, AnIsdnPortsSideSwitchNeverWritesOverARecordThePbxMadeMeanwhile) {
  Sweep(PortSideCases());
}

TEST_F(CreationSweepTest, ANewIpTrunkNumbersLinesAndSettingsNeverGoOntoARecordThePbxMadeMeanwhile) {
  Sweep(IpTrunkNumberCases());
}

}  // namespace
}  // namespace linktest::creation_sweep
