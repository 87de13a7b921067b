#pragma once
// The twelve list views of the extension table, the sixteen pages of the
// extension property sheet, the menu commands of the table and the columns
// each view shows. Plain data and builders: no Qt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "groups/WorkingModes.h"  // kMaxWorkingModes: the run-time columns a view can need

// Menu commands of the extension table.
inline constexpr unsigned kCmdExtAdd = 32783;
inline constexpr unsigned kCmdExtErase = 32791;
inline constexpr unsigned kCmdExtModify = 32792;
inline constexpr unsigned kCmdExtRenumber = 32793;
inline constexpr unsigned kCmdExtOptionsPage = 32794;
inline constexpr unsigned kCmdCopyRoutes = 32848;
inline constexpr unsigned kCmdCopyBarring = 32849;
inline constexpr unsigned kCmdCopyAnswerGroups = 32850;
inline constexpr unsigned kCmdPaste = 32851;

// View commands.
inline constexpr unsigned kViewDefault = 32784;
inline constexpr unsigned kViewParameters = 32785;
inline constexpr unsigned kViewRoutes = 32787;
inline constexpr unsigned kViewBarring = 32788;
inline constexpr unsigned kViewDiversions = 32790;
inline constexpr unsigned kViewIpPhones = 32855;
inline constexpr unsigned kViewDdi = 32871;
inline constexpr unsigned kViewMobility = 32859;
inline constexpr unsigned kViewAlarms = 32786;
inline constexpr unsigned kViewAnswerGroups = 32789;
inline constexpr unsigned kViewTimeouts = 32857;
inline constexpr unsigned kViewGroups = 32879;

// Positions of the views in the view table (the list view's view index).
enum ExtensionView : int {
  EV_DEFAULT = 0,
  EV_PARAMETERS,
  EV_ROUTES,
  EV_BARRING,
  EV_DIVERSIONS,
  EV_IP_PHONES,
  EV_DDI,
  EV_MOBILITY,
  EV_ALARMS,
  EV_ANSWER_GROUPS,
  EV_TIMEOUTS,
  EV_GROUPS,
};
inline constexpr int kExtensionViewCount = 12;

struct ExtensionViewInfo {
  unsigned command;
  unsigned captionId;
  int sortColumn;  // default sort of the view
  int direction;   // 2 ascending, 1 descending
};
inline constexpr std::array<ExtensionViewInfo, kExtensionViewCount> kExtensionViews{{
    {kViewDefault, 113, 4, 2},
    {kViewParameters, 517, 1, 2},
    {kViewRoutes, 537, 1, 2},
    {kViewBarring, 728, 1, 2},
    {kViewDiversions, 112, 1, 2},
    {kViewIpPhones, 1147, 5, 1},
    {kViewDdi, 881, 1, 2},
    {kViewMobility, 1053, 1, 2},
    {kViewAlarms, 542, 1, 2},
    {kViewAnswerGroups, 555, 1, 2},
    {kViewTimeouts, 1262, 1, 2},
    {kViewGroups, 1995, 1, 2},
}};

// The position of a view command in the view table; -1 for another command.
int FindExtensionView(unsigned command);

// Pages of the extension sheet in the order the sheet adds them.
enum ExtensionPage : int {
  EP_OPTIONS = 0,
  EP_PARAMETERS,
  EP_ROUTES,
  EP_BARRING,
  EP_KEYS,
  EP_DIRECTORY,
  EP_DIVERSIONS,
  EP_ACD,
  EP_IP_PHONE,
  EP_DDI,
  EP_MOBILITY,
  EP_ALARMS,
  EP_ANSWER_GROUPS,
  EP_USER_MESSAGES,
  EP_TIMEOUTS,
  EP_SHARED_LINES,
};
inline constexpr int kExtensionPageCount = 16;

struct ExtensionPageInfo {
  unsigned command;
  unsigned captionId;
  bool several;     // may be opened for several extensions at once
  bool localOnly;   // only for extensions of the own system
};
inline constexpr std::array<ExtensionPageInfo, kExtensionPageCount> kExtensionPages{{
    {32794, 119, true, false},
    {32795, 517, true, false},
    {32797, 537, false, true},
    {32798, 728, false, true},
    {32800, 120, true, false},
    {32801, 121, false, true},
    {32802, 112, true, true},
    {32803, 122, false, false},
    {32854, 1228, false, false},
    {32872, 881, true, true},
    {32858, 1053, true, false},
    {32796, 542, false, true},
    {32799, 555, false, false},
    {32804, 123, false, true},
    {32856, 1262, true, false},
    {32865, 1804, false, true},
}};

// The position of a page command in the page table; -1 for another command.
int FindExtensionPage(unsigned command);

// Copy commands with their menu texts and the paste text and view that go
// with each.
struct ExtensionCopyInfo {
  unsigned command;
  unsigned copyTextId;
  unsigned pasteTextId;
  unsigned view;
};
inline constexpr std::array<ExtensionCopyInfo, 3> kExtensionCopies{{
    {kCmdCopyRoutes, 1129, 1130, kViewRoutes},
    {kCmdCopyBarring, 1131, 1132, kViewBarring},
    {kCmdCopyAnswerGroups, 1133, 1134, kViewAnswerGroups},
}};
inline constexpr unsigned kPasteTextId = 1135;
const ExtensionCopyInfo* FindExtensionCopy(unsigned command);

// One column of a view: the heading's string id, or a heading of its own
// (UTF-8) when `heading` is not empty; width in pixels; 1 left-aligned.
struct ExtensionColumn {
  unsigned stringId = 0;
  int width = 0;
  int leftAligned = 0;
  std::string heading;
};

// The columns of a view. `modeNames` are the names (UTF-8) of the working
// modes of the current company in mode order (at most 16 are used);
// `profileLevel` decides the last column of "IP Phones".
std::vector<ExtensionColumn> ExtensionViewColumns(int view, const std::vector<std::string>& modeNames,
                                                  int profileLevel);

// Barring-table groups of the "Barring tables" view, in column order.
enum BarringGroup : int { BG_TRUNK = 0, BG_EXTENSION = 1, BG_LOCKED = 2 };
