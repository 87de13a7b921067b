#include "extensions/ui/ExtDir.h"

#include <QApplication>
#include <QCursor>

#include "extensions/KeyInfo.h"
#include "extensions/KeyReferences.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ModPDir.h"
#include "platform/ui/ReportList.h"
#include "store/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
// The private-directory list of this page has four columns: the fifth, the
// key of the user-messages layout, stays hidden.
constexpr int kShownColumns = 4;
}  // namespace

CExtDir::CExtDir(QWidget* parent) : CDirListPage(parent) { SetPageCaptionId(this, kCaptionId); }

CExtension* CExtDir::Owner() const {
  return hasOwner_ ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
}

void CExtDir::OnInitDialog() {
  CreateButtons();
  hasOwner_ = false;
  if (CExtensionTable* table = ConfigExtensionTable()) {
    const std::vector<CExtension*> selected = table->SelectedRecords();
    if (!selected.empty()) {
      ownerKey_ = selected.front()->key;
      hasOwner_ = true;
    }
  }
  List()->clear();
  if (CExtension* ext = Owner()) {
    SetupPrivDirList(*ext, List(), {});
    for (int c = kShownColumns; c < List()->columnCount(); ++c) List()->setColumnHidden(c, true);
  }
  SelectRow(0);
}

void CExtDir::RefreshAcdPage() {
  if (ActiveAcdPage) ActiveAcdPage->Reinitialise();
}

void CExtDir::OnNew() {
  CModPDir dialog(true, List(), this);
  dialog.DoModal();
  RefreshAcdPage();
}

void CExtDir::OnModify() {
  CModPDir dialog(false, List(), this);
  if (dialog.DoModal() == platform::IDOK) RefreshAcdPage();
}

void CExtDir::OnErase() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  if (!YesNoBoxId(kEraseQuestion, true)) return;  // Are you sure ... private directory entries?
  CExtension* ext = Owner();
  if (!ext) return;
  std::vector<std::uint16_t> erased;
  // From the bottom, so the rows still to go keep their positions.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto index = static_cast<std::uint8_t>(List()->RowData(*it));
    // A failed delete stops here: the store has told the user, and a lost
    // link may have freed the records.
    if (!ext->DeletePrivDirEntry(index)) return;
    delete List()->takeTopLevelItem(*it);
    erased.push_back(index);
  }
  // The keys of this extension that dial an erased entry. Entries belong to
  // their extension: other extensions' keys name their own entries.
  if (!ClearOwnKeysPointingTo(*ext, KEY_TYPE_PRIVATE_DIR, erased)) return;
  SelectRow(0);
  RefreshAcdPage();
}

void CExtDir::OnColumnClick(int column) {
  CExtension* ext = Owner();
  if (!ext) return;
  std::vector<std::uint8_t> selected;
  for (std::int64_t data : SelectedData()) selected.push_back(static_cast<std::uint8_t>(data));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OnPrivDirColumnClick(*ext, List(), column, selected);
  QApplication::restoreOverrideCursor();
  UpdateButtons();
}
