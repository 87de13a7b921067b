#include "trunks/ui/NewTkL.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "platform/ui/WaitCursor.h"
#include "rules/ExtensionCreate.h"
#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "rules/PortLookups.h"
#include "rules/TrunkDialogRules.h"
#include "rules/TrunkRules.h"
#include "system/PortLabel.h"
#include "trunks/TrunkLineRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kNewTkLTitleId = 483;    // New trunk line
constexpr unsigned kNewIpTkLTitleId = 486;  // New IP trunk line
constexpr unsigned kNewTkLCreatedId = 487;  // created
constexpr unsigned kNewTkLNodeTextId = 127;
constexpr unsigned kNewTkLIdTextId = 129;
constexpr unsigned kNewTkLPortTextId = 130;
constexpr unsigned kNewTkLIpLineTextId = 484;
constexpr unsigned kNewTkLKeyUsedId = 180;  // Node-Id couple already used!

}  // namespace

CNewTkL::CNewTkL(RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(true, std::move(refresh), parent),
      aboveInstaller_(IsProfileAboveInstaller()) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kNodeLabel), 0, 0);
  grid->addWidget(AddCombo(kNodeCombo), 0, 1);
  grid->addWidget(AddLabel(kIdLabel), 1, 0);
  platform::Edit* id = AddEdit(kIdEdit);
  id->SetDigitsOnly();
  id->SetLimitText(5);
  grid->addWidget(id, 1, 1);
  grid->addWidget(AddLabel(kPortLabel), 2, 0);
  grid->addWidget(AddCombo(kPortCombo), 2, 1);
  grid->addWidget(AddCheck(kIpLineCheck), 3, 0, 1, 2);
}

void CNewTkL::OnInitDialog() {
  SetTitleFromId(this, kNewTkLTitleId);
  SetCtrlTextFromId(Control(kNodeLabel), kNewTkLNodeTextId, true);
  SetCtrlTextFromId(Control(kIdLabel), kNewTkLIdTextId, true);
  SetCtrlTextFromId(Control(kPortLabel), kNewTkLPortTextId, true);
  SetCtrlTextFromId(Control(kIpLineCheck), kNewTkLIpLineTextId, false);

  // Each card/port row carries its port code.
  ports_ = TrunkPortChoices();
  std::vector<KeyedRow> rows;
  for (const PortChoice& port : ports_) rows.push_back({port.code, FormatPortLabel(port.code)});
  auto* portCombo = ControlAs<QComboBox>(kPortCombo);
  FillKeyedRows(*portCombo, rows, rows.empty() ? std::nullopt : std::optional<std::int64_t>(rows.front().key));
  const std::optional<std::uint16_t> ipPort = FirstIpPortRowCode();
  ipPortRow_ = ipPort ? FindKeyRow(*portCombo, *ipPort) : -1;
  EnableControl(kIpLineCheck, ipPortRow_ >= 0);
  ApplyIpLineState();
  OnPortChosen();
  FocusFirstField();
}

