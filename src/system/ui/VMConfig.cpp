#include "system/ui/VMConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/IpPhoneResend.h"
#include "platform/Encoding.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "store/PbxRequests.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "system/ui/VMParams.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/TwoListLayout.h"

namespace {

constexpr unsigned kVoiceMailId = 174;   // VM
constexpr unsigned kCancelId = 384;      // Cancel
constexpr unsigned kCapacityId = 952;    // Total time available
constexpr unsigned kSurplusId = 953;     // Surplus time available
constexpr std::uint16_t kVoiceMailChanged = 4;

const platform::ColumnDesc kAvailableColumns[] = {{401, 110, 1}};  // Available extensions
const platform::ColumnDesc kAssignedColumns[] = {
    {402, 110, 1},   // Assigned extensions
    {1272, 135, 1},  // Total time (hh:mm)
    {951, 155, 1},   // Time for notice (hh:mm)
};

QString Label(std::uint16_t key) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
  return ext ? QString::fromStdString(platform::Cp1252ToUtf8(ext->GetLabel())) : QString();
}

QString Time(std::int64_t seconds) { return QString::fromStdString(FormatVoiceMailTime(seconds)); }

}  // namespace

CVMConfig::CVMConfig(int card, int port, QWidget* parent)
    : platform::Dialog(parent),
      card_(card),
      port_(port),
      buttons_{{{kAdd, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},       // Add
                {kErase, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}},         // Erase
                {kModify, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}} {  // Modify
  // The headings name the lists.
  const TwoReportLists lists = LayOutTwoReportLists(*this, {0, kAvailable, 0, kAssigned}, {kAdd, kErase, kModify}, {});
  available_ = lists.first;
  assigned_ = lists.second;
  platform::ReportList::InsertColumns(available_, 1, kAvailableColumns);
  platform::ReportList::InsertColumns(assigned_, 3, kAssignedColumns);
  lists.grid->addWidget(AddLabel(kCapacityText), lists.nextRow, 2);
  lists.grid->addWidget(AddLabel(kSurplusText), lists.nextRow + 1, 2);
  connect(available_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_) UpdateState();
  });
  connect(assigned_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_) UpdateState();
  });
  connect(assigned_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!rows_.empty()) ModifySelected();
  });
  AddOkCancel();
}

void CVMConfig::SelectRows(platform::ReportList* list, const std::vector<int>& rows) {
  list->clearSelection();
  for (int row : rows)
    if (QTreeWidgetItem* item = list->topLevelItem(row)) item->setSelected(true);
}

void CVMConfig::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  setWindowTitle(QString::fromStdString(
      PortDialogTitle(static_cast<unsigned>(card_), static_cast<unsigned>(port_), kVoiceMailId)));
  SetItemText(platform::IDCANCEL, LoadLangString(kCancelId));
  destination_ = VoiceMailDestinationKey(card_, port_);
  rows_ = AssignedToVoiceMail(destination_);
  opening_.clear();
  rowLabels_.clear();
  for (const VoiceMailRow& row : rows_) {
    opening_.push_back(row.key);
    rowLabels_.push_back(Label(row.key));
  }
  // The available extensions as the extension table's chooser lists them.
  available_rows_.clear();
  if (const CExtensionTable* table = ConfigExtensionTable()) {
    QTreeWidget chooser;
    table->FillChooser(nullptr, &chooser, opening_, true, true);
    for (int i = 0; i < chooser.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = chooser.topLevelItem(i);
      available_rows_.push_back({static_cast<std::uint16_t>(item->data(0, Qt::UserRole).toUInt()), item->text(0)});
    }
  }
  FillAvailable({});
  FillAssigned(rows_.empty() ? std::vector<int>{} : std::vector<int>{0});
  UpdateState();
  changed_ = false;
}

void CVMConfig::FillAvailable(const std::vector<int>& selected) {
  filling_ = true;
  available_->clear();
  for (const Available& row : available_rows_) available_->AddRow({row.label}, row.key);
  SelectRows(available_, selected);
  filling_ = false;
}

void CVMConfig::FillAssigned(const std::vector<int>& selected) {
  filling_ = true;
  assigned_->clear();
  for (std::size_t i = 0; i < rows_.size(); ++i)
    assigned_->AddRow({rowLabels_[i], Time(rows_[i].total), Time(rows_[i].notice)}, rows_[i].key);
  SelectRows(assigned_, selected);
  filling_ = false;
}

