/*
 * Supplies the columns, cell texts, row filter and sort order of the eight list views without
 * keeping state between calls. The caller passes a TrunkRowContext, and the same one has to serve
 * filter, cells and sorting, or they disagree. Each view starts with three fixed columns. In the
 * per-mode views the rest follow as column = 3 + group x modes + mode: TrunkNumberViewColumns lays
 * them out that way, and the cell and compare functions divide to get group and mode back.
 */
#include "trunks/ui/TrunkNumberViews.h"

#include <algorithm>
#include <cstdio>

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "rules/TrunkCompanies.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 0;
constexpr int kModeColumnWidth = 110;
constexpr int kFixedColumns = 3;  // image, "Id", "Number"

std::string Text(unsigned id) { return platform::LoadText(id); }
std::string Pbx(const PbxText& text) { return text.ToUi(); }
// A label the records compose of the PBX's texts, or a number as it holds it.
std::string Pbx(const std::string& held) { return PbxText::Held(held).ToUi(); }

// The groups of a per-mode view: title and width of the group's first column.
struct ModeGroup {
  unsigned titleId;
  int width;
};
// An empty list marks a view without mode groups, which is what IsPerModeView tests. The position
// of an entry is its group number, so a change here needs the same change in DestColumnOfGroup and
// ModeCellText.
const std::vector<ModeGroup>& GroupsOf(int view) {
  static const std::vector<ModeGroup> none;
  static const std::vector<ModeGroup> greetings{{823, 150}, {824, 135}, {1972, 180}};
  static const std::vector<ModeGroup> destinations{{492, 160}, {881, 145}, {876, 250}, {877, 220}};
  static const std::vector<ModeGroup> data{{878, 190}, {879, 200}, {880, 215}};
  static const std::vector<ModeGroup> duration{{1082, 250}};
  switch (view) {
    case TNV_GREETINGS: return greetings;
    case TNV_DESTINATIONS: return destinations;
    case TNV_DATA: return data;
    case TNV_MAX_DURATION: return duration;
    default: return none;
  }
}

// The destination column of group g in the destination views.
int DestColumnOfGroup(int view, int group) {
  static constexpr int kDestinations[] = {TDC_DESTINATION, TDC_DDI_POA, TDC_MISSED, TDC_BUSY};
  static constexpr int kData[] = {TDC_FAX_G4, TDC_DATA_64K, TDC_FAX_MODEM};
  if (view == TNV_DESTINATIONS && group >= 0 && group < 4) return kDestinations[group];
  if (view == TNV_DATA && group >= 0 && group < 3) return kData[group];
  if (view == TNV_MAX_DURATION) return TDC_MAX_DURATION;
  // A group outside the tables falls back to a valid column, so the callers can index tn.dest with
  // the result unchecked.
  return TDC_DESTINATION;
}

// The texts come in the order of the table, not of the bit values; a bit missing from the table is
// not shown.
std::string JoinBits(std::uint32_t word, const std::vector<std::pair<std::uint32_t, unsigned>>& bits,
                     const char* separator) {
  std::string text;
  for (const auto& [bit, id] : bits) {
    if (!(word & bit)) continue;
    if (!text.empty()) text += separator;
    text += Text(id);
  }
  return text;
}

std::string OptionsText(const CTrunkNumber& tn) {
  static const std::vector<std::pair<std::uint32_t, unsigned>> kBits{
      {kTknRestrictedIdentity, 503}, {kTknBaseNumber, 504},     {kTknSts, 505},
      {kTknCpnNational, 1415},       {kTknInBandInfo, 280},     {kTknProceedingNoInBand, 1858},
      {kTknRecordIncoming, 1836},    {kTknRecordOutgoing, 1835}};
  return JoinBits(tn.options, kBits, ", ");
}

std::string IpOptionsText(const CTrunkNumber& tn) {
  static const std::vector<std::pair<std::uint32_t, unsigned>> kBits{
      {kTknPrack, 1244}, {kTknReinvite, 1302}, {kTknKeepAliveOff, 1813}, {kTknTls, 2004}};
  return JoinBits(tn.options, kBits, ",");
}

// The address is shown only when no host name is held: host "sip1" with port 5060 reads "sip1
// (5060)".
std::string ServerWithPort(const PbxText& host, std::uint32_t address, unsigned port) {
  const std::string name = host.empty() ? FormatIpText(address) : Pbx(host);
  return name + " (" + std::to_string(port) + ")";
}

