/*
 * Lets the user pick which working mode of a company gives the user notice, or none. OnInitDialog
 * fills the combo from the company's modes, OnCommand notes a changed choice, and OnApply turns
 * the chosen row's key back into a stored item or removes that item. OnKillActive runs before each
 * write and refuses a changed page without a choice.
 */
#include "groups/ui/UserAnn.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <algorithm>

#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr unsigned kUserNoticeModeText = 820;  // User notice mode
constexpr unsigned kUserAnnNone = 138;         // None
constexpr unsigned kUserAnnUnselected = 821;   // Select a mode for user notice!
}  // namespace

CUserAnn::CUserAnn(std::uint16_t company, QWidget* parent) : CRecordPageOf({company}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* form = new QFormLayout(Body());
  form->addRow(AddLabel(kModeLabel), AddCombo(kModeCombo));
}

void CUserAnn::OnInitDialog() {
  initialising_ = 1;
  SetCtrlTextFromId(Control(kModeLabel), kUserNoticeModeText, true);
  // Row keys: 0 "None", else the mode number + 1, as the record holds it.
  std::vector<KeyedRow> rows{{0, LoadLangString(kUserAnnNone)}};
  const CCompany* company = Record();
  if (company) {
    // The record is const, so pointers to its modes are sorted and its own order stays as it is.
    std::vector<const CWorkingMode*> modes;
    for (const CWorkingMode& mode : company->modes) modes.push_back(&mode);
    std::sort(modes.begin(), modes.end(), [](const CWorkingMode* a, const CWorkingMode* b) { return a->id < b->id; });
    for (const CWorkingMode* mode : modes) rows.push_back({mode->id + 1, mode->name.ToUi()});
  }
  // Without a company the list holds only the None row, and no key is passed to select.
  FillKeyedRows(*ControlAs<QComboBox>(kModeCombo), rows,
                company ? std::optional<std::int64_t>(company->userAnnouncement) : std::nullopt);
  modified_ = 0;
  initialising_ = 0;
}

void CUserAnn::OnCommand(int id, platform::Notice notice) {
  if (id == kModeCombo && notice == platform::Notice::SelChange) {
    MarkPageModified(this, modified_, initialising_);
    return;
  }
  CRecordPageOf::OnCommand(id, notice);
}

bool CUserAnn::OnKillActive() {
  if (modified_ && !ChosenKey(*ControlAs<QComboBox>(kModeCombo))) {
    return RefuseControl(*this, kUserAnnUnselected, kModeCombo);
  }
  return true;
}

bool CUserAnn::OnApply() {
  if (!OnKillActive()) return false;
  const std::optional<std::int64_t> key = ChosenKey(*ControlAs<QComboBox>(kModeCombo));
  const CCompany* company = Record();
  if (!modified_ || !key || !company) return true;
  const auto itemId = static_cast<std::uint16_t>(kModeItemIdBase + company->number);
  // None removes the item, while a mode is stored as its own number, one less than its key: mode 0
  // has key 1 and is stored as 0, so it stays distinct from None.
  const bool written = *key == 0 ? DeleteParam(TOKEN_USER_ANNOUNCEMENT, itemId)
                                 : SetNumberParam(TOKEN_USER_ANNOUNCEMENT, itemId, static_cast<std::uint32_t>(*key - 1));
  if (!Write(written)) return false;  // the company takes the mode from the stored item
  modified_ = 0;
  return true;
}
