/*
 * Lets the user move extensions between an available list and the voice-mail assignment of one
 * card and port, and set their times. OnInitDialog loads the assignment and fills both lists; the
 * list body then calls back into this class for rows, adding, changing and erasing. Those
 * operations work on vectors in memory, and the lists are refilled from them. OnOK hands the
 * opening state and the edited rows to the save routine, and skips this when nothing was changed.
 */
#include "system/ui/VMConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/IpPhoneResend.h"
#include "kit/SetterStop.h"
#include "platform/PbxText.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "store/PbxRequests.h"
#include "equipment/ui/PortDialogTexts.h"
#include "system/ui/VMParams.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/ListRows.h"

namespace {

constexpr unsigned kVoiceMailId = 174;   // VM
constexpr unsigned kCancelId = 384;      // Cancel
constexpr unsigned kCapacityId = 952;    // Total time available
constexpr unsigned kSurplusId = 953;     // Surplus time available
constexpr std::uint16_t kVoiceMailChanged = 4;

const platform::ColumnDesc kAvailableColumns[] = {{401, 110, 1}};  // Available extensions
const std::vector<platform::ColumnDesc> kAssignedColumns = {
    {402, 110, 1},   // Assigned extensions
    {1272, 135, 1},  // Total time (hh:mm)
    {951, 155, 1},   // Time for notice (hh:mm)
};

QString Label(const CExtension* ext) {
  return ext ? QString::fromStdString(ext->GetLabel().ToUi()) : QString();
}

QString Time(std::int64_t seconds) { return QString::fromStdString(FormatVoiceMailTime(seconds)); }

}  // namespace

// The lists are laid out before the body is built, because members are initialised in the order of
// their declaration; the body finds its list and buttons by their control numbers. The dialog
// passes itself twice, as the dialog and as the owner that answers the body's questions.
CVMConfig::CVMConfig(int card, int port, QWidget* parent)
    : platform::Dialog(parent),
      card_(card),
      port_(port),
      // The headings name the lists.
      lists_(LayOutTwoReportLists(*this, {0, kAvailable, 0, kAssigned}, {kAdd, kErase, kModify}, {})),
      body_(*this, *this, kAssignedColumns,
            {{kAdd, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},
             {kErase, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}},
             {kModify, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}},
            {.list = kAssigned, .add = kAdd, .erase = kErase, .modify = kModify}) {
  platform::ReportList::InsertColumns(lists_.first, 1, kAvailableColumns);
  lists_.grid->addWidget(AddLabel(kCapacityText), lists_.nextRow, 2);
  lists_.grid->addWidget(AddLabel(kSurplusText), lists_.nextRow + 1, 2);
  // Add follows the chosen available extensions, the budget the selected
  // assigned ones.
  connect(lists_.first, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Clearing and refilling the available list can change its selection too; those signals are
    // skipped here, and FillAvailable updates the buttons once at its end.
    if (!filling_) body_.UpdateButtons();
  });
  connect(lists_.second, &QTreeWidget::itemSelectionChanged, this, [this] { ShowBudget(); });
  AddOkCancel();
}

void CVMConfig::OnInitDialog() {
  setWindowTitle(QString::fromStdString(
      PortDialogTitle(static_cast<unsigned>(card_), static_cast<unsigned>(port_), kVoiceMailId)));
  SetItemText(platform::IDCANCEL, LoadLangString(kCancelId));
  destination_ = VoiceMailDestinationKey(card_, port_);
  rows_ = AssignedToVoiceMail(destination_);
  // This copy stays as loaded, so that the save gets the assignment before and after the edits.
  opening_ = rows_;
  rowLabels_.clear();
  std::vector<std::uint16_t> assigned;
  // rowLabels_ runs parallel to rows_: the same index means the same extension, so whatever adds
  // or removes a row must do it in both. A key without an extension record gets an empty label but
  // keeps its row.
  for (const VoiceMailRow& row : rows_) {
    assigned.push_back(row.key);
    rowLabels_.push_back(Label(TheConfigImage().extensions.FindByKey(row.key)));
  }
  // The available extensions as the extension table's chooser lists them.
  available_rows_.clear();
  if (const CExtensionTable* table = ConfigExtensionTable())
    for (const CExtension* ext : table->ChooserExtensions(assigned, true, true))
      available_rows_.push_back({ext->key, Label(ext)});
  body_.Prepare();
  FillAvailable({});
  // Selects the first assigned extension, or nothing when the assignment is empty.
  body_.Refill(rows_.empty() ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{rows_.front().key});
  ShowBudget();
  changed_ = false;
}

void CVMConfig::FillAvailable(const std::vector<std::int64_t>& keysToSelect) {
  filling_ = true;
  platform::ReportList* available = lists_.first;
  available->clear();
  // The list rows follow the order of available_rows_, and AddRecord depends on it: it uses the
  // list's row numbers as indexes into that vector.
  for (const Available& row : available_rows_) available->AddRow({row.label}, row.key);
  available->SelectRowsWithData(keysToSelect);
  filling_ = false;
  body_.UpdateButtons();
}

void CVMConfig::FillRows(platform::ReportList& list) {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    list.AddRow({rowLabels_[i], Time(rows_[i].total), Time(rows_[i].notice)}, rows_[i].key);
}

