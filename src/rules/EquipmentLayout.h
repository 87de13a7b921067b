#pragma once
// Where the equipment view draws the cabinet, and what lies under a point.
//
// Everything is in layout units of 1/100 inch, origin at the top left of the
// drawing, y growing downward. The drawing, the printing and the clicks all
// read the same layout, so a box is hit exactly where it is drawn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "system/EquipmentModel.h"

// A rectangle whose edges belong to it (left <= x <= right, top <= y <= bottom).
struct EquipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return !IsEmpty() && x >= left && x <= right && y >= top && y <= bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const EquipRect&) const = default;
};

// A one-unit connector line from a sub-slot to its port column.
struct EquipLine {
  int x = 0;
  int y1 = 0;
  int y2 = 0;
  bool blue = false;  // sub-slots 0 and 2 are blue, 1 and 3 red
};

// One card position of the shown cabinet.
struct CardSlotLayout {
  int position = 0;   // 0..63
  int cardCode = 0;   // configured (detected in diagnostic mode)
  bool empty = true;  // card code 0 or 1
  bool cpu = false;   // card code 2
  bool expansionHead = false;  // a multiple of 4 above 0
  EquipRect box;      // the outer box of the position
  EquipRect card;     // the card itself
  std::array<EquipRect, kModulesPerCard> subSlot{};
  std::array<int, kModulesPerCard> moduleCode{};   // configured (detected in diagnostic mode)
  std::array<bool, kModulesPerCard> hasPorts{};    // the module's port column is drawn
  // Port boxes as drawn (every box of a module's column) and the boxes of the
  // ports the port list holds (empty for the others), which clicks hit.
  std::array<EquipRect, kPortsPerCard> portBox{};
  std::array<EquipRect, kPortsPerCard> port{};
  std::vector<EquipLine> connectors;
};

// The boxes of a label list drawn under a sub-slot of the CPU card.
struct LabelColumn {
  std::vector<EquipRect> boxes;
  int bottom = 0;  // bottom of the last box (the sub-slot's bottom when there is none)
};

// The trunk lines of one CPU port (2 to 5) under sub-slot 0.
struct TrunkLabelColumn {
  int portNumber = 0;
  std::vector<EquipRect> boxes;
  EquipRect tag;      // the port number beside the first box
  EquipRect bracket;  // spans the boxes
};

// What the layout needs besides the equipment model.
struct LayoutInput {
  int systemType = 0;       // of the shown cabinet
  int configSystemType = 0; // of the configuration (the CPU card's sub-slot 0 rule)
  int cabinet = 0;          // 0 main, n expansion n
  bool diagnostic = false;
  int expansionCount = 0;   // entries of the cabinet list after "Master"
  // The number of each entry's expansion (entry i shows expansion i + 1 when
  // none is given).
  std::vector<int> expansionNumbers;
  // Label counts of the CPU card's lists (Ethernet port, trunk ports 2..5,
  // extensions on the VPN port).
  int ethLabels = 0;
  std::array<int, 4> trunkLabels{};
  int vpnNumbers = 0;
};

struct EquipmentLayout {
  int rows = 1;
  int columns = 0;
  int gridTop = 0;
  std::vector<CardSlotLayout> cards;  // the positions drawn, in grid order
  // Cabinet list: "Master" and one entry per expansion; empty without expansions.
  EquipRect master;
  std::vector<EquipRect> expansions;
  std::vector<int> expansionNumbers;  // the cabinet each entry shows
  // The CPU card's label lists (main cabinet only for the Ethernet labels).
  int cpuPosition = -1;
  LabelColumn eth;
  std::vector<TrunkLabelColumn> trunks;
  LabelColumn vpn;
  // The height the drawing needs (at least the labels' bottom).
  int neededHeight = 0;
  // The width the drawing needs: kLayoutWidth, or more when the cabinet's
  // columns and its cabinet list reach further right.
  int neededWidth = 0;
  // The width of what is drawn (cards, ports, labels, cabinet list) with its
  // margins, however narrow.
  int contentWidth = 0;

  const CardSlotLayout* Card(int position) const;
};

// Layout constants.
constexpr int kLayoutWidth = 790;
constexpr int kMinLayoutHeight = 650;
constexpr int kLegendX = 20;
constexpr int kLegendY = 10;

// Rows of a cabinet of that system type: 2 for 6, 9 and 12, else 1.
int CabinetRows(int systemType);
// Top of the card grid: 220, 30 for system types 13 and 14; 50 more in
// diagnostic mode.
int CardGridTop(int systemType, bool diagnostic);
// The card positions a cabinet of that type shows: N of the type; an
// expansion shows only its own four positions.
int CabinetPositions(const CEquipmentModel& model, int systemType, int cabinet);

EquipmentLayout BuildEquipmentLayout(const CEquipmentModel& model, const LayoutInput& input);

// The tops of the bands that a printout cuts the drawing into, each at most
// `bandHeight` high, from 0 down to the drawing's height: a band ends above a
// box (card, port, label, cabinet entry) that would reach below its bottom,
// so that no box is cut in two, unless the box alone is taller than a band.
// The line at a band's bottom belongs to it as well as to the next band.
std::vector<int> PrintBandTops(const EquipmentLayout& layout, int bandHeight);

// Legend entry i: the swatch and the name field beside it.
EquipRect LegendSwatch(int index);
EquipRect LegendNameField(int index);

// ---- What a click does, and the cursor ----

enum class EquipAction {
  None,          // nothing under the point
  Consumed,      // something is there but opens nothing here (the modem port)
  PlugInDialog,  // position, subSlot; `selected` is drawn highlighted meanwhile
  VoiceMailDialog,
  EthCardSheet,  // position (the CPU card's Ethernet card, sub-slot 2)
  CardDialog,
  PortDialog,    // position, port
  T0Popup,
  S0Popup,
  PingPopup,     // position (the CPU card's Ethernet port)
  ShowCabinet    // cabinet
};

struct EquipClick {
  EquipAction action = EquipAction::None;
  int position = -1;
  int subSlot = -1;
  int selectedSubSlot = -1;  // the sub-slot drawn highlighted while a dialog is open
  int port = -1;
  int cabinet = 0;
  bool needsProfile = false;  // ask for an editing profile first
};

// The state a click and the cursor depend on.
struct ClickContext {
  bool diagnostic = false;
  bool popupWatching = false;  // a T0 or S0 monitor watches a port
  int configSystemType = 0;
};

// What a click at (x, y) opens.
EquipClick ResolveClick(const EquipmentLayout& layout, const CEquipmentModel& model, const ClickContext& ctx,
                        int x, int y);
// Whether the hand cursor shows at (x, y).
bool HandCursorAt(const EquipmentLayout& layout, const CEquipmentModel& model, const ClickContext& ctx, int x,
                  int y);

// ---- Expansions ----

// One expansion as the expansion table holds it.
struct ExpansionEntry {
  int number = 0;      // 1..15
  int systemType = 6;  // the record's type; 6 when it is no system type
  std::string label;   // the record's label: "<number>-<name or address>" (Windows-1252)
};
// The expansions of the expansion table, in number order.
std::vector<ExpansionEntry> ListExpansions();
// The text of the entry in the cabinet list: "EXP " and the label (UTF-8).
std::string CabinetListText(const ExpansionEntry& entry);
// The system type of the cabinet: the configuration's for 0, the expansion's
// (6 when it has no record) otherwise.
int CabinetSystemType(int cabinet);
