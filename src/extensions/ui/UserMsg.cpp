#include "extensions/ui/UserMsg.h"

#include <QHeaderView>
#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "store/PbxRequests.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListPageLayout.h"
#include "ui_helpers/ui/ListRows.h"

namespace {
constexpr std::uint16_t kUserMessagesChanged = 0x100;
constexpr int kShownColumns = 5;  // number, caller, date, time, message
}  // namespace

CUserMsg::CUserMsg(std::uint16_t key, QWidget* parent)
    : CExtensionPage({key}, parent), buttons_{{{kEraseButton, 114, {"DELU", "DELD", "DELF", "DELX"}}}} {
  SetPageCaptionId(this, kCaptionId);
  list_ = LayOutButtonsAndList(*this, {kEraseButton}, kList);
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { EnableControl(kEraseButton, !list_->selectedItems().empty()); });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
}

void CUserMsg::SelectFirstRow() {
  SelectListCtrlRow(0, *list_);
  EnableControl(kEraseButton, !list_->selectedItems().empty());
}

void CUserMsg::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  list_->clear();
  if (CExtension* ext = Record()) SetupUserMsgList(*ext, list_, {});
  // The list shows the five columns of a message.
  for (int column = kShownColumns; column < list_->columnCount(); ++column) list_->setColumnHidden(column, true);
  SelectFirstRow();
}

void CUserMsg::OnCommand(int id, platform::Notice notice) {
  if (id == kEraseButton && notice == platform::Notice::Clicked) {
    OnErase();
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

void CUserMsg::OnErase() {
  CExtension* ext = Record();
  if (!ext || list_->selectedItems().empty()) return;
  if (!YesNoBoxId(573, false)) return;  // Are you sure you want to erase the selected user messages?
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(list_->indexOfTopLevelItem(item));
  std::sort(rows.begin(), rows.end());
  bool removed = false;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto index = static_cast<std::uint8_t>(list_->RowData(*it));
    if (!Write(ext->DeleteUserMsgEntry(index))) return;
    delete list_->takeTopLevelItem(*it);
    removed = true;
  }
  store::NotifyPbxTableChanged(kUserMessagesChanged, Key());
  if (removed) SelectFirstRow();
}

void CUserMsg::OnColumnClick(int column) {
  CExtension* ext = Record();
  if (!ext) return;
  std::vector<std::uint8_t> selected;
  for (std::int64_t data : list_->SelectedData()) selected.push_back(static_cast<std::uint8_t>(data));
  const platform::WaitCursor wait;
  OnUserMsgColumnClick(*ext, list_, column, selected);
}
