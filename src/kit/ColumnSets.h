#pragma once
// What a table module says of its list: for every view the headings, widths
// and alignments of its columns and the order the list starts with. Column 0
// is the item column (heading 217, a blank) that carries the row image. A
// heading that the module writes itself has a placeholder string id (0 or 1,
// both without text).
#include <initializer_list>
#include <vector>

#include "platform/ui/ReportList.h"

struct TabColumnSet {
  int kind = 0;
  int view = 0;
  int sortColumn = 1;
  int direction = platform::kSortAscending;
  std::vector<platform::ColumnDesc> columns;
};

constexpr int kRightAligned = 0;
constexpr int kLeftAligned = 1;
// Headings the module writes itself (the string ids have no text).
constexpr unsigned kModuleHeading = 0;
constexpr unsigned kModuleHeadingBarring = 1;

// A run of like columns: {string id, width, alignment, how many}.
struct ColumnRun {
  unsigned stringId;
  int width;
  int leftAligned;
  int count = 1;
};

// The hidden item column, and the item column showing the row image.
inline constexpr ColumnRun kBlankColumn{217, 0, kRightAligned};
inline constexpr ColumnRun kBlankColumn20{217, 20, kRightAligned};
inline constexpr ColumnRun kBlankColumn25{217, 25, kRightAligned};
// "Number", right-aligned.
inline constexpr ColumnRun kNumberColumn{131, 75, kRightAligned};

// The columns of the runs, in order.
std::vector<platform::ColumnDesc> ColumnsOfRuns(std::initializer_list<ColumnRun> runs);
// The set of a view of a kind.
TabColumnSet MakeColumnSet(int kind, int view, int sortColumn, int direction, std::initializer_list<ColumnRun> runs);

// Every column set of the table list, by kind then view: the application
// gathers them from its table modules and gives them here when it wires the
// program (SetTabColumnSets), before the list is made.
const std::vector<TabColumnSet>& TabColumnSets();
void SetTabColumnSets(std::vector<TabColumnSet> sets);