std::optional<std::uint16_t> CNewTkL::ChosenPortCode() const {
  const std::optional<std::int64_t> code = ChosenKey(*ControlAs<QComboBox>(kPortCombo));
  if (!code) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

int CNewTkL::ChosenPortType() const {
  const std::optional<std::uint16_t> code = ChosenPortCode();
  if (!code) return -1;
  const auto it = std::find_if(ports_.begin(), ports_.end(), [&](const PortChoice& p) { return p.code == *code; });
  return it == ports_.end() ? -1 : it->type;
}

int CNewTkL::ChosenNode() const {
  const std::optional<std::int64_t> node = ChosenKey(*ControlAs<QComboBox>(kNodeCombo));
  return node ? static_cast<int>(*node) : -1;
}

void CNewTkL::FillNodeCombo(bool ipPort) {
  std::vector<KeyedRow> rows;
  for (unsigned node : NewTrunkLineNodes(aboveInstaller_, ipPort, theApp().PbxGeneration,
                                                 TheConfigImage().networkNodes.OtherNodeNumbers()))
    rows.push_back({node, std::to_string(node)});
  FillKeyedRows(*ControlAs<QComboBox>(kNodeCombo), rows, rows.front().key);
  ProposeId();
}

void CNewTkL::OnPortChosen() { FillNodeCombo(ChosenPortType() == PORT_IP); }

void CNewTkL::ApplyIpLineState() {
  const bool ipLine = IsButtonChecked(kIpLineCheck) == platform::BST_CHECKED;
  if (ipLine) {
    // The line lives on the Ethernet port of the own node.
    ComboSetCurSel(kPortCombo, ipPortRow_);
    OnPortChosen();
    ComboSetCurSel(kNodeCombo, 0);
  }
  EnableControl(kPortCombo, !ipLine);
  EnableControl(kNodeCombo, !ipLine);
}

void CNewTkL::ProposeId() {
  if (!proposeId_) return;
  const int node = ChosenNode();
  SetItemText(kIdEdit, std::to_string(TheConfigImage().trunkLines.FreeIdOnNode(node < 0 ? 0u : static_cast<unsigned>(node))));
  // Writing the field counts as typing in it; the proposal goes on.
  proposeId_ = true;
}

bool CNewTkL::RefuseKey(unsigned errorId) {
  // The proposed id another user took meanwhile: the next free one is
  // proposed.
  if (errorId == kNewTkLKeyUsedId && proposeId_) ProposeId();
  return RefuseControl(*this, errorId, kIdEdit);
}

void CNewTkL::FocusFirstField() { FocusControl(IsControlEnabled(kPortCombo) ? kPortCombo : kIpLineCheck); }

void CNewTkL::OnCommand(int id, platform::Notice notice) {
  if (id == kNodeCombo && notice == platform::Notice::SelChange) return ProposeId();
  if (id == kPortCombo && notice == platform::Notice::SelChange) return OnPortChosen();
  if (id == kIpLineCheck && notice == platform::Notice::Clicked) return ApplyIpLineState();
  if (id == kIdEdit && notice == platform::Notice::EditChange) {
    proposeId_ = false;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CNewTkL::Validate() {
  const int node = ChosenNode();
  if (node < 0) return RefuseControl(*this, 179, kNodeCombo);  // Select a node!
  const std::string typedId = GetItemText(kIdEdit);
  unsigned errorId = 0;
  const std::optional<std::uint16_t> key =
      CheckNewTrunkLineKey(static_cast<unsigned>(node), typedId, theApp().PbxGeneration, errorId);
  if (!key) return RefuseKey(errorId);
  const std::optional<std::uint16_t> portCode = ChosenPortCode();
  if (!portCode) return RefuseControl(*this, 183, kPortCombo);  // Select a card/port!
  if (!TheConfigImage().trunkLines.FormatLinesAt(*portCode, true).empty() && !IsReservedPort(*portCode) &&
      !YesNoBoxId(485, false)) {  // A trunk line assigned to this card/port already exists ...
    FocusControl(kPortCombo);
    return false;
  }
  key_ = *key;
  // The line made, named by its node and id as the lists name it.
  idText_ = std::to_string(node) + "-" + std::to_string(LeadingDecimal(typedId));
  portCode_ = *portCode;
  portLabel_ = ControlAs<platform::ComboBox>(kPortCombo)->GetRowText(ComboGetCurSel(kPortCombo));
  ipLine_ = IsButtonChecked(kIpLineCheck) == platform::BST_CHECKED;
  return true;
}

bool CNewTkL::Write(std::vector<std::uint32_t>& keys) {
  // A line the PBX made meanwhile under this key (while a question was open,
  // say) is refused before anything is written: the dialog stays open.
  if (TheConfigImage().trunkLines.FindByKey(key_)) {
    RefuseKey(kNewTkLKeyUsedId);
    return RefuseWrite();
  }
  const store::Creation made = platform::UnderWaitCursor(
      [&] { return CreateTrunkLine(TheConfigImage().trunkLines, key_, portCode_, false, ipLine_, std::nullopt); });
  // Another user's line took the key while a write waited: what was written
  // went again and the user was told; the dialog stays open.
  if (made == store::Creation::KeyTaken) return RefuseWrite();
  if (made != store::Creation::Created) return false;
  // The trunk numbers and routes list the lines by label: their leaves are
  // built again, none selected.
  for (int kind : {TK_TRUNK_NUMBERS, TK_ROUTES}) HostedModule(kind)->FillTree({});
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  keys = {key_};
  return true;
}

void CNewTkL::ShowSummary() {
  const std::string title =
      platform::LoadText(ipLine_ ? kNewIpTkLTitleId : kNewTkLTitleId) + " " + platform::LoadText(kNewTkLCreatedId);
  ShowNameValueList(title, {platform::LoadText(kNewTkLIdTextId), platform::LoadText(kNewTkLPortTextId)},
                    {idText_, portLabel_});
}

void CNewTkL::ProposeNext() {
  proposeId_ = true;
  ProposeId();
  FocusFirstField();
}