std::vector<int> CVMConfig::SelectedRows(const platform::ReportList* list) const {
  std::vector<int> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

void CVMConfig::UpdateState() {
  const std::vector<int> chosen = SelectedRows(available_);
  const std::vector<int> selected = SelectedRows(assigned_);
  EnableControl(kAdd, !chosen.empty() && chosen.size() + rows_.size() <= static_cast<std::size_t>(kMaxAssigned));
  EnableControl(kErase, !selected.empty());
  EnableControl(kModify, !selected.empty());
  std::vector<bool> marks(rows_.size(), false);
  for (int row : selected) marks[static_cast<std::size_t>(row)] = true;
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, marks);
  SetItemText(kCapacityText, LoadLangString(kCapacityId) + " (mm:ss): " + FormatVoiceMailTime(b.capacity));
  SetItemText(kSurplusText, LoadLangString(kSurplusId) + " (mm:ss): " + FormatVoiceMailTime(b.surplus));
}

void CVMConfig::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && id == kAdd) {
    AddSelected();
  } else if (notice == platform::Notice::Clicked && id == kErase) {
    EraseSelected();
  } else if (notice == platform::Notice::Clicked && id == kModify) {
    ModifySelected();
  } else {
    platform::Dialog::OnCommand(id, notice);
  }
}

void CVMConfig::AddSelected() {
  const std::vector<int> chosen = SelectedRows(available_);
  if (chosen.empty() || chosen.size() + rows_.size() > static_cast<std::size_t>(kMaxAssigned)) return;
  std::vector<std::uint16_t> keys;
  for (int row : chosen) keys.push_back(available_rows_[static_cast<std::size_t>(row)].key);
  std::vector<bool> none(rows_.size(), false);
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, none);
  CVMParams times(card_, port_, CVMParams::NewAssignment, keys, b.budget, -1, -1, this);
  if (times.DoModal() != platform::IDOK) return;
  std::vector<int> selected;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t row = static_cast<std::size_t>(chosen[i]);
    selected.push_back(static_cast<int>(rows_.size()));
    rows_.push_back({keys[i], times.Total(), times.Notice()});
    rowLabels_.push_back(available_rows_[row].label);
  }
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    available_rows_.erase(available_rows_.begin() + *it);
  FillAvailable({});
  FillAssigned(selected);
  changed_ = true;
  UpdateState();
}

void CVMConfig::EraseSelected() {
  const std::vector<int> selected = SelectedRows(assigned_);
  if (selected.empty()) return;
  std::vector<std::uint16_t> moved;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const std::size_t row = static_cast<std::size_t>(*it);
    const Available back{rows_[row].key, rowLabels_[row]};
    // Back at its place in the case-insensitive order of the labels.
    const auto at = std::find_if(available_rows_.begin(), available_rows_.end(), [&](const Available& a) {
      return QString::compare(a.label, back.label, Qt::CaseInsensitive) > 0;
    });
    available_rows_.insert(at, back);
    moved.push_back(back.key);
    rows_.erase(rows_.begin() + *it);
    rowLabels_.erase(rowLabels_.begin() + *it);
  }
  std::vector<int> reselect;
  for (std::size_t i = 0; i < available_rows_.size(); ++i)
    if (std::find(moved.begin(), moved.end(), available_rows_[i].key) != moved.end())
      reselect.push_back(static_cast<int>(i));
  FillAvailable(reselect);
  FillAssigned({});
  changed_ = true;
  UpdateState();
}

void CVMConfig::ModifySelected() {
  const std::vector<int> selected = SelectedRows(assigned_);
  if (selected.empty()) return;
  std::vector<std::uint16_t> keys;
  std::vector<bool> marks(rows_.size(), false);
  std::int32_t total = rows_[static_cast<std::size_t>(selected.front())].total;
  std::int32_t notice = rows_[static_cast<std::size_t>(selected.front())].notice;
  for (int row : selected) {
    const VoiceMailRow& r = rows_[static_cast<std::size_t>(row)];
    keys.push_back(r.key);
    marks[static_cast<std::size_t>(row)] = true;
    if (r.total != total) total = -1;
    if (r.notice != notice) notice = -1;
  }
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, marks);
  CVMParams times(card_, port_, CVMParams::Change, keys, b.budget, total, notice, this);
  if (times.DoModal() != platform::IDOK) return;
  for (int row : selected) {
    rows_[static_cast<std::size_t>(row)].total = times.Total();
    rows_[static_cast<std::size_t>(row)].notice = times.Notice();
  }
  FillAssigned(selected);
  changed_ = true;
  UpdateState();
}

void CVMConfig::OnOK() {
  if (changed_) {
    std::vector<std::uint16_t> resend;
    const bool saved = SaveVoiceMailAssignment(destination_, opening_, rows_, resend);
    for (std::uint16_t key : resend)
      if (const CExtension* ext = TheConfigImage().extensions.FindByKey(key)) ResendIpPhone(*ext, true);
    if (saved && connection::IsConnected()) store::NotifyPbxTableChanged(kVoiceMailChanged, 0);
  }
  EndDialog(platform::IDOK);
}
