#include "extensions/ui/DirListPage.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ui/ReportList.h"
#include "ui_helpers/ui/ListPageLayout.h"

CDirListPage::CDirListPage(QWidget* parent)
    : platform::PropertyPage(parent),
      buttons_{{{kNewButton, 105, {"NEWU", "NEWD", "NEWF", "NEWX"}},              // Add
                {kEraseButton, 114, {"DELU", "DELD", "DELF", "DELX"}},            // Erase
                {kModifyButton, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}} {  // Modify
  list_ = LayOutButtonsAndList(*this, {kNewButton, kEraseButton, kModifyButton}, kList);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClick(); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
}

void CDirListPage::CreateButtons() { CreateBitmapButtons(buttons_, *this); }

std::vector<int> CDirListPage::SelectedRows() const {
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(list_->indexOfTopLevelItem(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::int64_t> CDirListPage::SelectedData() const { return list_->SelectedData(); }

void CDirListPage::UpdateButtons() {
  const std::size_t selected = list_->selectedItems().size();
  EnableControl(kEraseButton, selected >= 1);
  EnableControl(kModifyButton, selected == 1);
}

void CDirListPage::SelectRow(int row) {
  list_->clearSelection();
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
    item->setSelected(true);
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  }
  UpdateButtons();
}

void CDirListPage::OnDoubleClick() {
  if (!list_->selectedItems().empty()) OnModify();
}

void CDirListPage::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked) {
    switch (id) {
      case kNewButton: OnNew(); return;
      case kEraseButton: OnErase(); return;
      case kModifyButton:
        if (list_->selectedItems().size() == 1) OnModify();
        return;
      default: break;
    }
  }
  platform::PropertyPage::OnCommand(id, notice);
}
