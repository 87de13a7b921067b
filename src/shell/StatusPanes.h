#pragma once
// The seven information panes of the status bar and what each shows: link
// state, the PBX's address, the PBX's date, time and working mode, the system
// type, the system name, the configuration file and the user profile.
#include <array>
#include <functional>
#include <string>

inline constexpr int kStatusPaneCount = 7;

// Indicator ids of the panes, in order (pane index 0 is the first of them).
inline constexpr std::array<unsigned, kStatusPaneCount> kStatusPaneIds{1000, 1001, 1162, 1002, 1014, 1015, 1094};

// What the panes read of the configuration image, installed by the image's
// owner; both give Windows-1252 text. Unset: the pane stays empty.
struct StatusPaneSources {
  std::function<std::string()> systemTypeName;  // name of the configuration's system type
  std::function<std::string()> systemName;      // the system name of the configuration
};
StatusPaneSources& StatusPaneHooks();

// The UTF-8 text of pane `index` (0 to 6) now; empty for any other index.
std::string StatusPaneText(int index);

// The string id naming a profile level: User for 0 and any level outside 1 to 3.
unsigned ProfileNameId(int level);
