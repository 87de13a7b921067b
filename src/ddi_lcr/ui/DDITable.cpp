/*
 * Lists the entries of one DDI table and opens the dialogs that add, change, generate and renumber
 * them. The dialog holds the table's key and looks the record up again on each use, so a table
 * that has gone gives an empty list instead of a dangling pointer. The list body calls back into
 * the overrides here for its rows, sort, erase and dialogs. The callbacks given to those dialogs
 * end in Refill, which rebuilds the rows, restores a selection and then sets the state of the two
 * extra buttons.
 */
#include "ddi_lcr/ui/DDITable.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "rules/DdiEntryList.h"
#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "kit/SetterStop.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "system/SysTimeoutRecords.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kEntryListTitleId = 527;  // DDI table
constexpr platform::ColumnDesc kEntryColumns[] = {
    {129, 50, 0},    // Id
    {132, 70, 1},    // Name
    {839, 120, 0},   // Incoming suffix
    {840, 115, 0},   // Outgoing suffix
    {841, 100, 1},   // Destination
    {1084, 90, 1},   // Timeout
    {842, 155, 1},   // Greeting service system
    {1395, 100, 1},  // CTI service
};

// Null when no table has the key; the callers below test for it.
const CDdiTableRec* ListedTable(std::uint16_t key) { return TheConfigImage().ddiTables.FindByKey(key); }

QString Ui(const PbxText& text) { return QString::fromStdString(text.ToUi()); }

// The name of the system timer (UTF-8), "None" for 0, "?" when it is missing.
std::string TimerName(std::uint16_t id) {
  if (id == 0) return LoadLangString(138);  // None
  const CSysTimeout* timer = TheConfigImage().timeouts.FindByKey(id);
  return timer ? timer->name : std::string("?");
}

}  // namespace

CDDITable::CDDITable(std::uint16_t tableKey, QWidget* parent)
    : platform::Dialog(parent),
      tableKey_(tableKey),
      body_(*this, *this, {std::begin(kEntryColumns), std::end(kEntryColumns)}) {
  // The two buttons of the entry list's own go into the kit's button row.
  auto* row = qobject_cast<QHBoxLayout*>(qobject_cast<QVBoxLayout*>(Body()->layout())->itemAt(0)->layout());
  // The specs are kept as a member because they are used twice: the loop below creates the tool
  // buttons from their ids, and OnInitDialog passes them to CreateBitmapButtons.
  ownButtons_ = {{kAutoButton, 861, {"AUTOU", "AUTOD", "AUTOF", "AUTOX"}},        // Automatic generation
                 {kRenumberButton, 118, {"RINUMU", "RINUMD", "RINUMF", "RINUMX"}}};  // Ri-Number
  auto button = [this](int id) { return ControlAs<QToolButton>(id); };
  // Index count() - 1 lies just before the row's last item, which therefore stays last. With four
  // items the first button goes to index 3; the row then has five, and the second goes to index 4,
  // so the order of ownButtons_ is kept. The connections below need these controls to exist.
  for (const BitmapButtonSpec& own : ownButtons_) row->insertWidget(row->count() - 1, AddToolButton(own.controlId));
  connect(List(), &QTreeWidget::itemSelectionChanged, this, [this] { UpdateOwnButtons(); });
  connect(button(kAutoButton), &QToolButton::clicked, this, [this] { OnAutoGenerate(); });
  connect(button(kRenumberButton), &QToolButton::clicked, this, [this] { OnRenumberSuffixes(); });
  AddButtonRow({{platform::IDCANCEL, LoadLangString(136)}}, platform::IDCANCEL);  // Exit
}

void CDDITable::OnInitDialog() {
  const CDdiTableRec* table = ListedTable(tableKey_);
  // A missing table leaves the quotes in the title empty.
  const std::string label = table ? PbxText::Held(table->FormatLabel()).ToUi() : std::string();
  setWindowTitle(QString::fromStdString(LoadLangString(kEntryListTitleId) + " \"" + label + "\""));
  body_.Prepare();
  CreateBitmapButtons(ownButtons_, *this);
  // No entry numbers are passed, so the refill selects nothing and the first row is selected
  // afterwards.
  Refill({});
  body_.SelectRow(0);
  UpdateOwnButtons();
}

