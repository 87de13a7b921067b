/*
 * Builds the column list of each extension view and maps menu commands to their entries in the
 * view, page and copy tables. A view starts from its fixed columns, always led by the blank item
 * column; ExtensionViewColumns() then appends the columns that depend on the working modes, or
 * drops one according to the profile level. Column positions matter outside the builders too,
 * since the default sort columns in the view table refer to them.
 */
#include "extensions/ui/ExtensionViews.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Texts.h"

namespace {

// Values for `leftAligned`: 1 aligns a column left, 0 right.
constexpr int kLeft = 1;
constexpr int kRight = 0;

// Column 0 of every view: a blank heading and no width.
const ExtensionColumn kItemColumn{217, 0, kRight, {}};
// Shared by all the views, though not always at the same position: column 4 in the default view, 2
// in "IP Phones" and 1 in the others.
const ExtensionColumn kNumberColumn{131, 75, kRight, {}};

// Because the item column is put in front, the first entry passed in becomes column 1. Inserting
// an entry shifts those after it, and the view's `sortColumn` must then follow: the default view
// sorts by column 4, which is its fourth entry here, the number.
std::vector<ExtensionColumn> Columns(std::initializer_list<ExtensionColumn> rest) {
  std::vector<ExtensionColumn> columns{kItemColumn};
  columns.insert(columns.end(), rest.begin(), rest.end());
  return columns;
}

// Gives the part of a view that needs no run-time data. An unknown view still gets the item
// column, so the result is never empty.
std::vector<ExtensionColumn> FixedColumns(int view) {
  switch (view) {
    case EV_DEFAULT:
      return Columns({{127, 60, kRight, {}},
                      {129, 50, kRight, {}},
                      {130, 105, kRight, {}},
                      kNumberColumn,
                      {132, 150, kLeft, {}},
                      {1987, 80, kLeft, {}},
                      {133, 80, kLeft, {}}});
    case EV_PARAMETERS:
      return Columns({kNumberColumn,
                      {518, 90, kRight, {}},
                      {519, 150, kRight, {}},
                      {1968, 110, kRight, {}},
                      {521, 120, kRight, {}},
                      {522, 120, kRight, {}},
                      {523, 120, kRight, {}},
                      {1430, 180, kRight, {}},
                      {525, 110, kLeft, {}},
                      {932, 120, kLeft, {}},
                      {1318, 150, kLeft, {}}});
    case EV_ROUTES:
      // The working-mode columns are appended after these by ExtensionViewColumns().
      return Columns({kNumberColumn, {474, 110, kRight, {}}});
    case EV_BARRING:
      return Columns({kNumberColumn});
    case EV_DIVERSIONS:
      return Columns({kNumberColumn,
                      {981, 300, kLeft, {}},
                      {982, 300, kLeft, {}},
                      {988, 120, kLeft, {}},
                      {1991, 170, kRight, {}}});
    // The entry with string id 1355 has to stay last: ExtensionViewColumns() removes the last
    // column for lower profile levels without looking at which one it is.
    case EV_IP_PHONES:
      return Columns({{129, 50, kRight, {}},
                      kNumberColumn,
                      {582, 100, kLeft, {}},
                      {1031, 60, kRight, {}},
                      {133, 125, kLeft, {}},
                      {1233, 100, kLeft, {}},
                      {1089, 240, kLeft, {}},
                      {1328, 110, kRight, {}},
                      {1383, 80, kRight, {}},
                      {1861, 85, kRight, {}},
                      {1103, 70, kLeft, {}},
                      {1268, 160, kLeft, {}},
                      {1284, 170, kLeft, {}},
                      {1385, 110, kLeft, {}},
                      {1834, 160, kLeft, {}},
                      {1355, 130, kLeft, {}}});
    case EV_DDI:
      return Columns({kNumberColumn, {526, 165, kLeft, {}}, {527, 95, kLeft, {}}, {1277, 195, kLeft, {}}});
    case EV_MOBILITY:
      return Columns({kNumberColumn,
                      {1059, 220, kLeft, {}},
                      {1058, 170, kLeft, {}},
                      {904, 95, kLeft, {}},
                      {1056, 150, kLeft, {}},
                      {1057, 170, kLeft, {}},
                      {945, 220, kLeft, {}},
                      {524, 140, kLeft, {}},
                      {572, 220, kLeft, {}},
                      {1932, 120, kLeft, {}},
                      {1933, 220, kLeft, {}}});
    case EV_ALARMS:
      return Columns({kNumberColumn, {543, 100, kLeft, {}}, {544, 90, kLeft, {}}});
    case EV_ANSWER_GROUPS:
      return Columns({kNumberColumn, {557, 500, kLeft, {}}});
    case EV_TIMEOUTS:
      return Columns({kNumberColumn, {1261, 170, kRight, {}}});
    case EV_GROUPS:
      return Columns({kNumberColumn, {1995, 600, kLeft, {}}});
    default:
      return Columns({});
  }
}

// Same order as BarringGroup, so a group's value is also its place among the column groups.
constexpr unsigned kBarringGroupTitles[3] = {1023, 1024, 440};  // Trunk selection, Extension selection, Phone locked

}  // namespace

// The index found doubles as an ExtensionView value, so the table and the enum must keep the same
// order: kViewDdi is found at 6, which is EV_DDI.
int FindExtensionView(unsigned command) {
  for (std::size_t i = 0; i < kExtensionViews.size(); ++i)
    if (kExtensionViews[i].command == command) return static_cast<int>(i);
  return -1;
}

// The same agreement holds between the page table and ExtensionPage: command 32854 gives 8,
// EP_IP_PHONE. The commands are not in ascending order there, hence the plain search.
int FindExtensionPage(unsigned command) {
  for (std::size_t i = 0; i < kExtensionPages.size(); ++i)
    if (kExtensionPages[i].command == command) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the constant table, so it stays valid and must not be freed. Null for a
// command that copies nothing, kCmdPaste included.
const ExtensionCopyInfo* FindExtensionCopy(unsigned command) {
  for (const ExtensionCopyInfo& copy : kExtensionCopies)
    if (copy.command == command) return &copy;
  return nullptr;
}

std::vector<ExtensionColumn> ExtensionViewColumns(int view, const std::vector<std::string>& modeNames,
                                                  int profileLevel) {
  std::vector<ExtensionColumn> columns = FixedColumns(view);
  // Names beyond kMaxWorkingModes are ignored; with no names, the routes and barring views keep
  // just their fixed columns.
  const std::size_t modes = std::min<std::size_t>(modeNames.size(), kMaxWorkingModes);
  if (view == EV_ROUTES) {
    // String id 0 goes with a heading of its own, here the mode's name.
    for (std::size_t m = 0; m < modes; ++m) columns.push_back({0, 120, kLeft, modeNames[m]});
  } else if (view == EV_BARRING) {
    // One run of mode columns per group, starting at column 2. With three modes, mode 1 of
    // BG_LOCKED is column 2 + 2 * 3 + 1 = 9. Only the first column of a run names the group, and
    // is wider to hold it.
    for (unsigned title : kBarringGroupTitles) {
      for (std::size_t m = 0; m < modes; ++m) {
        if (m == 0)
          columns.push_back({0, 185, kLeft, platform::LoadText(title) + ": " + modeNames[m]});
        else
          columns.push_back({0, 100, kLeft, modeNames[m]});
      }
    }
  } else if (view == EV_IP_PHONES && profileLevel <= 2) {
    columns.pop_back();  // "No BLF event list" only for the maker's profile
  }
  return columns;
}
