/*
 * Turns the equipment model into rectangles for one cabinet and tells what lies under a point of
 * them. BuildEquipmentLayout places the cards with their port columns first, then the CPU card's
 * label lists, then the cabinet list, and carries the lowest bottom along to size the drawing.
 * PrintBandTops works on the finished layout alone; ResolveClick and HandCursorAt also look up
 * card codes and port types in the model, so they need the model the layout was built from. The
 * expansion functions read the configuration image instead. No state is kept here between calls.
 */
#include "rules/EquipmentLayout.h"

#include <algorithm>

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "system/PortInfo.h"
#include "system/SystemRecords.h"

namespace {

constexpr int kGridLeft = 20;
// Both pitches leave 8 units between neighbouring boxes: 188 - 180 across and 70 - 62 down.
constexpr int kColumnPitch = 188;
constexpr int kRowPitch = 70;
constexpr int kBoxWidth = 180;
constexpr int kBoxHeight = 62;
constexpr int kSubSlotPitch = 45;
constexpr int kPortBoxWidth = 86;
constexpr int kPortBoxHeight = 17;
// One more than the box height. Both edges belong to a rectangle, so with an equal pitch a point
// on the border would hit two ports.
constexpr int kPortBoxPitch = 18;
constexpr int kLabelHeight = 16;
constexpr int kCabinetEntryWidth = 165;
constexpr int kCabinetEntryHeight = 18;
constexpr int kCabinetEntryPitch = 20;
constexpr int kTagWidth = 12;

// Expansion n starts at position 4n, so expansion 15 takes 60 to 63, the last positions there are.
constexpr int kMaxExpansions = 15;
constexpr unsigned kExpansionTextId = 1812;  // EXP
constexpr int kDefaultExpansionType = 6;

// The layout, the clicks and the cursor all ask this about the configuration's system type, not
// the shown cabinet's. A change here moves the trunk lists and the sub-slot 0 dialog together.
bool IsSystemType6_9_13(int type) { return type == 6 || type == 9 || type == 13; }

// Does no range check: BuildEquipmentLayout skips positions outside the model before it calls
// this.
int CardCodeAt(const CEquipmentModel& m, int p, bool diagnostic) {
  return diagnostic ? m.detectedCardType[static_cast<std::size_t>(p)] : m.cardType[static_cast<std::size_t>(p)];
}

int ModuleCodeAt(const CEquipmentModel& m, int p, int s, bool diagnostic) {
  const auto& row = diagnostic ? m.detectedPlugInType[static_cast<std::size_t>(p)]
                               : m.plugInType[static_cast<std::size_t>(p)];
  return row[static_cast<std::size_t>(s)];
}

// The port column of a module: four boxes of the ports 4s..4s+3 that the port
// list holds, and its connector line.
void LayoutModulePorts(const CEquipmentModel& model, int half, CardSlotLayout& slot, int s) {
  const EquipRect& S = slot.subSlot[static_cast<std::size_t>(s)];
  const bool odd = s == 1 || s == 3;
  // Decides whether the ports hang below the card or stand above it. With 4 positions in two rows
  // half is 2, so positions 0 and 1 (bottom row) go down and 2 and 3 (top row) go up.
  const bool below = slot.position % kSlotsPerUnit < half;
  const int left = S.left - (odd ? 43 : 0);
  // An odd module shares the column of the even one to its left: 43 units back against a sub-slot
  // pitch of 45 puts it 2 right of it, and 160 instead of 70 puts it lower. The even boxes end at
  // 70 + 3 * 18 + 17 = 141, so the two stacks do not meet.
  const int firstTop = (below ? S.top : S.top - 300) + (odd ? 160 : 70);
  const int x = left + (s == 1 ? 56 : s == 3 ? 60 : 28);
  auto hasModule = [&](int other) {
    return other >= 0 && other < kModulesPerCard && slot.moduleCode[static_cast<std::size_t>(other)] > 1;
  };
  if (below) {
    // The line of an odd module would run through the even module's boxes, so it is split.
    // Measured from S.top, the sub-slot ends at 30 and the boxes span 70 to 141; the line stops at
    // 74 and resumes at 145.
    if (odd && hasModule(s - 1)) {
      slot.connectors.push_back({x, S.bottom, S.bottom + 44, !odd});
      slot.connectors.push_back({x, S.bottom + 115, firstTop, !odd});
    } else {
      slot.connectors.push_back({x, S.bottom, firstTop, !odd});
    }
  } else {
    // Above the card the line starts inside the fourth box, which covers firstTop + 54 to firstTop
    // + 71.
    const int end = firstTop + 60;
    // Here the even stack is the far one, so its line is the one to split. The odd boxes span
    // S.top - 140 to S.top - 69; the line leaves out S.top - 140 to S.top - 84.
    if (!odd && hasModule(s + 1)) {
      slot.connectors.push_back({x, S.top - 4 - 80, S.top - 4, !odd});
      slot.connectors.push_back({x, end, S.top - 140, !odd});
    } else {
      slot.connectors.push_back({x, end, S.top - 4, !odd});
    }
  }
  for (int i = 0; i < 4; ++i) {
    const int port = 4 * s + i;
    const int boxTop = firstTop + kPortBoxPitch * i;
    slot.portBox[static_cast<std::size_t>(port)] = {left, boxTop, left + kPortBoxWidth, boxTop + kPortBoxHeight};
    // A port the list does not hold keeps an empty rectangle in `port`, which Contains refuses,
    // while its drawn box stays.
    if (!FindPortInfo(model.portList, static_cast<unsigned>(slot.position), static_cast<unsigned>(port))) continue;
    const int top = firstTop + kPortBoxPitch * i;
    slot.port[static_cast<std::size_t>(port)] = {left, top, left + kPortBoxWidth, top + kPortBoxHeight};
  }
}

// Boxes stacked downward from `top`, each one unit further left.
std::vector<EquipRect> StackBoxes(int left, int top, int width, int count) {
  std::vector<EquipRect> boxes;
  for (int i = 0; i < count; ++i) {
    const int l = left - i;
    const int t = top + kLabelHeight * i;
    boxes.push_back({l, t, l + width, t + kLabelHeight});
  }
  return boxes;
}

}  // namespace

