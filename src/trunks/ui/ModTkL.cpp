/*
 * Runs the change of one line's port through the record dialog's steps: OnInitDialog fills the
 * controls, OnCommand notes a new choice, Validate turns the chosen row into a port code and Write
 * stores it. Validate has to succeed before Write, which takes portCode_ as it finds it. The
 * line's key stays the same throughout.
 */
#include "trunks/ui/ModTkL.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <utility>

#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "rules/PortLookups.h"
#include "trunks/TrunkLine.h"
#include "trunks/TrunkLineRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModTkLTitleId = 488;    // Trunk line modify
constexpr unsigned kModTkLCaptionId = 489;  // Trunk line
constexpr unsigned kModTkLPortTextId = 130;

}  // namespace

CModTkL::CModTkL(std::uint16_t key, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), key_(key) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kCaptionLabel), 0, 0, 1, 2);
  grid->addWidget(AddLabel(kPortLabel), 1, 0);
  grid->addWidget(AddCombo(kPortCombo), 1, 1);
}

void CModTkL::OnInitDialog() {
  SetTitleFromId(this, kModTkLTitleId);
  SetCtrlTextFromId(Control(kPortLabel), kModTkLPortTextId, true);
  // A null line is allowed for: the caption still shows key_, no port is preselected and the port
  // list is disabled.
  const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key_);
  SetItemText(kCaptionLabel, platform::LoadText(kModTkLCaptionId) + " " + FormatCardPort(key_));
  // Each card/port row carries its port code; the line's port is chosen.
  std::vector<KeyedRow> rows;
  for (const PortChoice& port : TrunkPortChoices()) rows.push_back({port.code, FormatPortLabel(port.code)});
  FillKeyedRows(*ControlAs<QComboBox>(kPortCombo), rows,
                line ? std::optional<std::int64_t>(PortRowCode(static_cast<std::uint16_t>(line->port.code))) : std::nullopt);
  // A line of another node or an IP line stays where it is.
  EnableControl(kPortCombo, line && !line->IsOnRemoteNode() && !line->IsIpLine());
  // Cleared after the fill, so a SelChange raised while the rows are set up does not count as a
  // change.
  portChanged_ = false;
}

void CModTkL::OnCommand(int id, platform::Notice notice) {
  if (id == kPortCombo && notice == platform::Notice::SelChange) {
    // Set by the event, not by comparing ports: choosing the old port again still counts as a
    // change.
    portChanged_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModTkL::Validate() {
  const std::optional<std::int64_t> chosen = ChosenKey(*ControlAs<QComboBox>(kPortCombo));
  if (!chosen) return RefuseControl(*this, 183, kPortCombo);  // Select a card/port!
  const auto code = static_cast<std::uint16_t>(*chosen);
  // The question comes last, so it appears only for an occupied port that is not reserved.
  if (!TheConfigImage().trunkLines.FormatLinesAt(code, true).empty() && !IsReservedPort(code) &&
      !YesNoBoxId(485, false)) {  // A trunk line assigned to this card/port already exists ...
    FocusControl(kPortCombo);
    return false;
  }
  portCode_ = code;
  return true;
}

bool CModTkL::Write(std::vector<std::uint32_t>& keys) {
  const std::uint16_t code = portCode_;
  // A failed write returns before the redraw and leaves keys unfilled.
  if (!SetNumberParam(TOKEN_TRUNK_LINE_PORT, key_, code)) return false;
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  keys = {key_};
  return true;
}
