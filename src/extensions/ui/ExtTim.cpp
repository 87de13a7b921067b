/*
 * Shows one lock time for all the selected extensions and writes a typed time back to each of
 * them. OnInitDialog gathers the times of the records, OnCommand marks an edit, and OnApply runs
 * OnKillActive before SaveTiming. ReadMarkedNumberField tells a field to be kept from one to be
 * taken or refused, and changed_ gates both the check and the write.
 */
#include "extensions/ui/ExtTim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {
constexpr unsigned kExtTimInvalidNumber = 187;  // Invalid number!
}  // namespace

CExtTim::CExtTim(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* row = new QHBoxLayout;
  row->addWidget(AddLabel(IDC_LOCK_LABEL));
  platform::Edit* edit = AddEdit(IDC_LOCK_TIME);
  edit->SetDigitsOnly();
  // Ten digits are enough for 2147483647 but also admit 9999999999, so the upper limit is still
  // checked in OnKillActive.
  edit->SetLimitText(10);
  row->addWidget(edit);
  row->addWidget(AddLabel(IDC_UNIT_LABEL));
  row->addStretch(1);
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(row);
  layout->addStretch(1);
}

void CExtTim::OnInitDialog() {
  initialising_ = 1;
  SetItemText(IDC_LOCK_LABEL, LoadLangString(1261) + ":");  // Automatic phone lock
  SetItemText(IDC_UNIT_LABEL, LoadLangString(949));         // msec
  std::vector<CValue> times;
  for (const CExtension* ext : Records()) times.push_back({1, ext->autoLockTimeout});
  const std::vector<CValue> lists[1] = {times};
  QWidget* windows[1] = {Control(IDC_LOCK_TIME)};
  ShowValueLists(lists, windows);
  // Cleared after the field is filled, so showing the times does not count as an edit.
  changed_ = 0;
  initialising_ = 0;
}

void CExtTim::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_LOCK_TIME && notice == platform::Notice::EditChange) {
    MarkPageModified(this, changed_, initialising_);
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtTim::OnKillActive() {
  const std::string text = GetItemText(IDC_LOCK_TIME);
  const MarkedField read = ReadMarkedNumberField(Control(IDC_LOCK_TIME));
  // An empty text has to pass here, before the number check, because emptying the field is how the
  // user deletes the time.
  if (!changed_ || text.empty() || read == MarkedField::Keep) return true;
  // A time the PBX cannot keep, or a text that is no time, is refused, never
  // stored as another value.
  unsigned errorId = 0;
  // 2147483647 passes and 2147483648 is refused, although both have ten digits. The page shows its
  // own message whatever errorId comes back.
  if (read == MarkedField::Refuse || !CheckNumberNotInList(text, {}, false, errorId) ||
      LeadingDecimal(text) > kMaxLockTime) {
    MessageBoxOkId(kExtTimInvalidNumber);
    FocusControl(IDC_LOCK_TIME);
    return false;
  }
  return true;
}

bool CExtTim::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = SaveTiming();
  // Cleared after a failed write too, so another apply writes nothing until the field is edited
  // again.
  changed_ = 0;
  return saved;
}

bool CExtTim::SaveTiming() {
  const std::string text = GetItemText(IDC_LOCK_TIME);
  // The mark of differing times still shown: each extension keeps its own.
  if (!changed_ || ReadMarkedNumberField(Control(IDC_LOCK_TIME)) != MarkedField::Take) return true;
  // The cast relies on the limit checked in OnKillActive, so that check must come before this
  // method. For an empty text the number goes unused, as the item is deleted below.
  const auto time = static_cast<std::int32_t>(WholeDecimal(text).value_or(0));
  // Each written; the record takes it from its item.
  for (std::uint16_t key : Keys()) {
    // Looked up anew for each key, so an extension that has left the image is skipped and the
    // others are still written. A failed write stops the loop, and extensions already written keep
    // the new time.
    if (!TheConfigImage().extensions.FindByKey(key)) continue;
    if (!Write(text.empty() ? DeleteParam(TOKEN_LOCK_TIME, key)
                            : SetNumberParam(TOKEN_LOCK_TIME, key, static_cast<std::uint32_t>(time))))
      return false;
  }
  if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewTimeouts);
  return true;
}