// Port, address and host must all agree; the register cell is then left empty and such rows sort
// first when ascending.
bool RegisterIsProxy(const CTrunkNumber& tn) {
  return tn.registerPort == tn.proxyPort && tn.registerAddress == tn.proxyAddress && tn.registerHost == tn.proxyHost;
}

std::string NoticeText(unsigned notice) { return Pbx(FormatNoticeLabel(notice)); }

std::string TimeoutEntryText(const CTimeoutEntry& entry) {
  if (!entry.set) return {};
  return std::to_string(entry.value) + " " + Text(949);  // msec
}

std::string MaxDurationText(std::uint16_t key) {
  if (key == 0) return Text(138);  // None
  const auto name = TrunkTimeoutName(key);
  return name ? *name : "?";
}

// The cell of group g, mode m of a per-mode view.
std::string ModeCellText(const CTrunkNumber& tn, int view, int group, int mode) {
  // Used as an array index without a check, so the caller must keep the mode below kTrunkModes.
  const auto m = static_cast<std::size_t>(mode);
  if (view == TNV_GREETINGS) {
    // One word holds two notices: 0x0305 gives notice 3 in the first group and 5 in the second.
    if (group == 0) return NoticeText(tn.greetings[m] >> 8);
    if (group == 1) return NoticeText(tn.greetings[m] & 0xFF);
    return TimeoutEntryText(tn.timeoutEntry[m]);
  }
  const int column = DestColumnOfGroup(view, group);
  const std::uint16_t key = tn.dest[static_cast<std::size_t>(column)][m];
  if (view == TNV_MAX_DURATION) return MaxDurationText(key);
  return TrunkDestinationText(key, column == TDC_DDI_POA);
}

// Reduces a result to -1, 0 or 1, so narrowing to int cannot lose the sign and CompareTrunkNumbers
// can negate it.
int TrunkCompareSign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
int CompareNumbers(unsigned long long a, unsigned long long b) { return a < b ? -1 : a > b ? 1 : 0; }
int CompareNoCase(const std::string& a, const std::string& b) { return TrunkCompareSign(CompareTextNoCase(a, b)); }
// The texts as the PBX holds them.
int CompareNoCase(const PbxText& a, const PbxText& b) { return CompareNoCase(a.Bytes(), b.Bytes()); }
// Host texts: an empty host first.
int CompareHosts(const PbxText& a, const PbxText& b) {
  if (a.empty() != b.empty()) return a.empty() ? -1 : 1;
  return CompareNoCase(a, b);
}

