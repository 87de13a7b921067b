/*
 * Decodes the PBX's state texts and applies them to the diagnostic tables and channel lists, and
 * compares configured with detected equipment. A text is split into complete number groups,
 * unpacked into card or node entries with out-of-range ones dropped, and then compared with the
 * stored previous states to tell the caller what to redraw. State and flag also select a picture
 * index, which in turn selects colour and name. The detected types must be taken over before the
 * equipment comparison, which reads them from the model.
 */
#include "system/PortStates.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "store/PbxReplies.h"

namespace {

constexpr char kSeparator = 0x7F;

std::uint16_t SwapBytes16(std::uint32_t value) {
  // Bits above the low 16 are dropped, so the TEI in a node text's first number need not be masked
  // off beforehand: 0x120503 gives 0x0305.
  return static_cast<std::uint16_t>((value & 0xFFu) << 8 | (value >> 8 & 0xFFu));
}

// Splits a state text into its numbers, `per` numbers to an entry, and keeps
// only the complete entries. A number is 1 to 10 decimal digits no larger
// than 0xFFFFFFFF; anything else ends the decoding there.
std::vector<std::array<std::uint32_t, 3>> SplitEntries(std::string_view text, std::size_t capacity, std::size_t per) {
  std::vector<std::array<std::uint32_t, 3>> entries;
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  // A text that reaches its capacity may have lost the end of its last number.
  const bool mayBeCut = text.size() >= capacity;
  if (mayBeCut) text = text.substr(0, capacity);
  std::array<std::uint32_t, 3> entry{};
  std::size_t filled = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(kSeparator, at);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = text.size();
    const std::string_view digits = text.substr(at, end - at);
    // Ten digits are enough for the largest allowed value, 4294967295, and the limit keeps the
    // 64-bit sum below from overflowing. An empty field, as between two separators in a row, ends
    // the decoding too.
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      break;
    std::uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 0xFFFFFFFFull) break;
    // The last number of a text that may have been cut is not trusted.
    if (!terminated && mayBeCut) break;
    // The value of per must be 1 to 3, the size of the array. Numbers of an entry that never fills
    // are dropped: five numbers taken in pairs give two entries.
    entry[filled++] = static_cast<std::uint32_t>(value);
    if (filled == per) {
      entries.push_back(entry);
      filled = 0;
    }
    if (!terminated) break;
    at = end + 1;
  }
  return entries;
}

// These four helpers unpack S. For example 67109634 is 0x04000302: state 4, flag 0, port 3,
// channel 2.
std::int32_t StateOf(std::uint32_t s) { return static_cast<std::int32_t>(s >> 24); }
std::int32_t FlagOf(std::uint32_t s) { return static_cast<std::int32_t>(s >> 16 & 0xFFu); }
int PortOf(std::uint32_t s) { return static_cast<int>(s >> 8 & 0xFFu); }
int ChannelOf(std::uint32_t s) { return static_cast<int>(s & 0xFFu); }

// Colours (0x00BBGGRR) and name string ids of the state pictures 0..15.
constexpr std::array<std::uint32_t, kLiveStateCount> kStateColors = {
    0x00FFFF, 0x8000FF, 0xFFFF80, 0x3296FF, 0x808040, 0x808080, 0xFFFFFF, 0xC8F050,
    0xE68CDC, 0x5A8CB4, 0xFAD2B4, 0xDCB4FF, 0x0AC88C, 0xC8C8C8, 0xFF6699, 0x9F9FD0};
constexpr std::array<unsigned, kLiveStateCount> kStateNames = {734,  1104, 1105, 1106, 1107, 1108, 1109, 1103,
                                                              1110, 1111, 1112, 1113, 1114, 1115, 1422, 1824};

}  // namespace


void EquipmentLabelLists::Clear() {
  eth.clear();
  for (auto& list : trunk) list.clear();
}

