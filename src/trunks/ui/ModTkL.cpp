#include "trunks/ui/ModTkL.h"

#include <QGridLayout>
#include <QLabel>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "rules/PortLookups.h"
#include "trunks/TrunkLine.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModTkLTitleId = 488;    // Trunk line modify
constexpr unsigned kModTkLCaptionId = 489;  // Trunk line
constexpr unsigned kModTkLPortTextId = 130;

CTableModule* ModTkLModule() {
  return HostedModule(TK_TRUNK_LINES);
}

}  // namespace

CModTkL::CModTkL(std::uint16_t key, QWidget* parent)
    : CRecordDialog(false, TableRefresh(ModTkLModule(), TreeMessageTarget()), parent), key_(key) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kCaptionLabel), 0, 0, 1, 2);
  grid->addWidget(AddLabel(kPortLabel), 1, 0);
  grid->addWidget(AddCombo(kPortCombo), 1, 1);
}

void CModTkL::OnInitDialog() {
  SetTitleFromId(this, kModTkLTitleId);
  SetCtrlTextFromId(Control(kPortLabel), kModTkLPortTextId, true);
  const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key_);
  SetItemText(kCaptionLabel, platform::LoadText(kModTkLCaptionId) + " " + FormatCardPort(key_));
  portLabels_.clear();
  portTypes_.clear();
  CollectTrunkPortLabels(portLabels_, portTypes_);
  ComboReset(kPortCombo);
  for (std::size_t i = 0; i < portLabels_.size(); ++i) ComboAdd(kPortCombo, portLabels_[i], static_cast<std::intptr_t>(i));
  ComboSetCurSel(kPortCombo, line ? line->port.FindInCombo(portLabels_) : -1);
  // A line of another node or an IP line stays where it is.
  EnableControl(kPortCombo, line && !line->IsOnRemoteNode() && !line->IsIpLine());
  portChanged_ = false;
}

void CModTkL::OnCommand(int id, platform::Notice notice) {
  if (id == kPortCombo && notice == platform::Notice::SelChange) {
    portChanged_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModTkL::Validate() {
  const int row = ComboGetCurSel(kPortCombo);
  if (row < 0 || static_cast<std::size_t>(row) >= portLabels_.size()) {
    return RefuseControl(*this, 183, kPortCombo);  // Select a card/port!
  }
  const std::string label = portLabels_[static_cast<std::size_t>(row)];
  if (!TheConfigImage().trunkLines.FormatLinesAt(label, true).empty() && !IsReservedPortLabel(label) &&
      !YesNoBoxId(485, false)) {  // A trunk line assigned to this card/port already exists ...
    FocusControl(kPortCombo);
    return false;
  }
  portLabel_ = label;
  return true;
}

bool CModTkL::Write(std::vector<std::uint32_t>& keys) {
  unsigned card = 0, port = 0;
  ParsePortLabel(portLabel_, card, port);
  const auto code = static_cast<std::uint16_t>(card << 8 | (port & 0xFF));
  if (!SetNumberParam(TOKEN_TRUNK_LINE_PORT, key_, code)) return false;
  // The line may have gone while the write waited for its answer.
  if (CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key_)) line->SetPortCode(code);
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  keys = {key_};
  return true;
}
