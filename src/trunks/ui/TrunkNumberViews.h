#pragma once
// The eight list views of the trunk-number table: their commands, titles and
// columns (the four per-mode views build theirs for the working modes of the
// current company), the text of every cell, which rows each view shows and
// the order of the rows. Plain data and functions: no widgets.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "trunks/TrunkNumber.h"

// View commands, in the order of the "View mode" submenu.
inline constexpr unsigned kViewTknLines = 32813;
inline constexpr unsigned kViewTknName = 32784;
inline constexpr unsigned kViewTknOptions = 32814;
inline constexpr unsigned kViewTknGreetings = 32816;
inline constexpr unsigned kViewTknIp = 32873;
inline constexpr unsigned kViewTknDestinations = 32815;
inline constexpr unsigned kViewTknData = 32874;
inline constexpr unsigned kViewTknMaxDuration = 32875;

enum TrunkNumberView : int {
  TNV_LINES = 0,
  TNV_NAME,
  TNV_OPTIONS,
  TNV_GREETINGS,
  TNV_IP,
  TNV_DESTINATIONS,
  TNV_DATA,
  TNV_MAX_DURATION,
};
inline constexpr int kTrunkNumberViewCount = 8;

struct TrunkNumberViewInfo {
  unsigned command;
  unsigned titleId;
};
inline constexpr std::array<TrunkNumberViewInfo, kTrunkNumberViewCount> kTrunkNumberViews{{
    {kViewTknLines, 491},
    {kViewTknName, 132},
    {kViewTknOptions, 119},
    {kViewTknGreetings, 493},
    {kViewTknIp, 1142},
    {kViewTknDestinations, 492},
    {kViewTknData, 1121},
    {kViewTknMaxDuration, 1082},
}};
// The position of a view command; -1 for another command.
int FindTrunkNumberView(unsigned command);
// Whether the view has one group of columns per working mode.
bool IsPerModeView(int view);
// The number of column groups of a per-mode view (3, 4, 3 or 1; 0 otherwise).
int ModeGroupCount(int view);

// One column: heading by string id, or its own heading (UTF-8) when set.
struct TrunkNumberColumn {
  unsigned stringId = 0;
  int width = 0;
  int leftAligned = 0;
  std::string heading;
};
// The columns of a view; `modeNames` (UTF-8) are the working modes of the
// current company (at most 16 used).
std::vector<TrunkNumberColumn> TrunkNumberViewColumns(int view, const std::vector<std::string>& modeNames);

// What the rows of a view depend on besides the record.
struct TrunkRowContext {
  int view = TNV_LINES;
  int company = 0;  // the current company's number
  int modes = 0;         // its working modes (0..16)
};
// Whether the view shows the number: the per-mode views only the numbers of
// the current company, "IP lines" only IP numbers.
bool TrunkViewShowsNumber(const CTrunkNumber& tn, const TrunkRowContext& ctx);
// Row image: 0 a number that is not IP; an IP number 1 with a user name, else 3.
int TrunkNumberRowImage(const CTrunkNumber& tn);
// The text of one cell of a row (UTF-8): empty for column 0 (the image) and
// for a column the view does not have.
std::string TrunkNumberCellText(const CTrunkNumber& tn, const TrunkRowContext& ctx, int column);
// The text of a destination key in the destination views: "None", "E.",
// "G.", "DDI n" or "?" (UTF-8). `ddiPoaGroup` picks the "None" of the DDI/POA
// group.
std::string TrunkDestinationText(std::uint16_t key, bool ddiPoaGroup);
// The labels with type of the number's lines that exist, joined by ", " (UTF-8).
std::string FormatTrunkLineList(const CTrunkNumber& tn);

// Compares two numbers for the list's order (see the view's rules);
// negative, 0 or positive, already turned for a descending order.
int CompareTrunkNumbers(const CTrunkNumber& a, const CTrunkNumber& b, const TrunkRowContext& ctx, int column,
                        bool ascending);
void SortTrunkNumbers(std::vector<const CTrunkNumber*>& records, const TrunkRowContext& ctx, int column,
                      bool ascending);
