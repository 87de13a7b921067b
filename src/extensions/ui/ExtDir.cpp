#include "extensions/ui/ExtDir.h"

#include "extensions/KeyInfo.h"
#include "extensions/KeyReferences.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "extensions/ui/ModPDir.h"
#include "image/ConfigImage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
// The private-directory list of this page has four columns: the fifth, the
// key of the user-messages layout, stays hidden.
constexpr int kShownColumns = 4;
}  // namespace

CExtDir::CExtDir(QWidget* parent)
    : CDirListPage({std::begin(kPrivDirColumns), std::end(kPrivDirColumns)}, parent) {
  SetPageCaptionId(this, kCaptionId);
}

const CExtension* CExtDir::Owner() const {
  return owner_.Get();
}

void CExtDir::OnInitDialog() {
  RecordList().Prepare();
  for (int c = kShownColumns; c < List()->columnCount(); ++c) List()->setColumnHidden(c, true);
  owner_.Take();
  RecordList().Refill({});
  RecordList().SelectRow(0);
}

void CExtDir::FillRows(platform::ReportList& list) {
  if (const CExtension* ext = Owner()) FillPrivDirRows(*ext, &list, {});
}

std::optional<ListSort> CExtDir::CurrentSort() const {
  const CExtension* ext = Owner();
  if (!ext) return std::nullopt;
  return PrivDirSort(*ext);
}

void CExtDir::SortRecords(const ListSort& sort) {
  if (const CExtension* ext = Owner()) SortPrivDirList(*ext, sort.column, sort.Ascending());
}

void CExtDir::RefreshNamingPages() {
  // A page not shown yet fills itself when it is.
  if (CACD* acd = FindSheetPage<CACD>(Sheet())) acd->Reinitialise();
  // Keys follow a moved entry or lose an erased one: the keys page of this
  // sheet shows where they go now, keeping what the user edited there.
  if (CExtKeys* keys = ActiveKeysPage(); keys && keys->Sheet() == Sheet()) keys->RefreshKeepingEdits();
}

void CExtDir::AddRecord() {
  CModPDir dialog(true, std::nullopt, [this](const std::vector<std::uint32_t>& keys) {
    RecordList().Refill({keys.begin(), keys.end()});
  }, this);
  dialog.DoModalOver(*this);
  if (!dialog.WriteFailed()) RefreshNamingPages();
}

void CExtDir::ModifyRecord(std::int64_t key) {
  CModPDir dialog(false, static_cast<unsigned>(key), [this](const std::vector<std::uint32_t>& keys) {
    RecordList().Refill({keys.begin(), keys.end()});
  }, this);
  dialog.DoModalOver(*this);
  // Also after Cancel: a move undone there may have written keys.
  if (!dialog.WriteFailed()) RefreshNamingPages();
}

bool CExtDir::ConfirmErase() {
  return YesNoBoxId(kEraseQuestion, true);  // Are you sure ... private directory entries?
}

bool CExtDir::DeleteRecord(std::int64_t key) {
  const CExtension* ext = Owner();
  return ext && TheConfigImage().extensions.DeletePrivDirEntry(ext->key, static_cast<std::uint8_t>(key));
}

bool CExtDir::AfterErase(const std::vector<std::int64_t>& erased) {
  const CExtension* ext = Owner();
  if (!ext) return false;
  // The keys of this extension that dial an erased entry. Entries belong to
  // their extension: other extensions' keys name their own entries.
  const std::vector<std::uint16_t> indexes(erased.begin(), erased.end());
  if (!ClearOwnKeysPointingTo(*ext, KEY_TYPE_PRIVATE_DIR, indexes)) return false;
  RefreshNamingPages();
  return true;
}
