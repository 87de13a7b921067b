#include "system/ui/DirIdLen.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/ModuleHost.h"
#include "kit/SetterStop.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "image/ConfigImage.h"
#include "rules/PublicDirRules.h"
#include "store/PbxRequests.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr std::uint16_t kPublicDirChanged = 0x400;  // the PBX's table-changed mask

}  // namespace

CDirIdLen::CDirIdLen(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QFormLayout(Body());
  QLabel* label = AddLabel(kDigitsLabel);
  platform::Edit* edit = AddEdit(kDigitsEdit);
  edit->SetLimitText(1);
  edit->SetDigitsOnly();
  label->setBuddy(edit);
  layout->addRow(label, edit);
  AddOkCancel();
}

void CDirIdLen::OnInitDialog() {
  SetTitleFromId(this, 477);                             // Public directory digits' num
  SetCtrlTextFromId(Control(kDigitsLabel), 459, true);  // Digits' num:
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  SetItemText(kDigitsEdit, std::to_string(TheConfigImage().publicDir.DigitCount()));
  changed_ = false;  // the text set above is no change of the user's
  FocusControl(kDigitsEdit);
}

void CDirIdLen::OnCommand(int id, platform::Notice notice) {
  if (id == kDigitsEdit && notice == platform::Notice::EditChange) {
    changed_ = true;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CDirIdLen::OnOK() {
  if (!changed_) {
    EndDialog(platform::IDOK);
    return;
  }
  CPublicDirRecords& records = TheConfigImage().publicDir;
  const std::string text = GetItemText(kDigitsEdit);
  const int digits = text.empty() ? 0 : std::stoi(text);
  if (digits < CPublicDirRecords::kMinDigits || digits > CPublicDirRecords::kMaxDigits) {
    MessageBoxId(478, false);  // Invalid number of digits!
    FocusControl(kDigitsEdit);
    return;
  }
  // Entries whose index no longer fits are lost: the user is asked, then
  // they are erased. They are listed as stored, again after the question and
  // after the erases: an entry the PBX made meanwhile is asked about too.
  std::vector<std::uint16_t> agreed;
  for (;;) {
    std::vector<std::uint16_t> lost;
    if (digits < records.DigitCount()) lost = records.EntriesWiderThan(digits);
    if (lost.empty()) break;
    std::vector<std::uint16_t> sorted = lost;
    std::sort(sorted.begin(), sorted.end());
    if (!std::includes(agreed.begin(), agreed.end(), sorted.begin(), sorted.end())) {
      char count[16];
      std::snprintf(count, sizeof count, "\nN. %d", static_cast<int>(lost.size()));
      // Be careful: / N. n / public directory's entries would be lost! ...
      if (!YesNoBox(LoadLangString(194) + count + LoadLangString(479), true)) return;
      agreed = sorted;
      continue;
    }
    // A refused write closes the dialog without OK; what was erased stays erased.
    for (std::uint16_t index : lost)
      if (!ErasePublicDirEntry(records, index)) return StopAfterFailedSetter(*this);
    agreed.clear();
  }
  if (!records.SetDigitCount(digits)) return StopAfterFailedSetter(*this);

  // The tree refreshes the table keeping the selected entries.
  if (CTableModule* module = HostedModule(TK_PUBLIC_DIRECTORY))
    module->keysToSelect = HostedSelection(TK_PUBLIC_DIRECTORY);
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_PUBLIC_DIRECTORY, 1);
  store::NotifyPbxTableChanged(kPublicDirChanged, 0);
  EndDialog(platform::IDOK);
}