// Gives the ascending order; 0 leaves two rows in the order they had, as the sort is stable.
int CompareByColumn(const CTrunkNumber& a, const CTrunkNumber& b, const TrunkRowContext& ctx, int column) {
  if (column == 0) {
    if (a.ipNumber != b.ipNumber) return a.ipNumber ? 1 : -1;
    return CompareNoCase(a.userName, b.userName);
  }
  if (column == 1) return CompareNumbers(a.key, b.key);
  if (column == 2) return CompareNoCase(a.number, b.number);
  switch (ctx.view) {
    case TNV_LINES:
      return CompareNoCase(FormatTrunkLineList(a), FormatTrunkLineList(b));
    case TNV_NAME:
      if (column == 3) return CompareNoCase(a.name, b.name);
      if (column == 4) return CompareNoCase(a.description, b.description);
      // A company without a name compares as empty text, although its cell shows "?".
      return CompareNoCase(TrunkCompanyName(a.company).value_or(PbxText()),
                           TrunkCompanyName(b.company).value_or(PbxText()));
    case TNV_OPTIONS:
      // Orders by the value of the masked bits, not by the text shown, so a higher bit outweighs
      // all lower ones together.
      return CompareNumbers(a.options & 0x3A7, b.options & 0x3A7);
    case TNV_IP:
      switch (column) {
        case 3:
          // As soon as one of the two has a host name the hosts decide, which puts a number with
          // only an address first; addresses count only when neither has one.
          if (!a.proxyHost.empty() || !b.proxyHost.empty()) return CompareHosts(a.proxyHost, b.proxyHost);
          return CompareNumbers(a.proxyAddress, b.proxyAddress);
        case 4:
          return CompareNoCase(a.domain, b.domain);
        case 5: {
          const bool sameA = RegisterIsProxy(a), sameB = RegisterIsProxy(b);
          if (sameA != sameB) return sameA ? -1 : 1;
          if (sameA) return 0;
          if (a.registerHost.empty() && b.registerHost.empty())
            return CompareNumbers(a.registerAddress, b.registerAddress);
          return CompareHosts(a.registerHost, b.registerHost);
        }
        case 6: {
          const int users = CompareNoCase(a.userName, b.userName);
          return users != 0 ? users : CompareNoCase(a.password, b.password);
        }
        case 7:
          // Compares the stored value, though the cell shows only Yes or No, so rows reading Yes
          // can still differ in order.
          return CompareNumbers(a.duration, b.duration);
        default:
          return CompareNumbers(a.options & 0x58, b.options & 0x58);
      }
    default: {
      // Per-mode views: group (c - 3) / n, mode (c - 3) mod n.
      const int n = std::max(ctx.modes, 1);
      const int group = (column - kFixedColumns) / n;
      // The cap keeps the index inside the per-mode arrays.
      const int mode = std::min((column - kFixedColumns) % n, kTrunkModes - 1);
      const auto m = static_cast<std::size_t>(mode);
      if (ctx.view == TNV_GREETINGS) {
        if (group == 0) return CompareNoCase(NoticeText(a.greetings[m] >> 8), NoticeText(b.greetings[m] >> 8));
        if (group == 1) return CompareNoCase(NoticeText(a.greetings[m] & 0xFF), NoticeText(b.greetings[m] & 0xFF));
        // An entry that is not set ranks with a set value of 0, though its cell is empty.
        const int va = a.timeoutEntry[m].set ? a.timeoutEntry[m].value : 0;
        const int vb = b.timeoutEntry[m].set ? b.timeoutEntry[m].value : 0;
        return va < vb ? -1 : va > vb ? 1 : 0;
      }
      const auto c = static_cast<std::size_t>(DestColumnOfGroup(ctx.view, group));
      // Raw keys are compared, so destinations sort by class before anything else: none (0), DDI
      // tables (0x0E00), groups (0x2000), extensions (0x8000 and up).
      return CompareNumbers(a.dest[c][m], b.dest[c][m]);
    }
  }
}

}  // namespace

int FindTrunkNumberView(unsigned command) {
  // kTrunkNumberViews stands in the order of the TNV_ values, so the position found is also the
  // view number.
  for (std::size_t i = 0; i < kTrunkNumberViews.size(); ++i)
    if (kTrunkNumberViews[i].command == command) return static_cast<int>(i);
  return -1;
}

bool IsPerModeView(int view) { return !GroupsOf(view).empty(); }

int ModeGroupCount(int view) { return static_cast<int>(GroupsOf(view).size()); }

std::vector<TrunkNumberColumn> TrunkNumberViewColumns(int view, const std::vector<std::string>& modeNames) {
  std::vector<TrunkNumberColumn> columns{{217, 25, kRight, {}}, {129, 60, kRight, {}}, {131, 220, kRight, {}}};
  switch (view) {
    case TNV_LINES: columns.push_back({491, 300, kLeft, {}}); break;
    case TNV_NAME:
      columns.push_back({132, 240, kLeft, {}});
      columns.push_back({1819, 250, kLeft, {}});
      columns.push_back({1987, 80, kLeft, {}});
      break;
    case TNV_OPTIONS: columns.push_back({119, 500, kLeft, {}}); break;
    case TNV_IP:
      for (const auto& [id, width] : std::vector<std::pair<unsigned, int>>{
               {1033, 140}, {1034, 140}, {597, 140}, {1035, 110}, {1204, 90}, {119, 200}})
        columns.push_back({id, width, kLeft, {}});
      break;
    default: {
      // The count has to match the ctx.modes used for cells and sorting, or cells land under the
      // wrong headings.
      const std::size_t modes = std::min<std::size_t>(modeNames.size(), kTrunkModes);
      for (const ModeGroup& group : GroupsOf(view))
        for (std::size_t m = 0; m < modes; ++m) {
          // Only the first column of a group carries its title and own width: with the modes Day
          // and Night, the first greetings group gives a 150 wide "title: Day" and a 110 wide
          // "Night".
          if (m == 0)
            columns.push_back({0, group.width, kLeft, Text(group.titleId) + ": " + modeNames[m]});
          else
            columns.push_back({0, kModeColumnWidth, kLeft, modeNames[m]});
        }
      break;
    }
  }
  return columns;
}

