#include "extensions/ui/ACD.h"

#include <QApplication>
#include <QCursor>

#include "extensions/AcdNumbers.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/NewACD.h"
#include "groups/ui/GroupTable.h"
#include "platform/ui/ReportList.h"
#include "kit/RecordLists.h"
#include "store/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CACD* ActiveAcdPage = nullptr;

CACD::CACD(int ownerKind, QWidget* parent) : CDirListPage(parent), ownerKind_(ownerKind) {
  SetPageCaptionId(this, kCaptionId);
  ActiveAcdPage = nullptr;
}

CACD::~CACD() {
  if (ActiveAcdPage == this) ActiveAcdPage = nullptr;
}

NamedList* CACD::OwnerList() const { return owner_ ? AcdListOf(*owner_) : nullptr; }

CListSort* CACD::OwnerSort() const {
  if (!owner_) return nullptr;
  if (ownerKind_ == kOwnerExtension) {
    CExtension* ext = TheConfigImage().extensions.FindByKey(*owner_);
    return ext ? &ext->acdSort : nullptr;
  }
  CCallGroup* group = TheConfigImage().groups.FindByKey(*owner_);
  return group ? &group->acdSort : nullptr;
}

int CACD::LabelOwnerKey() const { return ownerKind_ == kOwnerExtension && owner_ ? *owner_ : -1; }

void CACD::FillList(const std::vector<std::uint8_t>& selected) {
  NamedList* records = OwnerList();
  CListSort* sort = OwnerSort();
  if (!records || !sort) {
    List()->clear();
    return;
  }
  FillListFromRecords(*records, *sort, List(), selected, LabelOwnerKey());
}

void CACD::OnInitDialog() {
  CreateButtons();
  ActiveAcdPage = this;
  platform::ReportList::InsertColumns(List(), kRecordListColumnCount, kRecordListColumns);
  // The owner comes from the owner's own table: a group's page follows the
  // group table's selection.
  owner_.reset();
  if (ownerKind_ == kOwnerExtension) {
    if (CExtensionTable* table = ConfigExtensionTable()) {
      const std::vector<CExtension*> selected = table->SelectedRecords();
      if (!selected.empty()) owner_ = selected.front()->key;
    }
  } else if (CGroupTable* table = ConfigGroupTable()) {
    const std::vector<CCallGroup*> selected = table->SelectedGroups();
    if (!selected.empty()) owner_ = selected.front()->code;
  }
  FillList({});
  SelectRow(0);
}

void CACD::OnNew() {
  if (!owner_) return;
  CNewACD dialog(true, ownerKind_, this);
  dialog.DoModal();
}

void CACD::OnModify() {
  if (!owner_) return;
  CNewACD dialog(false, ownerKind_, this);
  dialog.DoModal();
}

void CACD::OnErase() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty() || !owner_) return;
  if (!YesNoBoxId(kEraseQuestion, true)) return;  // Are you sure you want to erase the selected ACD numbers?
  NamedList* records = OwnerList();
  if (!records) return;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto index = static_cast<std::uint8_t>(List()->RowData(*it));
    // A failed delete keeps the entry; nothing more is touched.
    if (!DeleteAcdNumber(*records, *owner_, index)) return;
    delete List()->takeTopLevelItem(*it);
  }
  SelectRow(0);
}

void CACD::OnColumnClick(int column) {
  NamedList* records = OwnerList();
  CListSort* sort = OwnerSort();
  if (!records || !sort) return;
  std::vector<std::uint8_t> selected;
  for (std::int64_t data : SelectedData()) selected.push_back(static_cast<std::uint8_t>(data));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SortAndFillList(*records, *sort, List(), column, LabelOwnerKey(), selected);
  QApplication::restoreOverrideCursor();
  UpdateButtons();
}
