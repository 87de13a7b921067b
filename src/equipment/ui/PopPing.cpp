/*
 * Shows a list of IP addresses with a check box for each and fills in the ping results. The rows_
 * vector is the master: row i, list item i and box kFirstCheck + i belong together, so a change to
 * the rows is followed by RefillList and ShowBoxes. GetCheckedValues gives the ticked addresses,
 * and SetResult counts in that same order, so an index fits only the ticks it was taken from.
 */
#include "equipment/ui/PopPing.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "equipment/ui/AskIp.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kExitTextId = 136;  // Exit
constexpr int kResultColumn = 2;
const platform::ColumnDesc kColumns[] = {{127, 40, 1}, {582, 100, 1}, {949, 40, 1}};  // Node, IP address, msec

// A QPointer turns null when the dialog is destroyed, so ThePingMonitor then returns null instead
// of a dangling pointer.
QPointer<CPopPing>& Monitor() {
  static QPointer<CPopPing> monitor;
  return monitor;
}

// The next NUL-ended field of the block from `pos`; empty at the end.
std::string NextField(const std::uint8_t* data, int length, int& pos) {
  std::string field;
  while (pos < length && data[pos] != 0) field.push_back(static_cast<char>(data[pos++]));
  // Stepping over the NUL puts the next call on the next field. A last field without a NUL simply
  // ends at the block's length.
  if (pos < length) ++pos;  // the NUL
  return field;
}

// Reading stops at the first character that is not a hex digit: "1Fz" gives 1 * 16 + 15 = 31, and
// an empty text gives 0.
std::uint32_t LeadingHexValue(const std::string& text) {
  std::uint32_t value = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    value = value << 4 | static_cast<std::uint32_t>(d);
  }
  return value;
}

}  // namespace

CPopPing* ThePingMonitor() { return Monitor().data(); }
void SetPingMonitor(CPopPing* monitor) { Monitor() = monitor; }

CPopPing::CPopPing(QWidget* parent) : platform::Dialog(parent) {
  setModal(false);
  setWindowFlag(Qt::Tool, true);
  auto* row = new QHBoxLayout(Body());
  list_ = new platform::ReportList(Body());
  platform::ReportList::InsertColumns(list_, 3, kColumns);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  RegisterControl(kList, list_);
  row->addWidget(list_);
  auto* boxes = new QVBoxLayout;
  for (int i = 0; i < kCheckCount; ++i) boxes->addWidget(AddCheck(kFirstCheck + i));
  boxes->addStretch();
  row->addLayout(boxes);
  AddButtonRow({{kExit, platform::LoadText(kExitTextId)}}, kExit);
  ShowBoxes();
}

void CPopPing::OnCommand(int id, platform::Notice notice) {
  if (notice != platform::Notice::Clicked) return;
  if (id == kExit) {
    OnClose();
  } else if (id >= kFirstCheck && id < kFirstCheck + kCheckCount) {
    OnRowCheck(id - kFirstCheck);
  }
}

// Qt calls reject for the Escape key; going through OnClose makes sure the closed callback runs
// then too.
void CPopPing::reject() { OnClose(); }

void CPopPing::RefillList() {
  // Keep the results of rows that stay.
  std::vector<QString> results;
  // Results are matched by row number alone. SetDevices therefore clears the list beforehand, and
  // OnRowCheck takes a removed item out first so that later results move up with their rows.
  for (int i = 0; i < list_->RowCount(); ++i) results.push_back(list_->CellText(i, kResultColumn));
  list_->clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    const QString node = r.hasNode ? QString::number(r.node) : QString();
    const QString result = i < results.size() ? results[i] : QString();
    list_->AddRow({node, QString::fromStdString(FormatIpText(r.address)), result}, static_cast<std::int64_t>(i));
  }
}

// One box per row and one empty box for an address of the user's own.
void CPopPing::ShowBoxes() {
  // With two rows, boxes 0 to 2 are visible and box 2 is unticked; with five rows there is no
  // empty box left.
  for (int i = 0; i < kCheckCount; ++i) {
    ShowControl(kFirstCheck + i, i <= static_cast<int>(rows_.size()));
    CheckButton(kFirstCheck + i, i < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(i)].active);
  }
}

void CPopPing::SetDevices(const std::uint8_t* data, int length) {
  // A new device list also drops the user's own row and all ticks.
  rows_.clear();
  list_->clear();
  int pos = 0;
  while (data && rows_.size() < static_cast<std::size_t>(kMaxDevices)) {
    const std::string node = NextField(data, length, pos);
    if (node.empty()) break;
    const std::string address = NextField(data, length, pos);
    // A node without an address ends the list and adds no row.
    if (address.empty()) break;
    Row r;
    r.hasNode = true;
    r.node = static_cast<std::uint16_t>(LeadingHexValue(node));
    r.address = LeadingHexValue(address);
    rows_.push_back(r);
  }
  RefillList();
  ShowBoxes();
}

std::vector<std::uint32_t> CPopPing::GetCheckedValues() const {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < rows_.size() && i < static_cast<std::size_t>(kCheckCount); ++i)
    if (rows_[i].active) out.push_back(rows_[i].address);
  return out;
}

void CPopPing::ClearResults() {
  for (int i = 0; i < list_->RowCount(); ++i) list_->topLevelItem(i)->setText(kResultColumn, QString());
}

void CPopPing::SetResult(const std::string& text, int n) {
  int active = 0;
  for (std::size_t i = 0; i < rows_.size() && i < static_cast<std::size_t>(kCheckCount); ++i) {
    if (!rows_[i].active) continue;
    // With rows 0 and 2 active and n = 1, row 0 is passed over, row 1 is not counted and row 2
    // gets the text. An n beyond the active rows changes nothing.
    if (active++ != n) continue;
    const QString shown = text.empty() || text[0] == '0' ? QStringLiteral("Err") : QString::fromStdString(text);
    list_->topLevelItem(static_cast<int>(i))->setText(kResultColumn, shown);
    return;
  }
}

void CPopPing::OnRowCheck(int i) {
  if (i < 0 || i >= kCheckCount) return;
  const bool ticked = IsButtonChecked(kFirstCheck + i) == platform::BST_CHECKED;
  const auto index = static_cast<std::size_t>(i);
  if (index < rows_.size()) {
    Row& r = rows_[index];
    if (ticked) {
      r.active = true;
      return;
    }
    if (r.own) {
      // The reference r is invalid after this erase and must not be used below it.
      rows_.erase(rows_.begin() + i);
      // takeTopLevelItem hands the item over to the caller, hence the delete.
      delete list_->takeTopLevelItem(i);
      RefillList();
    } else {
      r.active = false;
      list_->topLevelItem(i)->setText(kResultColumn, QString());
    }
    ShowBoxes();
    return;
  }
  // From here on the box is the empty one after the last row; a tick on it asks for an address.
  if (!ticked) return;
  CAskIp ask(this);
  if (ask.DoModal() != platform::IDOK) {
    CheckButton(kFirstCheck + i, platform::BST_UNCHECKED);
    return;
  }
  // An own row has no node, so its node cell stays blank.
  Row r;
  r.address = ask.Address();
  r.active = true;
  r.own = true;
  rows_.push_back(r);
  RefillList();
  ShowBoxes();
}

void CPopPing::OnClose() {
  // The callback may be unset, and calling an empty std::function would throw.
  if (closed) closed();
  hide();
}