void CDDITable::Refill(const std::vector<std::int64_t>& numbers) {
  body_.Refill(numbers);
  UpdateOwnButtons();
}

// The selection signal covers the second button only. The extension count is read afresh here, so
// the first button is as current as the last refill or selection change.
void CDDITable::UpdateOwnButtons() {
  EnableControl(kAutoButton, TheConfigImage().extensions.Count() > 0);
  EnableControl(kRenumberButton, !List()->selectedItems().isEmpty());
}

void CDDITable::OnAutoGenerate() {
  // The keys reported by the generation are ignored: it can replace the whole table, so the list
  // starts again at its first row.
  CAutoDDI dialog(tableKey_, [this](const std::vector<std::uint32_t>&) {
    Refill({});
    body_.SelectRow(0);
  }, this);
  dialog.DoModalOver(*this);
}

void CDDITable::OnRenumberSuffixes() {
  std::vector<std::uint16_t> numbers;
  // The row keys are the entry numbers that FillRows attached, narrowed back from the list's
  // 64-bit keys.
  for (std::int64_t key : body_.SelectedKeys()) numbers.push_back(static_cast<std::uint16_t>(key));
  if (numbers.empty()) return;
  // The callback receives the numbers after the renumbering and selects those entries again in the
  // rebuilt list.
  CRinumSuf dialog(tableKey_, numbers,
                   [this](const std::vector<std::uint32_t>& renumbered) { Refill({renumbered.begin(), renumbered.end()}); },
                   this);
  dialog.DoModalOver(*this);
}

void CDDITable::FillRows(platform::ReportList& list) {
  const CDdiTableRec* table = ListedTable(tableKey_);
  if (!table) return;
  const QString yes = QString::fromStdString(LoadLangString(211)), no = QString::fromStdString(LoadLangString(212));
  for (const CDdiEntry* row : ShownDdiEntries(*table)) {
    const CDdiEntry& e = *row;
    // The entry number is passed along as the row's key and comes back in ModifyRecord,
    // DeleteRecord and SelectedKeys. Only bit 0 of ctiService decides its column: 3 shows yes, 2
    // shows no.
    list.AddRow({QString::number(e.number), Ui(e.name), Ui(PbxText::Held(e.incomingSuffix)), Ui(PbxText::Held(e.outgoingSuffix)),
                 Ui(PbxText::Held(FormatDestinationShort(e.destination))), QString::fromStdString(TimerName(e.maxDuration)), e.greetingService ? yes : no,
                 (e.ctiService & 1) ? yes : no},
                e.number);
  }
}

std::optional<ListSort> CDDITable::CurrentSort() const {
  const CDdiTableRec* table = ListedTable(tableKey_);
  if (!table) return std::nullopt;
  // The sort is looked up by table key, so it belongs to the table and not to this dialog.
  return DdiEntrySort(table->key);
}

void CDDITable::SortRecords(const ListSort& sort) {
  if (const CDdiTableRec* table = ListedTable(tableKey_)) SortDdiEntryList(*table, sort);
}

void CDDITable::RunEntryDialog(bool creation, int entryNumber) {
  CModDDIE dialog(creation, tableKey_, entryNumber,
                  [this](const std::vector<std::uint32_t>& numbers) { Refill({numbers.begin(), numbers.end()}); },
                  this);
  dialog.DoModalOver(*this);
}

// A new entry has no number yet, so -1 is passed in its place.
void CDDITable::AddRecord() { RunEntryDialog(true, -1); }

void CDDITable::ModifyRecord(std::int64_t key) { RunEntryDialog(false, static_cast<int>(key)); }

bool CDDITable::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CDDITable::DeleteRecord(std::int64_t key) {
  const CDdiTableRec* table = ListedTable(tableKey_);
  // With the table gone there is no entry left to delete, and this counts as success; a false here
  // would be taken as a failed request.
  return !table || DeleteDdiEntry(table->key, static_cast<std::uint16_t>(key));
}