// Null when the position is not drawn. The pointer leads into `cards` and lasts only as long as
// that vector is unchanged.
const CardSlotLayout* EquipmentLayout::Card(int position) const {
  for (const auto& c : cards)
    if (c.position == position) return &c;
  return nullptr;
}

// Not the set of IsSystemType6_9_13: type 12 has two rows without belonging to it, and type 13
// belongs to it with one row.
int CabinetRows(int systemType) { return systemType == 6 || systemType == 9 || systemType == 12 ? 2 : 1; }

int CardGridTop(int systemType, bool diagnostic) {
  return (systemType == 13 || systemType == 14 ? 30 : 220) + (diagnostic ? 50 : 0);
}

int CabinetPositions(const CEquipmentModel& model, int systemType, int cabinet) {
  // A type outside the table gives no positions, which keeps the index below in range.
  if (systemType < 0 || systemType >= kSystemTypeCount) return 0;
  int n = model.cardsPerUnit[static_cast<std::size_t>(systemType)];
  // An expansion is its own unit of four positions.
  if (cabinet > 0) n = std::min(n, kSlotsPerUnit);
  return n;
}

EquipmentLayout BuildEquipmentLayout(const CEquipmentModel& model, const LayoutInput& in) {
  EquipmentLayout out;
  const int type = in.systemType;
  // The full count of the type, not the capped one of CabinetPositions: it fixes rows and columns,
  // while `limit` decides which grid places are filled. An unknown type gives 0 columns and so no
  // cards.
  const int n = type >= 0 && type < kSystemTypeCount ? model.cardsPerUnit[static_cast<std::size_t>(type)] : 0;
  out.rows = CabinetRows(type);
  out.columns = n / out.rows;
  out.gridTop = CardGridTop(type, in.diagnostic);
  // With one position per unit there is nothing above the card to draw on.
  const int half = std::max(n / 2, 1);
  const int first = kSlotsPerUnit * in.cabinet;
  const int limit = CabinetPositions(model, type, in.cabinet);
  int bottom = 0;
  for (int c = 0; c < out.columns; ++c) {
    for (int r = 0; r < out.rows; ++r) {
      // Positions count from the bottom row up. With 2 rows and 2 columns the top row holds
      // offsets 2 and 3, the bottom row 0 and 1; for expansion 2, `first` is 8 and these become
      // 10, 11 and 8, 9.
      const int offset = (out.rows - r - 1) * out.columns + c;
      const int p = offset + first;
      // Positions beyond the cabinet or the model are not drawn.
      if (offset >= limit || p < 0 || p >= kCardPositions) continue;
      CardSlotLayout slot;
      slot.position = p;
      const int bx = kGridLeft + kColumnPitch * c;
      const int by = out.gridTop + kRowPitch * r;
      slot.box = {bx, by, bx + kBoxWidth, by + kBoxHeight};
      const int x = bx + 2;
      const int y = by + 2;
      slot.cardCode = CardCodeAt(model, p, in.diagnostic);
      slot.empty = IsZeroOrOne(slot.cardCode);
      slot.cpu = slot.cardCode == CARD_CPU;
      slot.expansionHead = p % kSlotsPerUnit == 0 && p > 0;
      slot.card = {x + 1, y, x + 178, y + 60};
      for (int s = 0; s < kModulesPerCard; ++s) {
        // Four sub-slots of 42 with gaps of 3 fill the card exactly: the last ends at x + 43 + 135
        // = x + 178, the card's right edge.
        slot.subSlot[static_cast<std::size_t>(s)] = {x + 1 + kSubSlotPitch * s, y + 30, x + 43 + kSubSlotPitch * s,
                                                     y + 60};
        slot.moduleCode[static_cast<std::size_t>(s)] = ModuleCodeAt(model, p, s, in.diagnostic);
      }
      // A second loop, because LayoutModulePorts looks at the neighbouring module's code, for an
      // even module the one after it. All four codes must be in place first.
      for (int s = 0; s < kModulesPerCard; ++s) {
        const int m = slot.moduleCode[static_cast<std::size_t>(s)];
        if (IsZeroOrOne(m) || IsType5_10_11(m)) continue;
        slot.hasPorts[static_cast<std::size_t>(s)] = true;
        LayoutModulePorts(model, half, slot, s);
      }
      bottom = std::max(bottom, slot.box.bottom);
      // Port boxes of modules without a column are all zero and cannot raise the maximum.
      for (const auto& port : slot.portBox) bottom = std::max(bottom, port.bottom);
      out.cards.push_back(std::move(slot));
    }
  }
  // The loops run column by column (2, 0, 3, 1 in a 2 by 2 grid). Sorting puts the lowest position
  // first, which decides the CPU card chosen below and the order in which clicks are tried.
  std::sort(out.cards.begin(), out.cards.end(), [](const auto& a, const auto& b) { return a.position < b.position; });

  // The lists under the CPU card (not an expansion head): Ethernet labels
  // under sub-slot 2, trunk lines of ports 2..5 under sub-slot 0, VPN numbers
  // under sub-slot 1.
  for (const auto& slot : out.cards) {
    if (!slot.cpu || slot.expansionHead) continue;
    out.cpuPosition = slot.position;
    // 1 in diagnostic mode, else 0; it widens the Ethernet and trunk labels there.
    const int extra = in.diagnostic;
    const EquipRect& eth = slot.subSlot[2];
    out.eth.bottom = eth.bottom;
    if (in.cabinet == 0) {
      out.eth.boxes = StackBoxes(eth.left, eth.bottom, eth.Width() + 45 + 5 * extra, in.ethLabels);
      if (!out.eth.boxes.empty()) out.eth.bottom = out.eth.boxes.back().bottom;
    }
    const EquipRect& s0 = slot.subSlot[0];
    int top = s0.bottom;
    int trunkBottom = s0.bottom;
    // When this fails `trunks` stays empty; otherwise it gets four columns, those without labels
    // having no boxes and an empty tag and bracket.
    if (IsSystemType6_9_13(in.configSystemType) && IsType5_10_11(slot.moduleCode[2])) {
      for (int i = 0; i < 4; ++i) {
        const int count = in.trunkLabels[static_cast<std::size_t>(i)];
        TrunkLabelColumn col;
        col.portNumber = i + 2;
        col.boxes = StackBoxes(s0.left, top, s0.Width() + 20 + 20 * extra, count);
        if (count > 0) {
          col.tag = {s0.left - kTagWidth - 4, top, s0.left - 4, top + kLabelHeight};
          col.bracket = {s0.left - 3, top, s0.left - 1, top + 17 * count};
          // The next port with labels goes on where this one ended. Counts 2, 0, 1, 0 put port 2
          // at `top`, nothing for port 3, and port 4 at `top` + 32.
          top = col.boxes.back().bottom;
          trunkBottom = top;
        }
        out.trunks.push_back(std::move(col));
      }
    }
    const EquipRect& vm = slot.subSlot[1];
    out.vpn.boxes.clear();
    // Unlike StackBoxes, these boxes keep the same left edge.
    for (int i = 0; i < in.vpnNumbers; ++i)
      out.vpn.boxes.push_back({vm.left, vm.bottom + kLabelHeight * i, vm.right + 20, vm.bottom + kLabelHeight * (i + 1)});
    out.vpn.bottom = out.vpn.boxes.empty() ? vm.bottom : out.vpn.boxes.back().bottom;
    bottom = std::max({bottom, out.eth.bottom, trunkBottom, out.vpn.bottom});
    // Only the first CPU card that is no expansion head gets lists.
    break;
  }

  if (in.expansionCount > 0) {
    // The list stands one column right of the grid: with 2 columns at 20 + 376 = 396. "Master" is
    // at the grid's top and entry i lies 20 * (i + 1) below it.
    const int x = kGridLeft + kColumnPitch * out.columns;
    const int y = out.gridTop;
    out.master = {x, y, x + kCabinetEntryWidth, y + kCabinetEntryHeight};
    for (int i = 0; i < in.expansionCount; ++i) {
      const int t = y + kCabinetEntryPitch * (i + 1);
      out.expansions.push_back({x, t, x + kCabinetEntryWidth, t + kCabinetEntryHeight});
      const auto at = static_cast<std::size_t>(i);
      out.expansionNumbers.push_back(at < in.expansionNumbers.size() ? in.expansionNumbers[at] : i + 1);
    }
    bottom = std::max(bottom, out.expansions.back().bottom);
  }
  out.neededHeight = std::max(bottom, kMinLayoutHeight);
  int right = 0;
  for (const auto& slot : out.cards) {
    right = std::max(right, slot.box.right);
    for (const auto& port : slot.portBox) right = std::max(right, port.right);
  }
  // Ethernet labels can pass the card's outer box, by 5 in diagnostic mode (93 + 92 against 180).
  // Trunk and VPN labels end well inside it, so they need no check here.
  for (const auto& box : out.eth.boxes) right = std::max(right, box.right);
  for (const auto& e : out.expansions) right = std::max(right, e.right);
  // The same margin on the right as on the left.
  out.contentWidth = right + kGridLeft;
  out.neededWidth = std::max(out.contentWidth, kLayoutWidth);
  return out;
}

