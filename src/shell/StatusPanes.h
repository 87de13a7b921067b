#pragma once
// The seven information panes of the status bar and what each shows: link
// state, the PBX's address, the PBX's date, time and working mode, the system
// type, the system name, the configuration file and the user profile.
#include <array>
#include <string>

inline constexpr int kStatusPaneCount = 7;

// Indicator ids of the panes, in order (pane index 0 is the first of them).
inline constexpr std::array<unsigned, kStatusPaneCount> kStatusPaneIds{1000, 1001, 1162, 1002, 1014, 1015, 1094};

// The UTF-8 text of pane `index` (0 to 6) now; empty for any other index.
// Panes 3 and 4 read the configuration image: the name of its system type in
// the language of the equipment names, and its system name.
std::string StatusPaneText(int index);

// The string id naming a profile level: User for 0 and any level outside 1 to 3.
unsigned ProfileNameId(int level);
