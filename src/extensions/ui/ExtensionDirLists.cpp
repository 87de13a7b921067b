#include "extensions/ui/ExtensionDirLists.h"

#include <QStringList>
#include <algorithm>
#include <functional>

#include "platform/ListSort.h"
#include "platform/Encoding.h"
#include "ui_helpers/ui/DestLabels.h"
#include "extensions/PrivateDirFormat.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

QString Ui(const std::string& pbxText) { return QString::fromStdString(platform::Cp1252ToUtf8(pbxText)); }

bool Contains(const std::vector<std::uint8_t>& list, std::uint8_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
int CompareNumbers(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Sorts stably by `compare`, reversed for a descending sort.
template <typename Entry>
void SortEntries(std::vector<Entry>& entries, bool ascending,
                 const std::function<int(const Entry&, const Entry&)>& compare) {
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const int result = compare(a, b);
    return ascending ? result < 0 : result > 0;
  });
}

std::string CallerText(const CUserMsgEntry& entry) {
  return entry.callerKey == kNoDestKey ? entry.callerNumber : FormatExtensionName(entry.callerKey);
}

}  // namespace

void FillPrivDirRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected) {
  list->clear();
  std::vector<std::int64_t> rows;
  for (const CPrivDirEntry& e : ext.privateDirectory) {
    list->AddRow({Ui(PrivDirShortNumber(e)), Ui(e.name), Ui(e.number), Ui(FormatRouteName(e.selection)), QString()},
                 e.index);
    if (Contains(selected, e.index)) rows.push_back(e.index);
  }
  list->SelectRowsWithData(rows);
}

void FillUserMsgRows(const CExtension& ext, platform::ReportList* list, const std::vector<std::uint8_t>& selected) {
  list->clear();
  std::vector<std::int64_t> rows;
  for (const CUserMsgEntry& e : ext.userMessages) {
    list->AddRow({QString::number(e.index), Ui(CallerText(e)),
                  Ui(FormatDayMonth(static_cast<PackedDate>(HighWord(e.dateTime)))),
                  Ui(FormatHourMin(static_cast<PackedTime>(LowWord(e.dateTime)))), Ui(e.message), QString()},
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
  for (const CPrivDirEntry& e : ext.privateDirectory)
    if (!Contains(excluded, e.index)) entries.push_back(&e);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CPrivDirEntry* a, const CPrivDirEntry* b) { return a->index < b->index; });
  for (const CPrivDirEntry* e : entries) combo->AddString(platform::Cp1252ToUtf8(PrivDirLabel(*e)), e->index);
  combo->SetCurSel(indexToSelect < 0 ? platform::CB_ERR : combo->FindItemData(indexToSelect));
}

void SortPrivDirEntries(CExtension& ext, int column, bool ascending) {
  std::function<int(const CPrivDirEntry&, const CPrivDirEntry&)> compare;
  switch (column) {
    case 1: compare = [](const auto& a, const auto& b) { return CompareTextNoCase(a.name, b.name); }; break;
    case 2: compare = [](const auto& a, const auto& b) { return CompareTextNoCase(a.number, b.number); }; break;
    case 3:
      compare = [](const auto& a, const auto& b) {
        return CompareTextNoCase(FormatRouteName(a.selection), FormatRouteName(b.selection));
      };
      break;
    default: compare = [](const auto& a, const auto& b) { return CompareNumbers(a.index, b.index); }; break;
  }
  SortEntries(ext.privateDirectory, ascending, compare);
  ext.privateDirectorySort = ListSort::Of(column, ascending);
}

void SortUserMsgEntries(CExtension& ext, int column, bool ascending) {
  std::function<int(const CUserMsgEntry&, const CUserMsgEntry&)> compare;
  switch (column) {
    case 1: compare = [](const auto& a, const auto& b) { return CompareTextNoCase(CallerText(a), CallerText(b)); }; break;
    case 2: compare = [](const auto& a, const auto& b) { return CompareNumbers(HighWord(a.dateTime), HighWord(b.dateTime)); }; break;
    case 3:
      compare = [](const auto& a, const auto& b) { return CompareNumbers(LowWord(a.dateTime), LowWord(b.dateTime)); };
      break;
    case 4: compare = [](const auto& a, const auto& b) { return CompareTextNoCase(a.message, b.message); }; break;
    default: compare = [](const auto& a, const auto& b) { return CompareNumbers(a.index, b.index); }; break;
  }
  SortEntries(ext.userMessages, ascending, compare);
  ext.userMessageSort = ListSort::Of(column, ascending);
}
