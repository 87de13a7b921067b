/*
 * Keeps rows of text, each with a number and sometimes PBX bytes, and keeps selection changes made
 * by its own methods from being announced. AddString picks the position and InsertString creates
 * the row; the PBX versions go through the plain ones and then attach the bytes to the item.
 * Methods that insert, remove or select rows hold a Quiet scope, during which the selection
 * handler emits nothing.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>


#include "ui_helpers/ValueFormat.h"

namespace platform {

namespace {

// The row texts compare with ASCII case folding, as every order of the program.
bool SortsBefore(const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; }

// Selection changes made inside a scope are not the user's.
class Quiet {
 public:
  // A count instead of a flag lets scopes nest: with two open, the end of the inner one leaves 1
  // and the list stays quiet.
  explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
  ~Quiet() { --counter_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& counter_;
};

}  // namespace

ListBox::ListBox(QWidget* parent, Selection selection, bool sorted) : QListWidget(parent), sorted_(sorted) {
  // Every row is one line of text: the view lays out thousands of rows
  // without measuring each.
  setUniformItemSizes(true);
  switch (selection) {
    case Selection::Single: setSelectionMode(QAbstractItemView::SingleSelection); break;
    case Selection::Multiple: setSelectionMode(QAbstractItemView::MultiSelection); break;
    case Selection::Extended: setSelectionMode(QAbstractItemView::ExtendedSelection); break;
  }
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (quiet_ == 0) emit selectNotice();
  });
}

void ListBox::ResetContent() {
  Quiet quiet(quiet_);
  clear();
}

// In a sorted list the row goes before the first one that sorts after it, so equal texts keep
// their order of arrival: "B" added to a, b, c passes a and b and gets index 2. This needs rows
// already in order, which InsertString and SetRowText do not check.
int ListBox::AddIndex(const std::string& shown) const {
  if (!sorted_) return count();
  int index = 0;
  while (index < count() && !SortsBefore(shown, GetText(index))) ++index;
  return index;
}

int ListBox::AddString(const std::string& text, std::intptr_t data) {
  return InsertString(AddIndex(text), text, data);
}

namespace {
// The bytes of a row added as a PBX text.
constexpr int kPbxBytesRole = Qt::UserRole + 1;
}  // namespace

int ListBox::AddString(const PbxText& text, std::intptr_t data) {
  return InsertString(AddIndex(text.ToUi()), text, data);
}

int ListBox::InsertString(int index, const PbxText& text, std::intptr_t data) {
  const int row = InsertString(index, text.ToUi(), data);
  item(row)->setData(kPbxBytesRole, QByteArray::fromStdString(text.Bytes()));
  return row;
}

void ListBox::SetRowText(int index, const PbxText& text) {
  QListWidgetItem* row = item(index);
  if (!row) return;
  // The row stays where it is even in a sorted list, and keeps its data number.
  row->setText(QString::fromStdString(text.ToUi()));
  row->setData(kPbxBytesRole, QByteArray::fromStdString(text.Bytes()));
}

std::optional<PbxText> ListBox::GetPbxText(int index) const {
  const QListWidgetItem* row = item(index);
  if (!row) return std::nullopt;
  const QVariant bytes = row->data(kPbxBytesRole);
  // A row that was given plain text only lacks this role and yields nothing, while an empty PBX
  // text still yields an empty value.
  if (!bytes.isValid()) return std::nullopt;
  return PbxText::Held(bytes.toByteArray().toStdString());
}

int ListBox::InsertString(int index, const std::string& text, std::intptr_t data) {
  Quiet quiet(quiet_);
  // An index outside the list appends: with 3 rows, -1 and 7 both become 3.
  if (index < 0 || index > count()) index = count();
  auto* item = new QListWidgetItem(QString::fromStdString(text));
  item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
  insertItem(index, item);
  return index;
}

bool ListBox::DeleteRows(int first, int rowCount) {
  // A range that runs past the end is refused whole: with 5 rows, 3 rows from index 3 would reach
  // 6, so nothing is removed.
  if (first < 0 || rowCount <= 0 || first + rowCount > count()) return false;
  Quiet quiet(quiet_);
  return model()->removeRows(first, rowCount);
}

bool ListBox::DeleteString(int index) {
  if (index < 0 || index >= count()) return false;
  Quiet quiet(quiet_);
  delete takeItem(index);
  return true;
}

std::string ListBox::GetText(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? row->text().toStdString() : std::string();
}

std::intptr_t ListBox::GetItemData(int index) const {
  const QListWidgetItem* row = item(index);
  return row ? static_cast<std::intptr_t>(row->data(Qt::UserRole).toLongLong()) : -1;
}

// The comparison is case-sensitive, unlike the sort order; of equal rows the first is found.
int ListBox::FindStringExact(const std::string& text) const {
  for (int i = 0; i < count(); ++i)
    if (GetText(i) == text) return i;
  return -1;
}

void ListBox::SetSel(int index, bool selected) {
  QListWidgetItem* row = item(index);
  if (!row) return;
  Quiet quiet(quiet_);
  row->setSelected(selected);
}

void ListBox::SelectOnly(int index) {
  Quiet quiet(quiet_);
  clearSelection();
  if (QListWidgetItem* row = item(index)) {
    row->setSelected(true);
    // NoUpdate moves the current row without touching the selection just made.
    setCurrentItem(row, QItemSelectionModel::NoUpdate);
  }
}

int ListBox::GetSelCount() const { return static_cast<int>(GetSelItems().size()); }

std::vector<int> ListBox::GetSelItems() const {
  // From the selection itself: asking every row of a long list whether it is
  // selected costs the rows times the selected ranges.
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
  // selectedIndexes promises no order, and GetCurSel relies on the lowest row coming first.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

int ListBox::GetCurSel() const {
  const std::vector<int> rows = GetSelItems();
  return rows.empty() ? -1 : rows.front();
}

void ListBox::SetTopIndex(int index) {
  if (QListWidgetItem* row = item(index)) scrollToItem(row, QAbstractItemView::PositionAtTop);
}

}  // namespace platform
