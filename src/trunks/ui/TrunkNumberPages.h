#pragma once
// The pages of the trunk-number sheet as the table's menus and the sheet name
// them.

// The pages of the trunk-number sheet, in the order the sheet adds them.
struct TrunkNumberPageInfo {
  unsigned command;
  unsigned titleId;
  bool several;   // may open for several numbers at once
  bool perMode;   // needs every selected number in one company
};
inline constexpr TrunkNumberPageInfo kTrunkNumberPages[] = {
    {32817, 491, false, false},   // Trunk lines' list
    {32794, 119, true, false},    // Options
    {32819, 493, true, true},     // Greetings
    {32820, 554, false, false},   // IP line configuration
    {32818, 492, true, true},     // Destinations
    {32843, 1121, true, true},    // Data destinations
    {32876, 1965, true, true},    // Destination for ND calls
    {32846, 1082, true, true},    // Max duration incoming call
};
// The positions of the pages in kTrunkNumberPages.
enum TrunkNumberPage : int {
  TNP_LINES = 0,
  TNP_OPTIONS,
  TNP_GREETINGS,
  TNP_IP,
  TNP_DESTINATIONS,
  TNP_DATA_DESTINATIONS,
  TNP_ND_DESTINATION,
  TNP_MAX_DURATION,
};
inline constexpr unsigned kCmdTknLinesPage = 32817;
inline constexpr unsigned kCmdTknOptionsPage = 32794;
inline constexpr unsigned kCmdTknIpPage = 32820;
