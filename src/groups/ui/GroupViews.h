#pragma once
// The four list views of the call-group table, their row texts and their
// orders, and the commands of the table's two menus. Plain data and
// functions over the records: no Qt.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "groups/CallGroup.h"

// Menu commands of the group table.
inline constexpr unsigned kCmdGroupAdd = 32783;
inline constexpr unsigned kCmdGroupErase = 32791;
inline constexpr unsigned kCmdGroupModify = 32792;
inline constexpr unsigned kCmdGroupOptionsPage = 32794;
inline constexpr unsigned kCmdGroupMembersPage = 32807;
inline constexpr unsigned kCmdGroupExclusionsPage = 32808;
inline constexpr unsigned kCmdGroupDiversionsPage = 32802;
inline constexpr unsigned kCmdGroupAcdPage = 32803;

// View commands, in view order.
inline constexpr unsigned kGroupViewDefault = 32784;
inline constexpr unsigned kGroupViewMembers = 32805;
inline constexpr unsigned kGroupViewExclusions = 32806;
inline constexpr unsigned kGroupViewDiversions = 32790;

enum GroupView : int { GV_DEFAULT = 0, GV_MEMBERS, GV_EXCLUSIONS, GV_DIVERSIONS };
inline constexpr int kGroupViewCount = 4;

struct GroupViewInfo {
  unsigned command;
  unsigned captionId;
};
inline constexpr std::array<GroupViewInfo, kGroupViewCount> kGroupViews{{
    {kGroupViewDefault, 113},     // Default
    {kGroupViewMembers, 125},     // Extensions list
    {kGroupViewExclusions, 126},  // Exclusions list
    {kGroupViewDiversions, 112},  // Diversions
}};

// The pages of the group sheet in the order the sheet adds them.
struct GroupPageInfo {
  unsigned command;
  unsigned captionId;
  bool several;    // opens for several groups at once
  bool localOnly;  // only for groups of this PBX
};
inline constexpr std::array<GroupPageInfo, 5> kGroupPages{{
    {kCmdGroupOptionsPage, 119, true, false},      // Options
    {kCmdGroupMembersPage, 125, false, true},      // Extensions list
    {kCmdGroupExclusionsPage, 126, false, true},   // Exclusions list
    {kCmdGroupDiversionsPage, 112, true, true},    // Diversions
    {kCmdGroupAcdPage, 122, false, true},          // Automatic call delivering
}};

// The position of a view command in the view table; -1 for another command
// (GroupViewKindIndex gives 0 for those).
int FindGroupView(unsigned command);
int GroupViewKindIndex(unsigned command);

// The labels of the keys that name extensions, in order (number, "-" and
// name; Windows-1252); with `filter`, only keys that are also in it.
std::vector<std::string> AppendExtensionLabels(const std::vector<std::uint16_t>& keys,
                                               const std::vector<std::uint16_t>* filter);

// Whether the view lists the group ("Diversions" only groups with something
// to show there).
bool GroupViewShows(const CCallGroup& group, int view);
// The text of a cell of the group's row in the view (UTF-8; column 0 and
// columns the view does not have are empty).
std::string GroupCellText(const CCallGroup& group, int view, int column);
// Sorts the records in place by the view's column; column 0 and columns the
// view does not have keep the order as it is.
void SortGroups(std::vector<const CCallGroup*>& groups, int view, int column, bool ascending);
