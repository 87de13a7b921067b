/*
 * Orders a DDI table's entries for display and works out two bulk changes as plans. The display
 * order joins the sort state kept per table key in ListViewStates with CompareDdiEntries, by way
 * of ShownOrder. The planners change no record; they report a refusal inside the plan they return,
 * so a caller has to look at `refusal` before using the entries or suffixes.
 */
#include "rules/DdiEntryList.h"

#include <algorithm>
#include <array>

#include "ddi_lcr/DdiRecords.h"
#include "platform/ListViewStates.h"
#include "rules/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

template <class T>
int ThreeWay(T a, T b) {
  // Comparing rather than subtracting keeps the sign right for unsigned values, where a difference
  // could wrap.
  return (a > b) - (a < b);
}

constexpr std::uint64_t kMaxRenumberValue = 4294967295ull;

}  // namespace

int CompareDdiEntries(const CDdiEntry& a, const CDdiEntry& b, int column, bool ascending, std::string_view labelA,
                      std::string_view labelB) {
  int result = 0;
  switch (column) {
    case 1: result = CompareTextNoCase(a.name.Bytes(), b.name.Bytes()); break;
    case 2: result = CompareTextNoCase(a.incomingSuffix, b.incomingSuffix); break;
    case 3: result = CompareTextNoCase(a.outgoingSuffix, b.outgoingSuffix); break;
    case 4: result = CompareTextNoCase(labelA, labelB); break;
    case 5: result = ThreeWay(a.maxDuration, b.maxDuration); break;
    case 6: result = ThreeWay(a.greetingService, b.greetingService); break;
    case 7: result = ThreeWay(a.ctiService, b.ctiService); break;
    default: result = ThreeWay(a.number, b.number); break;
  }
  return ascending ? result : -result;
}

ListSort DdiEntrySort(std::uint16_t tableKey) {
  return ListViewStates().Sort(ListView::DdiEntries, tableKey).value_or(ListSort{2, platform::kSortAscending});
}

int EntryNumber(const CDdiEntry& entry) { return entry.number; }

std::vector<const CDdiEntry*> ShownDdiEntries(const CDdiTableRec& table) {
  const ListViewState* view = ListViewStates().State(ListView::DdiEntries, table.key);
  const int column = view ? view->sort.column : 0;
  // ShownOrder reverses for a descending sort.
  return ShownOrder(table.Entries(), view, EntryNumber, [column](const CDdiEntry& a, const CDdiEntry& b) {
    // Labels are formatted only for column 4, the one column that compares them.
    if (column != 4) return CompareDdiEntries(a, b, column, true);
    return CompareDdiEntries(a, b, column, true, FormatDestinationShort(a.destination),
                             FormatDestinationShort(b.destination));
  });
}

void SortDdiEntryList(const CDdiTableRec& table, const ListSort& sort) {
  // The arguments are evaluated before SetSort runs, so the keys passed are in the order shown
  // under the previous sort.
  ListViewStates().SetSort(ListView::DdiEntries, table.key, sort, ShownKeys(ShownDdiEntries(table), EntryNumber));
}

std::string PadNumberToDigits(std::string_view number, int digits) {
  // "12" at 4 digits gives "0012" and "12345" at 3 gives "345"; zero or negative digits give an
  // empty text.
  const auto n = static_cast<std::size_t>(std::max(digits, 0));
  if (number.size() < n) return std::string(n - number.size(), '0') + std::string(number);
  return std::string(number.substr(number.size() - n));
}

DdiGenerationPlan PlanDdiGeneration(const std::vector<int>& kept, const std::vector<DdiGenerationSource>& sources,
                                    int digits) {
  DdiGenerationPlan plan;
  std::array<bool, kDdiEntryMax> used{};
  for (int number : kept)
    if (number >= 0 && number < kDdiEntryMax) used[static_cast<std::size_t>(number)] = true;
  // `next` only moves forward, as every number below it is already taken. With 0 and 2 kept, three
  // sources get 1, 3 and 4.
  std::size_t next = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (sources[i].number.empty()) {
      plan.refusal = DdiGenerationPlan::Refusal::NoNumber;
      plan.refusedSource = i;
      plan.entries.clear();
      return plan;
    }
    while (next < used.size() && used[next]) ++next;
    if (next == used.size()) {
      plan.refusal = DdiGenerationPlan::Refusal::Capacity;
      plan.entries.clear();
      return plan;
    }
    used[next] = true;
    plan.entries.push_back(
        {static_cast<std::uint16_t>(next), PadNumberToDigits(sources[i].number, digits), sources[i].extensionKey});
  }
  return plan;
}

DdiRenumberPlan PlanSuffixRenumbering(std::string_view start, std::size_t count) {
  DdiRenumberPlan plan;
  const bool digitsOnly = !start.empty() && std::all_of(start.begin(), start.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!digitsOnly) {
    plan.refusal = DdiRenumberPlan::Refusal::NotDigits;
    return plan;
  }
  // For a start of zeros only, the last zero is kept as the value: "000" splits into "00" and "0".
  const std::size_t firstDigit = std::min(start.find_first_not_of('0'), start.size() - 1);
  const std::string_view value = start.substr(firstDigit);
  const std::string zeros(firstDigit, '0');
  // A value of more than 10 digits passes the limit whatever follows.
  if (value.size() > 10) {
    plan.refusal = DdiRenumberPlan::Refusal::TooLong;
    return plan;
  }
  const std::uint64_t first = std::stoull(std::string(value));
  // The last suffix is the longest, so checking it covers them all. "098" for three entries ends
  // at 100, which with its one zero makes 4 characters.
  const std::uint64_t last = first + (count ? count - 1 : 0);
  if (last > kMaxRenumberValue || zeros.size() + std::to_string(last).size() > kDdiSuffixMax) {
    plan.refusal = DdiRenumberPlan::Refusal::TooLong;
    return plan;
  }
  plan.suffixes.reserve(count);
  for (std::size_t k = 0; k < count; ++k) plan.suffixes.push_back(zeros + std::to_string(first + k));
  return plan;
}
