#include "extensions/ui/SharedLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "extensions/Extension.h"
#include "rules/SharedLineSlots.h"
#include "extensions/ui/ModSharedL.h"
#include "platform/Encoding.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr platform::ColumnDesc kColumns[] = {{569, 30, 1}, {500, 120, 1}, {832, 240, 1}};  // N., Trunk number, DDI
constexpr unsigned kNoneText = 145;          // None
constexpr unsigned kSelectedText = 1814;     // Selected shared line
constexpr unsigned kUnselected = 1815;       // Unselected shared line!
constexpr unsigned kTableText = 1809;        // Table
constexpr unsigned kEntryText = 1810;        // Entry

QString Ui(const std::string& pbxText) { return QString::fromStdString(platform::Cp1252ToUtf8(pbxText)); }
}  // namespace

CSharedLines::CSharedLines(QWidget* parent)
    : platform::PropertyPage(parent), buttons_{{{kModifyButton, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}} {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  auto* top = new QHBoxLayout;
  auto* button = new QToolButton(Body());
  RegisterControl(kModifyButton, button);
  top->addWidget(button);
  top->addStretch(1);
  top->addWidget(AddLabel(kSelectedLabel));
  top->addWidget(AddCombo(kSelectedCombo));
  layout->addLayout(top);
  list_ = new platform::ReportList(Body());
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setRootIsDecorated(false);
  RegisterControl(kList, list_);
  layout->addWidget(list_);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButton(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!list_->selectedItems().empty()) OnModify();
  });
}

CExtension* CSharedLines::Owner() const {
  return owner_.Get();
}

void CSharedLines::OnInitDialog() {
  initialising_ = 1;
  CreateBitmapButtons(buttons_, *this);
  SetCtrlTextFromId(Control(kSelectedLabel), kSelectedText, true);
  platform::ReportList::InsertColumns(list_, static_cast<int>(std::size(kColumns)), kColumns);
  owner_.Take();
  ComboReset(kSelectedCombo);
  ComboAdd(kSelectedCombo, LoadLangString(kNoneText), 0);
  for (int line = kFirstSharedLine; line <= kLastSharedLine; ++line) ComboAdd(kSelectedCombo, std::to_string(line), line);
  const CExtension* ext = Owner();
  ComboSetCurSel(kSelectedCombo, ext && ext->option12C <= kLastSharedLine ? ext->option12C : platform::CB_ERR);
  list_->clear();
  for (int line = kFirstSharedLine; line <= kLastSharedLine; ++line) {
    list_->AddRow({QString::number(line), QString(), QString()}, line);
    FillRow(line - 1);
  }
  if (QTreeWidgetItem* first = list_->topLevelItem(0)) {
    first->setSelected(true);
    list_->setCurrentItem(first);
  }
  UpdateButton();
  changed_ = 0;
  initialising_ = 0;
}

void CSharedLines::FillRow(int row) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  const CExtension* ext = Owner();
  if (!item || !ext) return;
  const CSharedLineEntry& slot = ext->sharedLines[static_cast<std::size_t>(row + 1)];
  item->setText(1, Ui(SharedLineTrunkText(slot)));
  std::string tableLabel, entryLabel;
  QString ddi;
  if (SharedLineDdiLabels(slot, tableLabel, entryLabel))
    ddi = QString::fromStdString(LoadLangString(kTableText) + " ") + Ui(tableLabel) +
          QString::fromStdString(", " + LoadLangString(kEntryText) + " ") + Ui(entryLabel);
  item->setText(2, ddi);
}

void CSharedLines::UpdateButton() { EnableControl(kModifyButton, list_->selectedItems().size() == 1); }

void CSharedLines::OnModify() {
  const std::vector<std::int64_t> rows = list_->SelectedData();
  if (rows.size() != 1) return;
  const int line = static_cast<int>(rows.front());
  CModSharedL dialog(line, this);
  // A dialog that stopped on a failed write ends without OK and leaves the
  // records alone.
  if (dialog.DoModal() == platform::IDOK) FillRow(line - 1);
}

void CSharedLines::OnCommand(int id, platform::Notice notice) {
  if (id == kModifyButton && notice == platform::Notice::Clicked) {
    OnModify();
    return;
  }
  if (id == kSelectedCombo && notice == platform::Notice::SelChange) {
    MarkPageModified(this, changed_, initialising_);
    return;
  }
  platform::PropertyPage::OnCommand(id, notice);
}

bool CSharedLines::SaveSelectedLine() {
  if (!changed_) return true;
  const int row = ComboGetCurSel(kSelectedCombo);
  if (row < 0) {
    MessageBoxId(kUnselected, false);
    FocusControl(kSelectedCombo);
    return false;
  }
  CExtension* ext = Owner();
  if (!ext || !SetSelectedSharedLine(*ext, static_cast<int>(ComboGetItemData(kSelectedCombo, row)))) return false;
  changed_ = 0;
  return true;
}

bool CSharedLines::OnKillActive() { return SaveSelectedLine(); }

bool CSharedLines::OnApply() { return SaveSelectedLine(); }