std::vector<int> PrintBandTops(const EquipmentLayout& layout, int bandHeight) {
  std::vector<EquipRect> boxes;
  for (const auto& slot : layout.cards) {
    boxes.push_back(slot.box);
    boxes.insert(boxes.end(), slot.portBox.begin(), slot.portBox.end());
  }
  boxes.insert(boxes.end(), layout.eth.boxes.begin(), layout.eth.boxes.end());
  for (const auto& column : layout.trunks) {
    boxes.insert(boxes.end(), column.boxes.begin(), column.boxes.end());
    boxes.push_back(column.tag);
  }
  boxes.insert(boxes.end(), layout.vpn.boxes.begin(), layout.vpn.boxes.end());
  boxes.push_back(layout.master);
  boxes.insert(boxes.end(), layout.expansions.begin(), layout.expansions.end());

  // A height of 0 or less would keep the loop below from moving on.
  bandHeight = std::max(bandHeight, 1);
  std::vector<int> tops;
  // An empty layout still yields one band, at 0.
  for (int top = 0; top < std::max(layout.neededHeight, 1);) {
    tops.push_back(top);
    int bottom = top + bandHeight;
    // With bands of 500, a box from 480 to 520 pulls the first bottom up to 480, and the next band
    // starts there. Asking for box.top > top keeps each band from shrinking to nothing; a box that
    // starts at the band's top and is taller is cut.
    for (const EquipRect& box : boxes)
      if (!box.IsEmpty() && box.top > top && box.top < bottom && box.bottom > bottom) bottom = box.top;
    top = bottom;
  }
  return tops;
}

