#pragma once
// The layout of a dialog or page that moves rows between two lists: a label
// over each list, the buttons that move rows between them in a column
// between the lists, and optional buttons (move up, move down) in a column
// right of the second list.
#include <initializer_list>

class QGridLayout;
namespace platform {
class Dialog;
class ListBox;
class ReportList;
}  // namespace platform

struct TwoListIds {
  int firstLabel;
  int firstList;
  int secondLabel;
  int secondList;
};

// Lays out the dialog's body. Both lists select several rows; each list,
// label and tool button is registered under its id. Returns the two lists.
struct TwoLists {
  platform::ListBox* first;
  platform::ListBox* second;
};
TwoLists LayOutTwoLists(platform::Dialog& dialog, const TwoListIds& ids, std::initializer_list<int> betweenButtons,
                        std::initializer_list<int> sideButtons);

// The same with report lists, whose headings name them: a label id of 0
// puts no label over its list. Rows below the lists (from row `nextRow` of
// `grid`) are the caller's.
struct TwoReportLists {
  platform::ReportList* first;
  platform::ReportList* second;
  QGridLayout* grid;
  int nextRow;
};
TwoReportLists LayOutTwoReportLists(platform::Dialog& dialog, const TwoListIds& ids,
                                    std::initializer_list<int> betweenButtons, std::initializer_list<int> sideButtons);