void CVMConfig::ShowBudget() {
  const std::vector<std::int64_t> selected = body_.SelectedKeys();
  const std::set<std::int64_t> keys(selected.begin(), selected.end());
  std::vector<bool> marks;
  // One mark per row, in the order of rows_: with rows 5, 7, 9 and 7 selected, the marks are
  // false, true, false.
  for (const VoiceMailRow& row : rows_) marks.push_back(keys.count(row.key) > 0);
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, marks);
  SetItemText(kCapacityText, LoadLangString(kCapacityId) + " (mm:ss): " + FormatVoiceMailTime(b.capacity));
  SetItemText(kSurplusText, LoadLangString(kSurplusId) + " (mm:ss): " + FormatVoiceMailTime(b.surplus));
}

// Counts the rows that would result: with 250 assigned, 6 chosen extensions still fit (256), 7 do
// not.
bool CVMConfig::CanAdd() const {
  const auto chosen = static_cast<std::size_t>(lists_.first->selectedItems().size());
  return chosen > 0 && chosen + rows_.size() <= static_cast<std::size_t>(kMaxAssigned);
}

void CVMConfig::AddRecord() {
  const std::vector<int> chosen = SelectedListRows(*lists_.first);
  std::vector<std::uint16_t> keys;
  for (int row : chosen) keys.push_back(available_rows_[static_cast<std::size_t>(row)].key);
  // No row is marked, since the new extensions are not among rows_ yet.
  std::vector<bool> none(rows_.size(), false);
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, none);
  CVMParams times(card_, port_, CVMParams::NewAssignment, keys, b.budget, -1, -1, this);
  // A cancelled times dialog leaves both lists as they were.
  if (times.DoModal() != platform::IDOK) return;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    rows_.push_back({keys[i], times.Total(), times.Notice()});
    rowLabels_.push_back(available_rows_[static_cast<std::size_t>(chosen[i])].label);
  }
  // Erases from the back, so that the remaining indexes still fit: for rows 1 and 3, erasing 1
  // first would move the old row 3 to 2. This needs the chosen rows in ascending order, and must
  // come after the labels were read above.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    available_rows_.erase(available_rows_.begin() + *it);
  changed_ = true;
  FillAvailable({});
  body_.Refill({keys.begin(), keys.end()});
  ShowBudget();
}

bool CVMConfig::DeleteRecord(std::int64_t key) {
  const auto row = std::find_if(rows_.begin(), rows_.end(), [key](const VoiceMailRow& r) { return r.key == key; });
  // A key that is no longer assigned counts as erased.
  if (row == rows_.end()) return true;
  const auto index = row - rows_.begin();
  // Key and label are copied and the index is taken before the erase, which invalidates the
  // iterator.
  const Available back{row->key, rowLabels_[static_cast<std::size_t>(index)]};
  // Back at its place in the case-insensitive order of the labels.
  const auto at = std::find_if(available_rows_.begin(), available_rows_.end(), [&](const Available& a) {
    return QString::compare(a.label, back.label, Qt::CaseInsensitive) > 0;
  });
  available_rows_.insert(at, back);
  rows_.erase(row);
  rowLabels_.erase(rowLabels_.begin() + index);
  return true;
}

// Refills the available list once for the whole batch, after the single deletions have changed the
// vectors.
bool CVMConfig::AfterErase(const std::vector<std::int64_t>& erased) {
  changed_ = true;
  FillAvailable(erased);
  return true;
}

void CVMConfig::ModifyRecords(const std::vector<std::int64_t>& keys) {
  const std::set<std::int64_t> selected(keys.begin(), keys.end());
  std::vector<std::uint16_t> modified;
  std::vector<bool> marks;
  std::int32_t total = 0;
  std::int32_t notice = 0;
  for (const VoiceMailRow& r : rows_) {
    marks.push_back(selected.count(r.key) > 0);
    if (!marks.back()) continue;
    // The first selected row sets the times to compare with. Any later difference turns that time
    // into -1, which leaves its fields empty in CVMParams: totals 600, 600 and 300 give -1, while
    // equal notices of 60 remain 60.
    if (modified.empty()) {
      total = r.total;
      notice = r.notice;
    }
    if (r.total != total) total = -1;
    if (r.notice != notice) notice = -1;
    modified.push_back(r.key);
  }
  if (modified.empty()) return;
  const VoiceMailBudget b = ComputeVoiceMailBudget(VoiceMailCapacity(), rows_, marks);
  CVMParams times(card_, port_, CVMParams::Change, modified, b.budget, total, notice, this);
  if (times.DoModal() != platform::IDOK) return;
  // Every selected row takes the same two times, also where they differed before.
  for (VoiceMailRow& r : rows_)
    if (selected.count(r.key) > 0) {
      r.total = times.Total();
      r.notice = times.Notice();
    }
  changed_ = true;
  body_.Refill(keys);
  ShowBudget();
}

void CVMConfig::OnOK() {
  if (changed_) {
    std::vector<std::uint16_t> resend;
    const bool saved = SaveVoiceMailAssignment(destination_, opening_, rows_, resend);
    // The phones reported by the save are resent before its result is checked, so this happens
    // after a failed save too. The change notice needs both a successful save and a connection.
    for (std::uint16_t key : resend)
      if (const CExtension* ext = TheConfigImage().extensions.FindByKey(key)) ResendIpPhone(*ext, true);
    if (!saved) return StopAfterFailedSetter(*this);
    if (connection::IsConnected()) store::NotifyPbxTableChanged(kVoiceMailChanged, 0);
  }
  EndDialog(platform::IDOK);
}
