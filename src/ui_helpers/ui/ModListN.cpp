#include "ui_helpers/ui/ModListN.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "platform/PbxText.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/ListRows.h"

CModListN::CModListN(int top, int left, const std::string& text, QWidget* parent)
    : platform::Dialog(parent),
      top_(top),
      left_(left),
      initial_(text),
      // The buttons have no pictures of their own: they show their tool tips.
      buttons_{{{kAddButton, 105, {}},      // Add
                {kDeleteButton, 114, {}},   // Erase
                {kUpButton, 1138, {}},      // Move up
                {kDownButton, 1139, {}}}} {  // Move down
  auto* layout = new QGridLayout(Body());
  edit_ = AddEdit(kNumberEdit);
  edit_->SetDigitsOnly();
  edit_->SetLimitText(kMaxEditLength);
  list_ = AddListBox(kRowList, platform::ListBox::Selection::Extended);
  layout->addWidget(edit_, 0, 0);
  layout->addWidget(AddToolButton(kAddButton), 0, 1);
  layout->addWidget(list_, 1, 0, 4, 1);
  layout->addWidget(AddToolButton(kDeleteButton), 1, 1);
  layout->addWidget(AddToolButton(kUpButton), 2, 1);
  layout->addWidget(AddToolButton(kDownButton), 3, 1);
  layout->setRowStretch(4, 1);
  AddOkCancel();
}

void CModListN::OnInitDialog() {
  SetOkCancelTexts(qobject_cast<QAbstractButton*>(Control(platform::IDOK)),
                   qobject_cast<QAbstractButton*>(Control(platform::IDCANCEL)), false);
  CreateBitmapButtons(buttons_, *this);
  move(left_, top_);
  // A list the editor cannot hold is never opened: cut, it would be written
  // back shorter, perhaps ending in half a number.
  static_assert(kMaxRows == static_cast<int>(kMaxSplitParts));
  if (initial_.size() > kMaxTextLength || !SplitTextFits(initial_, ',')) {
    MessageBoxId(64000, false);  // The list of numbers is too long for this editor ...
    EndDialog(platform::IDCANCEL);
    return;
  }
  list_->ResetContent();
  if (!initial_.empty())
    for (const std::string& number : SplitText(initial_, ',')) list_->InsertString(-1, number);
  list_->SelectOnly(0);
  UpdateDeleteButton();
  UpdateMoveButtons();
  UpdateAddButton();
}

void CModListN::UpdateDeleteButton() { EnableOnSelection(*list_, Control(kDeleteButton)); }

void CModListN::UpdateMoveButtons() {
  const RowMoveLimits limits = SingleRowMoveLimits(*list_);
  EnableControl(kUpButton, !limits.upBlocked);
  EnableControl(kDownButton, !limits.downBlocked);
}

void CModListN::UpdateAddButton() {
  EnableControl(kAddButton, !edit_->GetText().empty() && list_->GetCount() < kMaxRows);
}

void CModListN::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kAddButton: {
      if (edit_->GetText().empty() || list_->GetCount() >= kMaxRows) return;
      const std::optional<PbxText> typed = CheckedItemPbxText(kNumberEdit);
      if (!typed) return;
      AddAndSelectLast(*list_, *typed);
      UpdateDeleteButton();
      UpdateMoveButtons();
      edit_->SetText({});  // announces the change: the add button follows
      FocusControl(kNumberEdit);
      return;
    }
    case kDeleteButton:
      RemoveSelectedRows(*list_);
      UpdateDeleteButton();
      UpdateMoveButtons();
      UpdateAddButton();
      FocusControl(kNumberEdit);
      return;
    case kUpButton:
      MoveSelectedRowUp(*list_);
      UpdateMoveButtons();
      return;
    case kDownButton:
      MoveSelectedRowDown(*list_);
      UpdateMoveButtons();
      return;
    case kNumberEdit:
      UpdateAddButton();
      return;
    case kRowList:
      UpdateDeleteButton();
      UpdateMoveButtons();
      return;
    default:
      platform::Dialog::OnCommand(id, notice);
  }
}

void CModListN::OnOK() {
  std::vector<std::string> rows;
  ListBoxToList(*list_, rows);
  std::string joined = JoinList(rows, false);
  // A cut list would end in a different number: the user shortens it instead.
  if (joined.size() > kMaxTextLength) {
    MessageBoxId(61204, false);  // The list of numbers is too long ...
    FocusControl(kRowList);
    return;
  }
  result_ = std::move(joined);
  platform::Dialog::OnOK();
}
