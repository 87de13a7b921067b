/*
 * Shows an extension's private directory and user messages as list rows and combo entries. The
 * sort of a list is kept in ListViewStates under the list and the extension's key, while the
 * record's own entries are never reordered. Filling asks for the entries in shown order and turns
 * them into cells; sorting stores the new column together with the order shown so far. The entry
 * index identifies a row throughout, as item data, as selection and as sort key.
 */
#include "extensions/ui/ExtensionDirLists.h"

#include <QStringList>
#include <algorithm>

#include "platform/ListViewStates.h"
#include "platform/ListSort.h"
#include "platform/ui/ReportList.h"
#include "ui_helpers/ui/DestLabels.h"
#include "extensions/PrivateDirFormat.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

QString Ui(const PbxText& text) { return platform::PbxCell(text); }
// What the PBX holds that is kept as bytes: numbers, the labels of other records.
QString Ui(const std::string& held) { return Ui(PbxText::Held(held)); }

bool Contains(const std::vector<std::uint8_t>& list, std::uint8_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Compares instead of subtracting, so that no difference can overflow or wrap for unsigned values.
template <typename T>
int CompareNumbers(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// kNoDestKey marks a caller known by number alone; otherwise the key is formatted as an extension
// name. Cell and sort both use this text, so the list is ordered by what the user reads.
std::string CallerText(const CUserMsgEntry& entry) {
  return entry.callerKey == kNoDestKey ? entry.callerNumber : FormatExtensionName(entry.callerKey);
}

int ComparePrivDir(const CPrivDirEntry& a, const CPrivDirEntry& b, int column) {
  switch (column) {
    case 1: return CompareTextNoCase(a.name.Bytes(), b.name.Bytes());
    case 2: return CompareTextNoCase(a.number, b.number);
    // Orders by the route names as displayed, not by the stored selection values.
    case 3: return CompareTextNoCase(FormatRouteName(a.selection), FormatRouteName(b.selection));
    // Column 0 and columns without an order of their own, such as the one the page fills, fall
    // back to the index.
    default: return CompareNumbers(a.index, b.index);
  }
}

int CompareUserMsg(const CUserMsgEntry& a, const CUserMsgEntry& b, int column) {
  switch (column) {
    case 1: return CompareTextNoCase(CallerText(a), CallerText(b));
    // The high word of dateTime is the date and the low word the time. Messages of one day are
    // equal here and keep their former order, so sorting by time and then by date, both ascending,
    // gives a chronological list.
    case 2: return CompareNumbers(HighWord(a.dateTime), HighWord(b.dateTime));
    case 3: return CompareNumbers(LowWord(a.dateTime), LowWord(b.dateTime));
    case 4: return CompareTextNoCase(a.message.Bytes(), b.message.Bytes());
    default: return CompareNumbers(a.index, b.index);
  }
}

// A template through its auto parameter, which lets EntryIndex<CPrivDirEntry> and
// EntryIndex<CUserMsgEntry> be passed on as plain functions.
int EntryIndex(const auto& entry) { return entry.index; }

std::vector<const CPrivDirEntry*> ShownPrivDir(const CExtension& ext) {
  // The state is null while nothing is kept for this list of the extension; the comparison then
  // uses column 0. The result points into the extension's directory and is valid only as long as
  // that is not changed.
  const ListViewState* view = ListViewStates().State(ListView::PrivateDirectory, ext.key);
  return ShownOrder(ext.privateDirectory, view, EntryIndex<CPrivDirEntry>,
                    [column = view ? view->sort.column : 0](const auto& a, const auto& b) {
                      return ComparePrivDir(a, b, column);
                    });
}

std::vector<const CUserMsgEntry*> ShownUserMsg(const CExtension& ext) {
  const ListViewState* view = ListViewStates().State(ListView::UserMessages, ext.key);
  return ShownOrder(ext.userMessages, view, EntryIndex<CUserMsgEntry>,
                    [column = view ? view->sort.column : 0](const auto& a, const auto& b) {
                      return CompareUserMsg(a, b, column);
                    });
}

}  // namespace

void FillPrivDirRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected) {
  list->clear();
  std::vector<std::int64_t> rows;
  for (const CPrivDirEntry* shown : ShownPrivDir(ext)) {
    const CPrivDirEntry& e = *shown;
    list->AddRow({Ui(PrivDirShortNumber(e)), Ui(e.name), Ui(e.number), Ui(FormatRouteName(e.selection)), QString()},
                 e.index);
    if (Contains(selected, e.index)) rows.push_back(e.index);
  }
  // Selected in one go after the loop, because the rows must exist before they can be found by
  // their data.
  list->SelectRowsWithData(rows);
}

void FillUserMsgRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected) {
  list->clear();
  std::vector<std::int64_t> rows;
  for (const CUserMsgEntry* shown : ShownUserMsg(ext)) {
    const CUserMsgEntry& e = *shown;
    list->AddRow({QString::number(e.index), Ui(CallerText(e)),
                  QString::fromStdString(FormatDayMonth(static_cast<PackedDate>(HighWord(e.dateTime)))),
                  QString::fromStdString(FormatHourMin(static_cast<PackedTime>(LowWord(e.dateTime)))), Ui(e.message),
                  QString()},
                 e.index);
    if (Contains(selected, e.index)) rows.push_back(e.index);
  }
  list->SelectRowsWithData(rows);
}

void FillPrivDirCombo(const CExtension& ext, platform::ComboBox* combo, int indexToSelect,
                      const std::vector<std::uint8_t>& excluded) {
  if (!combo) return;
  combo->ResetContent();
  std::vector<const CPrivDirEntry*> entries;
  // Only pointers are collected and sorted, so the directory itself stays in its order.
  for (const CPrivDirEntry& e : ext.privateDirectory)
    if (!Contains(excluded, e.index)) entries.push_back(&e);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CPrivDirEntry* a, const CPrivDirEntry* b) { return a->index < b->index; });
  for (const CPrivDirEntry* e : entries) combo->AddString(PrivDirLabel(*e).ToUi(), e->index);
  combo->SetCurSel(indexToSelect < 0 ? platform::CB_ERR : combo->FindItemData(indexToSelect));
}

ListSort PrivDirSort(const CExtension& ext) {
  return ListViewStates().Sort(ListView::PrivateDirectory, ext.key).value_or(ListSort{});
}

ListSort UserMsgSort(const CExtension& ext) {
  return ListViewStates().Sort(ListView::UserMessages, ext.key).value_or(ListSort{});
}

// The shown keys are an argument and thus computed before SetSort runs: they hold the order under
// the old sort, which decides between entries that are equal in the new column.
void SortPrivDirList(const CExtension& ext, int column, bool ascending) {
  ListViewStates().SetSort(ListView::PrivateDirectory, ext.key, ListSort::Of(column, ascending),
                           ShownKeys(ShownPrivDir(ext), EntryIndex<CPrivDirEntry>));
}

// Works as SortPrivDirList does, with the message order read before the new sort replaces the old
// one.
void SortUserMsgList(const CExtension& ext, int column, bool ascending) {
  ListViewStates().SetSort(ListView::UserMessages, ext.key, ListSort::Of(column, ascending),
                           ShownKeys(ShownUserMsg(ext), EntryIndex<CUserMsgEntry>));
}