// Six entries to a row, counted from 0: entry 7 is second in the second row, at x 130 and y 30.
EquipRect LegendSwatch(int i) {
  const int x = kLegendX + 110 * (i % 6);
  const int y = kLegendY + 20 * (i / 6);
  return {x, y, x + 15, y + 15};
}

EquipRect LegendNameField(int i) {
  const EquipRect s = LegendSwatch(i);
  return {s.right + 2, s.top, s.right + 2 + 90, s.top + 15};
}

// ---- Clicks and cursor ----

namespace {

const CPortInfo* PortAt(const CEquipmentModel& model, const CardSlotLayout& slot, int port) {
  return FindPortInfo(model.portList, static_cast<unsigned>(slot.position), static_cast<unsigned>(port));
}

// Clicks go by the configured code even in diagnostic mode, where the slot's own cardCode holds
// the detected one.
int ConfiguredCard(const CEquipmentModel& model, int p) { return model.cardType[static_cast<std::size_t>(p)]; }
int DetectedCard(const CEquipmentModel& model, int p) { return model.detectedCardType[static_cast<std::size_t>(p)]; }

}  // namespace

// The first match wins, in position order. Sub-slots lie inside the card, so they are tried before
// it; the cabinet list comes last.
EquipClick ResolveClick(const EquipmentLayout& layout, const CEquipmentModel& model, const ClickContext& ctx, int x,
                        int y) {
  EquipClick click;
  for (const auto& slot : layout.cards) {
    const int p = slot.position;
    const int k = ConfiguredCard(model, p);
    click.position = p;
    if (k == CARD_CPU || k == CARD_PLUG_IN) {
      for (int s = 0; s < kModulesPerCard; ++s) {
        if (!ctx.diagnostic && slot.subSlot[static_cast<std::size_t>(s)].Contains(x, y)) {
          if (k == CARD_PLUG_IN) {
            click.action = EquipAction::PlugInDialog;
            click.subSlot = s;
            click.selectedSubSlot = s;
            click.needsProfile = true;
            return click;
          }
          if (!slot.expansionHead) {
            if (s == 2) {
              click.action = EquipAction::EthCardSheet;
              click.subSlot = 2;
              click.needsProfile = true;
              return click;
            }
            if (s == 1) {
              click.action = EquipAction::VoiceMailDialog;
              click.subSlot = 1;
              click.needsProfile = true;
              return click;
            }
            // Sub-slot 0 opens the dialog of sub-slot 2 but is itself drawn highlighted, hence the
            // two different numbers.
            if (s == 0 && IsSystemType6_9_13(ctx.configSystemType)) {
              click.action = EquipAction::PlugInDialog;
              click.subSlot = 2;
              click.selectedSubSlot = 0;
              click.needsProfile = true;
              return click;
            }
          }
        }
        for (int port = 4 * s; port < 4 * s + 4; ++port) {
          if (!slot.port[static_cast<std::size_t>(port)].Contains(x, y)) continue;
          const CPortInfo* info = PortAt(model, slot, port);
          if (!info) continue;
          click.port = port;
          if (!ctx.diagnostic && info->type == PORT_POPC) {
            // The modem has no dialog: the click asks nothing and opens nothing.
            click.action = EquipAction::Consumed;
            return click;
          }
          if (!ctx.diagnostic) {
            click.action = EquipAction::PortDialog;
            click.needsProfile = true;
            return click;
          }
          // While a monitor watches a port, neither another port popup nor the ping popup opens.
          if (ctx.popupWatching) continue;
          if (info->type == PORT_T0) {
            click.action = EquipAction::T0Popup;
            return click;
          }
          if (info->type == PORT_S0) {
            click.action = EquipAction::S0Popup;
            return click;
          }
        }
      }
      // A diagnostic hit that opened no popup has left its port number here.
      click.port = -1;
      if (k == CARD_PLUG_IN && !ctx.diagnostic && slot.card.Contains(x, y)) {
        click.action = EquipAction::CardDialog;
        click.needsProfile = true;
        return click;
      }
      if (ctx.diagnostic && DetectedCard(model, p) == CARD_CPU && slot.card.Contains(x, y) && !ctx.popupWatching) {
        click.action = EquipAction::PingPopup;
        click.port = 2;
        return click;
      }
    } else if (!ctx.diagnostic && slot.card.Contains(x, y)) {
      click.action = EquipAction::CardDialog;
      click.needsProfile = true;
      return click;
    }
  }
  // Drops the position of the last card tried, so a miss returns position -1.
  click = EquipClick{};
  if (!layout.expansions.empty()) {
    if (layout.master.Contains(x, y)) {
      click.action = EquipAction::ShowCabinet;
      click.cabinet = 0;
      return click;
    }
    for (std::size_t i = 0; i < layout.expansions.size(); ++i) {
      if (layout.expansions[i].Contains(x, y)) {
        click.action = EquipAction::ShowCabinet;
        // The expansion's own number: with gaps in the numbering the entry's
        // place in the list is not its cabinet.
        click.cabinet = layout.expansionNumbers[i];
        return click;
      }
    }
  }
  return click;
}

