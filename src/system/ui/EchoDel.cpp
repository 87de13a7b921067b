#include "system/ui/EchoDel.h"

#include <QGridLayout>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "system/ui/ModEchoD.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr std::uint32_t kEchoLockedBit = 0x80000000;  // options word A
constexpr platform::ColumnDesc kEchoColumns[2][2] = {
    {{1275, 100, 1}, {1274, 50, 0}},  // Miket parameters, Value
    {{1276, 100, 1}, {1274, 50, 0}},  // Normal parametrs, Value
};
constexpr int kEchoListIds[2] = {CEchoDel::IDC_LIST1, CEchoDel::IDC_LIST2};
constexpr int kEchoButtonIds[2] = {CEchoDel::IDC_MODIFY1, CEchoDel::IDC_MODIFY2};

std::vector<EchoEntry> SortedEchoEntries(int list) {
  std::vector<EchoEntry> entries = TheConfigImage().system.record.echoLists[static_cast<std::size_t>(list)];
  std::stable_sort(entries.begin(), entries.end(),
                   [](const EchoEntry& a, const EchoEntry& b) { return a.index < b.index; });
  return entries;
}

void SelectEchoRow(platform::ReportList* list, int row) {
  list->clearSelection();
  if (QTreeWidgetItem* item = list->topLevelItem(row)) {
    item->setSelected(true);
    list->setCurrentItem(item);
  }
}

}  // namespace

CEchoDel::CEchoDel(QWidget* parent)
    : CRecordPage({}, parent),
      buttons_{{{IDC_MODIFY1, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}},
                {IDC_MODIFY2, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}} {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout(Body());
  for (int list = 0; list < 2; ++list) {
    auto* report = new platform::ReportList(Body());
    report->setSelectionMode(QAbstractItemView::SingleSelection);
    report->setRootIsDecorated(false);
    RegisterControl(kEchoListIds[list], report);
    lists_[static_cast<std::size_t>(list)] = report;
    grid->addWidget(report, list, 0);
    auto* button = new QToolButton(Body());
    RegisterControl(kEchoButtonIds[list], button);
    grid->addWidget(button, list, 1, Qt::AlignTop);
    connect(report, &QTreeWidget::itemSelectionChanged, this, [this, list] { UpdateButton(list); });
    connect(report, &QTreeWidget::itemDoubleClicked, this, [this, list] { Modify(list); });
  }
  // The first list is not shown.
  ShowControl(IDC_LIST1, false);
  ShowControl(IDC_MODIFY1, false);
}

void CEchoDel::OnInitDialog() {
  editable_ = (TheConfigImage().system.record.options2 & kEchoLockedBit) == 0;
  CreateBitmapButtons(buttons_, *this);
  for (int list = 0; list < 2; ++list) {
    platform::ReportList::InsertColumns(lists_[static_cast<std::size_t>(list)], 2, kEchoColumns[list]);
    FillList(list);
    SelectEchoRow(lists_[static_cast<std::size_t>(list)], 0);
    UpdateButton(list);
  }
}

void CEchoDel::FillList(int list) {
  platform::ReportList* report = lists_[static_cast<std::size_t>(list)];
  report->clear();
  for (const EchoEntry& entry : SortedEchoEntries(list))
    report->AddRow({QString::fromStdString(entry.name), QString::number(entry.value)}, entry.index);
}

void CEchoDel::UpdateButton(int list) {
  EnableControl(kEchoButtonIds[list], editable_ && lists_[static_cast<std::size_t>(list)]->selectedItems().size() == 1);
}

void CEchoDel::Modify(int list) {
  platform::ReportList* report = lists_[static_cast<std::size_t>(list)];
  const std::vector<std::int64_t> selected = report->SelectedData();
  if (!editable_ || selected.size() != 1) return;
  const int row = report->indexOfTopLevelItem(report->currentItem());
  CModEchoD dialog(list, static_cast<std::uint8_t>(selected.front()),
                   [this, list, row](const std::vector<std::uint32_t>&) {
                     FillList(list);
                     SelectEchoRow(lists_[static_cast<std::size_t>(list)], row);
                   },
                   this);
  dialog.DoModal();
}

void CEchoDel::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && (id == IDC_MODIFY1 || id == IDC_MODIFY2)) {
    Modify(id == IDC_MODIFY1 ? 0 : 1);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}
