/*
 * Turns call-group records into what the list views show and into the keys they are sorted by.
 * GroupCellText and KeyOf switch over the same views and columns, so a column added to one needs
 * its counterpart in the other. Both get extension labels from AppendExtensionLabels, which looks
 * the keys up in the configuration image. SortGroups works out a key for each group once and then
 * reorders the pointers.
 */
#include "groups/ui/GroupViews.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "groups/GroupRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DiversionTexts.h"
#include "store/ConfigState.h"
#include "ui_helpers/ValueLists.h"

namespace {

std::string Utf8(const PbxText& text) { return text.ToUi(); }
// A number, or the labels of the extensions, as the PBX holds them.
std::string Utf8(const std::string& held) { return PbxText::Held(held).ToUi(); }

std::string Decimal(long long value) { return std::to_string(value); }

// The labels joined with the byte 0x7F, the order of the list columns.
std::string JoinedLabels(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) {
    // The separator is added only once there is some text, so the result never starts with it
    // because of the first label.
    if (!text.empty()) text += '\x7f';
    text += label;
  }
  return text;
}

// Only the letters A to Z are folded; all other bytes, accented letters included, keep their value
// and sort by it.
std::string FoldCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// What a row is ordered by: a number, then a text.
struct SortKey {
  std::uint64_t number = 0;
  std::string text;
  // A column fills either the number or the text and leaves the other at its default, so only the
  // filled part decides.
  bool operator<(const SortKey& other) const {
    if (number != other.number) return number < other.number;
    return text < other.text;
  }
};

SortKey KeyOf(const CCallGroup& g, int view, int column) {
  const unsigned generation = TheConfigState().PbxGeneration;
  // Column 1 holds the group number in every view but the default one, where it is the node.
  if (column == 1 && view != GV_DEFAULT) return {GroupNumberValue(g.number), {}};
  switch (view) {
    case GV_DEFAULT:
      switch (column) {
        case 1: return {GroupNodeOf(g.code, generation) & 0xFF, {}};
        // The node goes above the low 16 bits and the index below, so groups sort by node first:
        // node 2 with index 5 gives 131077, after node 1 with index 9, which gives 65545.
        case 2: return {(std::uint64_t{GroupNodeOf(g.code, generation)} << 16) | GroupIndexOf(g.code, generation), {}};
        case 3: return {GroupNumberValue(g.number), {}};
        case 4: return {0, FoldCase(g.name.Bytes())};
        case 5: return {static_cast<std::uint32_t>(g.type), {}};
        default: return {};
      }
    case GV_MEMBERS:
      if (column == 2) return {0, JoinedLabels(AppendExtensionLabels(g.members, nullptr))};
      return {};
    case GV_EXCLUSIONS:
      // The members act as a filter, so an excluded key that is not in the group's member list
      // counts neither here nor in the cell text.
      if (column == 2) return {0, JoinedLabels(AppendExtensionLabels(g.excluded, &g.members))};
      return {};
    case GV_DIVERSIONS:
      switch (column) {
        case 2: return {0, GroupDiversionSummary(g)};
        case 3: return {g.options & (kGroupOptQueueTrunkCalls | kGroupOptQueueExtensionCalls), {}};
        // A group without a timeout sorts together with one whose timeout is 0, although its cell
        // is empty.
        case 4: return {g.timeDiversionTimeout.set ? static_cast<std::uint32_t>(g.timeDiversionTimeout.value) : 0u, {}};
        default: return {};
      }
    default:
      return {};
  }
}

}  // namespace

int FindGroupView(unsigned command) {
  for (std::size_t i = 0; i < kGroupViews.size(); ++i)
    if (kGroupViews[i].command == command) return static_cast<int>(i);
  return -1;
}

// The -1 for an unknown command is raised to 0, the default view, so the result can be used as an
// index.
int GroupViewKindIndex(unsigned command) { return std::max(FindGroupView(command), 0); }

std::vector<std::string> AppendExtensionLabels(const std::vector<std::uint16_t>& keys,
                                               const std::vector<std::uint16_t>* filter) {
  std::vector<std::string> labels;
  const CExtensionRecords& extensions = TheConfigImage().extensions;
  // Keys keep their order and duplicates; a key without an extension record adds no label, so the
  // result can be shorter than the input.
  for (std::uint16_t key : keys) {
    if (filter && std::find(filter->begin(), filter->end(), key) == filter->end()) continue;
    if (const CExtension* ext = extensions.FindByKey(key)) labels.push_back(ext->GetLabel().Bytes());
  }
  return labels;
}

bool GroupViewShows(const CCallGroup& group, int view) {
  return view != GV_DIVERSIONS || group.HasDiversionData();
}

std::string GroupCellText(const CCallGroup& g, int view, int column) {
  if (column == 1 && view != GV_DEFAULT) return Utf8(g.number);
  switch (view) {
    case GV_MEMBERS:
      return column == 2 ? Utf8(JoinList(AppendExtensionLabels(g.members, nullptr), true)) : std::string();
    case GV_EXCLUSIONS:
      return column == 2 ? Utf8(JoinList(AppendExtensionLabels(g.excluded, &g.members), true)) : std::string();
    case GV_DIVERSIONS:
      switch (column) {
        case 2: return GroupDiversionSummary(g);
        case 3: return GroupQueuingText(g);
        case 4:
          return g.timeDiversionTimeout.set ? Decimal(static_cast<std::uint32_t>(g.timeDiversionTimeout.value))
                                            : std::string();
        default: return {};
      }
    default: {
      const unsigned generation = TheConfigState().PbxGeneration;
      switch (column) {
        case 1: return Decimal(GroupNodeOf(g.code, generation));
        case 2: return Decimal(GroupIndexOf(g.code, generation));
        case 3: return Utf8(g.number);
        case 4: return Utf8(g.name);
        case 5: return GroupTypeText(g.type);
        default: return {};
      }
    }
  }
}

void SortGroups(std::vector<const CCallGroup*>& groups, int view, int column, bool ascending) {
  if (column <= 0) return;
  std::vector<SortKey> keys;
  keys.reserve(groups.size());
  // Keys are computed once per group because some need label lookups, which would otherwise be
  // repeated for every comparison.
  for (const auto& g : groups) keys.push_back(KeyOf(*g, view, column));
  std::vector<std::size_t> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  // Descending order swaps the operands instead of reversing the result, so equal groups keep
  // their order both ways. Keys 7, 3, 7 give the order 1, 0, 2 ascending and 0, 2, 1 descending. A
  // column the view lacks gives equal keys, and nothing moves.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
  });
  std::vector<const CCallGroup*> sorted;
  sorted.reserve(groups.size());
  for (std::size_t i : order) sorted.push_back(groups[i]);
  groups = std::move(sorted);
}