// Repeats the conditions of ResolveClick without building a click, so a rule changed in one has to
// be changed in the other.
bool HandCursorAt(const EquipmentLayout& layout, const CEquipmentModel& model, const ClickContext& ctx, int x,
                  int y) {
  for (const auto& slot : layout.cards) {
    const int p = slot.position;
    const int k = ConfiguredCard(model, p);
    for (int port = 0; port < kPortsPerCard; ++port) {
      if (!slot.port[static_cast<std::size_t>(port)].Contains(x, y)) continue;
      const CPortInfo* info = PortAt(model, slot, port);
      if (!info) continue;
      if (!ctx.diagnostic && info->type != PORT_POPC) return true;
      if (ctx.diagnostic && !ctx.popupWatching &&
          (info->type == PORT_T0 || info->type == PORT_S0 || info->type == PORT_PRI))
        return true;
    }
    if (!ctx.diagnostic) {
      for (int s = 0; s < kModulesPerCard; ++s) {
        if (!slot.subSlot[static_cast<std::size_t>(s)].Contains(x, y)) continue;
        // On the CPU card only the sub-slots with a dialog show the hand: 1, 2 and, for some
        // system types, 0. On other cards a dialog opens anywhere on the card.
        if (k == CARD_CPU) {
          if (slot.expansionHead) continue;
          if (s == 3) continue;
          if (s == 0 && !IsSystemType6_9_13(ctx.configSystemType)) continue;
        }
        return true;
      }
      if (k != CARD_CPU && slot.card.Contains(x, y)) return true;
    } else if (DetectedCard(model, p) == CARD_CPU && !ctx.popupWatching && slot.card.Contains(x, y)) {
      return true;
    }
  }
  if (!layout.expansions.empty()) {
    if (layout.master.Contains(x, y)) return true;
    for (const auto& e : layout.expansions)
      if (e.Contains(x, y)) return true;
  }
  return false;
}