void ClearDiagnosticTable(CDiagnosticState& state) {
  // With previous cleared as well, the next card text marks a port as changed as soon as it
  // reports a state or flag other than 0.
  for (auto& card : state.current) card.fill(PortStatePair{});
  for (auto& card : state.previous) card.fill(PortStatePair{});
  for (auto& card : state.destination) card.fill(0);
}

std::vector<CardStateEntry> DecodeCardStateText(std::string_view text, std::size_t capacity) {
  std::vector<CardStateEntry> result;
  for (const auto& e : SplitEntries(text, capacity, 2)) {
    const std::uint32_t s = e[1];
    // The port byte can reach 255, and BuildCardRegions indexes its tables with it unchecked, so
    // this test is what keeps it in bounds.
    if (PortOf(s) >= kPortsPerCard) continue;
    result.push_back({SwapBytes16(e[0]), StateOf(s), FlagOf(s), PortOf(s), ChannelOf(s)});
  }
  return result;
}

std::vector<NodeStateEntry> DecodeNodeStateText(std::string_view text, std::size_t capacity) {
  std::vector<NodeStateEntry> result;
  for (const auto& e : SplitEntries(text, capacity, 3)) {
    // Compared while still unsigned, so that a huge number cannot become a negative card position
    // in the cast below.
    if (e[1] >= static_cast<std::uint32_t>(kCardPositions)) continue;
    const std::uint32_t s = e[2];
    result.push_back({static_cast<int>(e[0] >> 16 & 0xFFu), SwapBytes16(e[0]), static_cast<int>(e[1]), StateOf(s),
                      FlagOf(s), PortOf(s), ChannelOf(s)});
  }
  return result;
}

std::uint16_t BuildCardRegions(CDiagnosticState& state, int position, std::string_view text, std::size_t capacity) {
  if (position < 0 || position >= kCardPositions) return 0;
  const auto a = static_cast<std::size_t>(position);
  std::uint16_t changed = 0;
  for (const CardStateEntry& e : DecodeCardStateText(text, capacity)) {
    const auto p = static_cast<std::size_t>(e.port);
    state.destination[a][p] = e.destination;
    state.current[a][p] = {e.state, e.flag};
    // A port may have several entries in one text. Each is compared with the one before, so the
    // bit stays set even if the last entry restores the old state. A change on port 3 alone gives
    // 0x0008.
    if (state.current[a][p] != state.previous[a][p]) changed = static_cast<std::uint16_t>(changed | 1u << p);
    state.previous[a][p] = state.current[a][p];
  }
  return changed;
}

CDiagnEth::CDiagnEth(std::uint16_t key, std::string_view text)
    : id(key), label(text.substr(0, std::min(text.size(), kLabelMax))) {}

std::vector<std::size_t> BuildPortRegions(std::vector<CDiagnEth>& list, std::string_view text, std::size_t capacity,
                                          const std::function<std::string(std::uint16_t)>& codeOf) {
  // Calling an empty std::function would throw, so without codeOf the code is an empty text.
  auto code = [&](std::uint16_t key) { return codeOf ? codeOf(key) : std::string(); };
  auto setLabel = [](CDiagnEth& record, std::string label) {
    record.label = platform::CutUtf8(std::move(label), CDiagnEth::kLabelMax);
  };
  std::vector<std::size_t> redraw;
  // An index is listed once, however many entries touch its record.
  auto join = [&](std::size_t i) {
    if (std::find(redraw.begin(), redraw.end(), i) == redraw.end()) redraw.push_back(i);
  };
  for (const NodeStateEntry& e : DecodeNodeStateText(text, capacity)) {
    // TEI 0x12 with flag 0x34 makes key 0x1234: here the flag is half of the record's key.
    const auto key = static_cast<std::uint16_t>((e.tei & 0xFF) << 8 | (e.flag & 0xFF));
    if (key == kNoDestinationKey) continue;
    for (std::size_t i = 0; i < list.size(); ++i) {
      CDiagnEth& record = list[i];
      if (record.id == key) {
        record.channel = e.channel;
        // The flag is stored as 0 because it already served in the key, so the comparison with
        // previous depends on the state alone.
        record.current = {e.state, 0};
        if (e.destination == kNoDestinationKey || e.state == 0 || e.state == 3)
          setLabel(record, code(record.id));
        else
          setLabel(record, code(record.id) + "/" + code(e.destination));
        if (record.current != record.previous) join(i);
        record.previous = record.current;
      } else if (record.channel == e.channel && (e.port != 0 || e.card != 0) && e.tei == kNoTei) {
        // A release entry carries TEI 255 instead of the record's key, so the record is found by
        // its channel number. The redraw is requested without comparing states.
        record.current = {};
        setLabel(record, code(record.id));
        record.channel = -1;
        join(i);
      }
    }
  }
  return redraw;
}