bool TrunkViewShowsNumber(const CTrunkNumber& tn, const TrunkRowContext& ctx) {
  if (IsPerModeView(ctx.view)) return tn.company == ctx.company;
  if (ctx.view == TNV_IP) return tn.ipNumber != 0;
  return true;
}

int TrunkNumberRowImage(const CTrunkNumber& tn) {
  if (!tn.ipNumber) return 0;
  return tn.userName.empty() ? 3 : 1;
}

std::string TrunkDestinationText(std::uint16_t key, bool ddiPoaGroup) {
  if (key == 0) return Text(ddiPoaGroup ? 138 : 145);  // None
  if (key & 0x8000) return Pbx(FormatExtensionLabel(key));
  // The top three bits 001 mark a group: 0x2005 & 0xE000 is 0x2000.
  if ((key & 0xE000) == 0x2000) return Pbx(FormatGroupLabel(key));
  // Only the DDI-table class shows as a table (a route key 0x0301 is not one).
  if ((key & 0xFF00) == 0x0E00) return Text(1052) + " " + std::to_string(key & 0xF1FF);
  return "?";
}

std::string FormatTrunkLineList(const CTrunkNumber& tn) {
  return Pbx(::FormatTrunkLineList(tn.lines, std::string::npos));
}

std::string TrunkNumberCellText(const CTrunkNumber& tn, const TrunkRowContext& ctx, int column) {
  if (column == 1) return std::to_string(tn.Number());
  if (column == 2) return Pbx(tn.number);
  // The view's own columns follow the fixed ones.
  const int own = column - kFixedColumns;
  if (own < 0) return {};
  switch (ctx.view) {
    case TNV_LINES: return own == 0 ? FormatTrunkLineList(tn) : std::string();
    case TNV_NAME:
      switch (own) {
        case 0: return Pbx(tn.name);
        case 1: return Pbx(tn.description);
        case 2: return Pbx(TrunkCompanyName(tn.company).value_or(PbxText::Stored("?")));
        default: return {};
      }
    case TNV_OPTIONS: return own == 0 ? OptionsText(tn) : std::string();
    case TNV_IP:
      switch (own) {
        case 0: return ServerWithPort(tn.proxyHost, tn.proxyAddress, tn.proxyPort);
        case 1: return Pbx(tn.domain);
        case 2:
          return RegisterIsProxy(tn) ? std::string()
                                     : ServerWithPort(tn.registerHost, tn.registerAddress, tn.registerPort);
        case 3: return Pbx(tn.userName);
        case 4: return Text(tn.duration != 0 ? 211 : 212);  // Yes / No
        case 5: return IpOptionsText(tn);
        default: return {};
      }
    default: {
      // Per-mode views: one group of columns per kind of cell, one column per mode.
      const int modes = std::min(ctx.modes, kTrunkModes);
      // The test for no modes comes first because the next one divides by them. In the greetings
      // view with 2 modes, own 5 is group 2, mode 1, while own 6 would be a fourth group and stays
      // empty.
      if (modes <= 0 || own / modes >= ModeGroupCount(ctx.view)) return {};
      return ModeCellText(tn, ctx.view, own / modes, own % modes);
    }
  }
}

int CompareTrunkNumbers(const CTrunkNumber& a, const CTrunkNumber& b, const TrunkRowContext& ctx, int column,
                        bool ascending) {
  // The IP lines view keeps the numbers that are not IP first, in both directions.
  if (ctx.view == TNV_IP && (a.ipNumber != 0) != (b.ipNumber != 0)) return a.ipNumber ? 1 : -1;
  const int order = CompareByColumn(a, b, ctx, column);
  return ascending ? order : -order;
}

void SortTrunkNumbers(std::vector<const CTrunkNumber*>& records, const TrunkRowContext& ctx, int column,
                      bool ascending) {
  // Descending order negates each comparison instead of reversing the result, so rows that compare
  // equal keep their earlier order in both directions. The pointers are followed unchecked and
  // must not be null.
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
    return CompareTrunkNumbers(*a, *b, ctx, column, ascending) < 0;
  });
}