// ---- Expansions ----

std::vector<ExpansionEntry> ListExpansions() {
  std::vector<ExpansionEntry> out;
  for (const CExpansion* exp : TheConfigImage().expansions.View()) {
    const auto number = static_cast<int>(exp->Number());
    // Records with a number outside 1 to 15 are left out, as their positions would lie outside the
    // model.
    if (number < 1 || number > kMaxExpansions) continue;
    ExpansionEntry e;
    e.number = number;
    // A type outside the table is replaced here, so that callers can index by system type.
    e.systemType = exp->type >= 0 && exp->type < kSystemTypeCount ? static_cast<int>(exp->type) : kDefaultExpansionType;
    e.label = exp->FormatLabel();
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const ExpansionEntry& a, const ExpansionEntry& b) { return a.number < b.number; });
  return out;
}

std::string CabinetListText(const ExpansionEntry& entry) {
  return platform::LoadText(kExpansionTextId) + " " + PbxText::Held(entry.label).ToUi();
}

// Reads the expansion table anew at each call, so a changed type shows at once.
int CabinetSystemType(int cabinet) {
  if (cabinet <= 0) return ConfiguredSystemType();
  for (const auto& e : ListExpansions())
    if (e.number == cabinet) return e.systemType;
  return kDefaultExpansionType;
}
