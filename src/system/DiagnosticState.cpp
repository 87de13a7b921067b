#include "system/DiagnosticState.h"

#include "store/ConfigImage.h"

#include "store/PbxReplies.h"
#include "system/EquipmentHooks.h"

namespace {

constexpr std::uint32_t kStateColors[kPortsPerCard] = {
    0x00FFFF, 0x8000FF, 0xFFFF80, 0x3296FF, 0x808040, 0x808080, 0xFFFFFF, 0xC8F050,
    0xE68CDC, 0x5A8CB4, 0xFAD2B4, 0xDCB4FF, 0x0AC88C, 0xC8C8C8, 0xFF6699, 0xD09F9F};
constexpr unsigned kStateNames[kPortsPerCard] = {734,  1104, 1105, 1106, 1107, 1108, 1109, 1103,
                                                 1110, 1111, 1112, 1113, 1114, 1115, 1422, 1824};
constexpr std::uint16_t kNoKey = 0x7FFF;
constexpr int kNoTei = 255;

std::uint16_t SwapBytes16(std::uint32_t v) {
  return static_cast<std::uint16_t>((v & 0xFF) << 8 | (v >> 8 & 0xFF));
}

CStatePair PairOf(std::uint32_t s) {
  return {static_cast<std::int32_t>(s >> 24 & 0xFF), static_cast<std::int32_t>(s >> 16 & 0xFF)};
}

bool BothEmpty(int a, int b) { return IsZeroOrOne(a) && IsZeroOrOne(b); }

bool TypesMatch(int configured, int detected) {
  if (BothEmpty(configured, detected)) return true;
  if (IsZeroOrOne(configured) != IsZeroOrOne(detected)) return false;
  return configured == detected;
}

std::string ShortCode(std::uint16_t key) { return DestinationCodeText(key); }

}  // namespace

CDiagnEth::CDiagnEth(std::uint16_t key, std::string_view text) : id(key), label(text.substr(0, kLabelMax)) {}

void EquipmentLabelLists::Clear() {
  eth.clear();
  for (auto& t : trunk) t.clear();
}

CDiagnosticState& TheDiagnosticState() { return TheConfigImage().equipment.diagnostic; }
EquipmentLabelLists& TheEquipmentLabels() { return TheConfigImage().equipment.labels; }

void ClearDiagnosticTable(CDiagnosticState& state) { state = CDiagnosticState{}; }
void ClearDiagnosticTable() { ClearDiagnosticTable(TheDiagnosticState()); }

void CompareCardsForDiagnostic(CEquipmentModel& model) {
  const store::ReportedEquipment& reported = store::PbxReportedEquipment();
  for (int i = 0; i < kCardPositions; ++i) {
    const auto pos = static_cast<std::size_t>(i);
    model.detectedCardType[pos] = reported.cardType[pos];
    for (std::size_t j = 0; j < kModulesPerCard; ++j) model.detectedPlugInType[pos][j] = reported.plugInType[pos][j];
    model.cardMatch[pos] = TypesMatch(model.cardType[pos], model.detectedCardType[pos]) ? 1 : 0;
    for (std::size_t j = 0; j < kModulesPerCard; ++j) {
      const int configured = model.plugInType[pos][j];
      const bool alwaysMatches = i % kSlotsPerUnit == 0 && IsType5_10_11(configured);
      model.plugInMatch[pos][j] = alwaysMatches || TypesMatch(configured, model.detectedPlugInType[pos][j]) ? 1 : 0;
    }
  }
}

void CompareCardsForDiagnostic() { CompareCardsForDiagnostic(ConfigEquipment()); }

int PortStateImageIndex(int state, int flag) {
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
    default: return flag == 0 ? 6 : 13;  // 0, 3, 16 and above, negative
  }
}

std::uint32_t LiveStateColor(int index) {
  return index >= 0 && index < kPortsPerCard ? kStateColors[index] : 0xFFFFFF;
}

unsigned LiveStateNameId(int index) { return index >= 0 && index < kPortsPerCard ? kStateNames[index] : 0; }

std::vector<std::uint32_t> SplitStateNumbers(std::string_view text) {
  std::vector<std::uint32_t> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t sep = text.find('\x7F', pos);
    std::string_view field = text.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos);
    // The last number has no separator: it may have been cut by the buffer,
    // but the texts end with a complete number, so it counts.
    if (field.empty() || field.size() > 10) break;
    std::uint64_t n = 0;
    bool ok = true;
    for (char c : field) {
      if (c < '0' || c > '9') {
        ok = false;
        break;
      }
      n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (!ok || n > 0xFFFFFFFFull) break;
    out.push_back(static_cast<std::uint32_t>(n));
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  return out;
}

std::vector<int> BuildCardRegions(CDiagnosticState& state, int position, std::string_view text) {
  std::vector<int> changed;
  if (position < 0 || position >= kCardPositions) return changed;
  const auto p = static_cast<std::size_t>(position);
  const auto numbers = SplitStateNumbers(text);
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    const std::uint32_t s = numbers[i + 1];
    const std::uint32_t port = s >> 8 & 0xFF;
    if (port >= static_cast<std::uint32_t>(kPortsPerCard)) continue;
    state.destination[p][port] = SwapBytes16(numbers[i]);
    const CStatePair now = PairOf(s);
    state.current[p][port] = now;
    if (!(now == state.previous[p][port])) changed.push_back(static_cast<int>(port));
    state.previous[p][port] = now;
  }
  return changed;
}

bool BuildPortRegions(std::vector<CDiagnEth>& list, std::string_view text) {
  bool any = false;
  const auto numbers = SplitStateNumbers(text);
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) {
    const std::uint32_t a = numbers[i];
    const std::uint32_t card = numbers[i + 1];
    const std::uint32_t s = numbers[i + 2];
    if (card >= static_cast<std::uint32_t>(kCardPositions)) continue;
    const int tei = static_cast<int>(a >> 16 & 0xFF);
    const std::uint16_t destination = SwapBytes16(a);
    const int flag = static_cast<int>(s >> 16 & 0xFF);
    const auto recordKey = static_cast<std::uint16_t>(tei << 8 | flag);
    const int channel = static_cast<int>(s & 0xFF);
    const std::uint32_t port = s >> 8 & 0xFF;
    if (recordKey == kNoKey) continue;
    for (CDiagnEth& rec : list) {
      if (rec.id == recordKey) {
        rec.channel = channel;
        rec.current = {static_cast<std::int32_t>(s >> 24 & 0xFF), 0};
        const std::string own = ShortCode(rec.id);
        rec.label = destination == kNoKey || rec.current.state == 0 || rec.current.state == 3
                        ? own
                        : own + "/" + ShortCode(destination);
        if (rec.label.size() > CDiagnEth::kLabelMax) rec.label.resize(CDiagnEth::kLabelMax);
        if (!(rec.current == rec.previous)) any = true;
        rec.previous = rec.current;
      } else if (rec.channel == channel && (port != 0 || card != 0) && tei == kNoTei) {
        // The channel was released.
        rec.current = {};
        rec.label = ShortCode(rec.id);
        rec.channel = -1;
        any = true;
      }
    }
  }
  return any;
}