std::vector<NodeStateEntry> PortStateEntries(std::string_view text, std::size_t capacity, int card, int port) {
  std::vector<NodeStateEntry> entries = DecodeNodeStateText(text, capacity);
  std::erase_if(entries, [&](const NodeStateEntry& e) { return e.card != card || e.port != port; });
  return entries;
}

// Every path returns 0 to 15, so PortStateColor never needs the fallback for an index out of
// range. State 4 gives picture 1, with colour 0x8000FF and name id 1104.
int PortStateImageIndex(std::int32_t state, std::int32_t flag) {
  switch (state) {
    case 2: return 0;
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 10: return 4;
    case 12: return 5;
    case 1: return 7;
    case 5: return 8;
    case 7: return 9;
    case 9: return 10;
    case 11: return 11;
    case 13: return 12;
    case 14: return 14;
    case 15: return 15;
    default: return flag == 0 ? 6 : 13;  // idle: 0, 3, 16 and above, negative
  }
}

std::uint32_t LiveStateColor(int index) {
  return index >= 0 && index < kLiveStateCount ? kStateColors[static_cast<std::size_t>(index)] : 0xFFFFFF;
}

unsigned LiveStateNameId(int index) {
  return index >= 0 && index < kLiveStateCount ? kStateNames[static_cast<std::size_t>(index)] : 0;
}

std::uint32_t PortStateColor(std::int32_t state, std::int32_t flag) {
  return LiveStateColor(PortStateImageIndex(state, flag));
}

void TakeReportedEquipment(CEquipmentModel& model) {
  const store::ReportedEquipment& reported = store::PbxReportedEquipment();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kCardPositions); ++i) {
    model.detectedCardType[i] = reported.cardType[i];
    for (std::size_t j = 0; j < static_cast<std::size_t>(kModulesPerCard); ++j)
      model.detectedPlugInType[i][j] = reported.plugInType[i][j];
  }
}

void CompareCardsForDiagnostic(CEquipmentModel& model) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kCardPositions); ++i) {
    const int a = model.cardType[i];
    const int b = model.detectedCardType[i];
    const bool aEmpty = IsZeroOrOne(a);
    const bool bEmpty = IsZeroOrOne(b);
    // Two empty values count as equal even when their numbers differ; an empty and a filled
    // position never match.
    const bool cardDiffers = aEmpty != bEmpty || (a != b && !(aEmpty && bEmpty));
    model.cardMatch[i] = cardDiffers ? 0 : 1;
    for (std::size_t j = 0; j < static_cast<std::size_t>(kModulesPerCard); ++j) {
      const int c = model.plugInType[i][j];
      const int d = model.detectedPlugInType[i][j];
      bool match;
      // On the first slot of a unit, a configured type accepted by IsType5_10_11 matches whatever
      // was detected, even nothing.
      if (i % kSlotsPerUnit == 0 && IsType5_10_11(c))
        match = true;
      else if (IsZeroOrOne(c) || IsZeroOrOne(d))
        match = IsZeroOrOne(c) && IsZeroOrOne(d);
      else
        match = c == d;
      model.plugInMatch[i][j] = match ? 1 : 0;
    }
  }
}

void TakeReportedEquipment() { TakeReportedEquipment(ConfigEquipmentToLoad()); }

void CompareCardsForDiagnostic() { CompareCardsForDiagnostic(ConfigEquipmentToLoad()); }
