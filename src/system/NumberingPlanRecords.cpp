#include "system/NumberingPlanRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"

namespace {

// Code, default dial string, name (string id), hidden flag.
constexpr std::array<DefaultFeatureCode, kDefaultFeatureCodeCount> kDefaultFeatureCodes = {{
    {0x01, "0", 318, 0},  // Trunk line selection
    {0x05, "11", 332, 0},  // Resume
    {0x06, "12", 333, 0},  // Answer greeting all
    {0x07, "13", 334, 0},  // Answer for group
    {0x08, "**", 335, 0},  // Answer for extension
    {0x78, "14", 1438, 0},  // Start recording call
    {0x16, "150", 336, 0},  // Wait pick up
    {0x17, "151", 337, 0},  // Lock wait
    {0x18, "152", 338, 0},  // Park wait
    {0x19, "153", 339, 0},  // Pick up from park
    {0x10, "154", 616, 0},  // Resume lock
    {0x79, "155", 1797, 0},  // Intercom call
    {0x7A, "156", 241, 0},  // Book check
    {0x7B, "157", 1801, 0},  // Shared line
    {0x7C, "158", 1825, 0},  // Web relay
    {0x7D, "159", 1850, 0},  // Forced queue
    {0x0A, "16", 340, 0},  // Redial BCA
    {0x0B, "17", 341, 0},  // Book erase
    {0x0C, "18", 342, 0},  // General call
    {0x0D, "19", 343, 0},  // Pick up from notify
    {0x0E, "1*", 362, 0},  // CO-MDM
    {0x32, "1#", 1093, 0},  // Direct speed dial
    {0x0F, "5", 344, 0},  // Public directory
    {0x11, "7", 345, 0},  // Menu
    {0x13, "80", 346, 0},  // Private directory
    {0x14, "81", 363, 0},  // Diversions
    {0x12, "82", 348, 0},  // Diversions for trunk line
    {0x15, "83", 347, 0},  // Diversions for group
    {0x20, "84", 349, 0},  // Private directory setting
    {0x73, "85", 1359, 0},  // Conference activate
    {0x77, "86", 1432, 0},  // Service conference
    {0x25, "87", 350, 0},  // Route select
    {0x26, "88", 351, 0},  // Trunk line select
    {0x29, "890", 1881, 0},  // Intrusion listen
    {0x2A, "891", 1882, 0},  // Intrusion audio
    {0x75, "892", 1369, 0},  // Credit enable
    {0x71, "893", 1950, 0},  // Conference room selection
    {0x74, "899", 1221, 0},  // Test
    {0x7F, "8*", 1981, 0},  // Extension voice mail
    {0x28, "9", 352, 0},  // Operator call
    {0x27, "*1", 1190, 0},  // Transfer on additional number
    {0x72, "*3", 1322, 0},  // Hotel services
    {0x2B, "*6", 353, 0},  // Play
    {0x2C, "*71", 1916, 0},  // Record by user
    {0x7E, "*72", 354, 0},  // Record
    {0x4E, "*70", 551, 0},  // Record disable
    {0x2E, "*8", 364, 0},  // Voice mail
    {0x30, "*9", 360, 0},  // Group operator call
    {0x31, "*0", 361, 0},  // Phone test
    {0x2D, "*#", 355, 0},  // Ready room
    {0x2F, "#", 365, 0},  // Speed dial
    {0x49, "a1", 375, 1},  // Resume
    {0x1B, "a2", 378, 1},  // Warning accept
    {0x1C, "a3", 379, 1},  // Warning alternate
    {0x1D, "a4", 380, 1},  // Warning disconnect
    {0x4B, "a5", 377, 1},  // Book erase
    {0x4C, "ab", 381, 1},  // Test loop
    {0x1A, "c1", 291, 1},  // Conference
    {0x40, "b2", 366, 1},  // Diversion all on
    {0x41, "b3", 367, 1},  // Diversion all off
    {0x42, "b4", 368, 1},  // Diversion busy on
    {0x43, "b5", 369, 1},  // Diversion busy off
    {0x44, "b6", 370, 1},  // Diversion timeout on
    {0x45, "b7", 371, 1},  // Diversion timeout off
    {0x46, "c2", 372, 1},  // Phone lock
    {0x47, "c3", 373, 1},  // Phone unlock
    {0x48, "c4", 374, 1},  // Setting pwd phone lock
    {0x4A, "d1", 376, 1},  // Voice mail listen
    {0x36, "d3", 358, 1},  // Enable TI for trunk line
    {0x37, "d4", 359, 1},  // Disable TI for trunk line
    {0x70, "v", 1280, 1},  // SIP call to Voice Mail
    {0x39, "s01", 356, 1},  // Enable PI for extension
    {0x3A, "s02", 357, 1},  // Disable PI for extension
    {0x38, "s03", 443, 1},  // Don't disturb
    {0x3B, "s04", 738, 1},  // Trunk general answer
    {0x3C, "s05", 739, 1},  // Extension general answer
    {0x3D, "s06", 740, 1},  // General answer
    {0x3E, "s07", 741, 1},  // Room status
    {0x3F, "s08", 742, 1},  // Queue call
    {0x02, "s09", 743, 1},  // Hold/Resume
    {0x1E, "s0a", 337, 1},  // Lock wait
    {0x50, "s0b", 744, 1},  // Parking 0
    {0x51, "s0c", 745, 1},  // Parking 1
    {0x52, "s0d", 746, 1},  // Parking 2
    {0x53, "s0e", 747, 1},  // Parking 3
    {0x54, "s0f", 748, 1},  // Parking 4
    {0x55, "s10", 749, 1},  // Parking 5
    {0x56, "s11", 750, 1},  // Parking 6
    {0x57, "s12", 751, 1},  // Parking 7
    {0x58, "s13", 752, 1},  // Parking 8
    {0x59, "s14", 753, 1},  // Parking 9
    {0x4D, "s15", 285, 1},  // Flash
    {0x76, "s16", 1428, 1},  // Active services
}};

// String ids of the warnings.
constexpr unsigned kTheExtensionLower = 190;  // the extension
constexpr unsigned kTheExtension = 191;       // The extension
constexpr unsigned kTheGroupLower = 192;      // the group
constexpr unsigned kTheGroup = 193;           // The group

}  // namespace

const DefaultFeatureCode* FindDefaultFeatureCode(int code) {
  for (const DefaultFeatureCode& row : kDefaultFeatureCodes)
    if (row.code == code) return &row;
  return nullptr;
}

std::string FeatureCodeDefault(int code) {
  const DefaultFeatureCode* row = FindDefaultFeatureCode(code);
  return row ? row->digits : std::string();
}

int KeyCodeToIndex(int code) {
  if (code == 51) return 1;
  if (code == 52) return 2;
  if (code >= 99 && code <= 105) return code - 96;
  if (code >= 128 && code <= 133) return code - 118;
  return 0;
}

bool SendDefaultFeatureCodes() {
  const bool connected = PbxLink().IsConnected();
  for (const DefaultFeatureCode& row : kDefaultFeatureCodes)
    if (!WriteParam(TOKEN_FEATURE_CODE, row.code, row.digits, std::strlen(row.digits) + 1, connected)) return false;
  return true;
}

std::span<const DefaultFeatureCode> FeatureCodeItems::Rows() { return kDefaultFeatureCodes; }

CNumberingEntry FeatureCodeItems::EntryOf(const DefaultFeatureCode& row) {
  CNumberingEntry entry;
  entry.code = row.code;
  entry.digits = row.digits;
  entry.hidden = row.hidden;
  return entry;
}

std::string FeatureCodeItems::Parse(const std::uint8_t* value, std::size_t length) {
  if (!value) return {};
  const auto* text = reinterpret_cast<const char*>(value);
  const std::size_t end = std::find(text, text + length, '\0') - text;
  return std::string(text, std::min(end, CNumberingEntry::kDigitsMax));
}

bool FeatureCodeItems::Write(std::uint16_t code, const std::string& digits) {
  return SetTextParam(TOKEN_FEATURE_CODE, code, PbxText::Stored(digits));
}

std::optional<std::string> CNumberingPlanRecords::DialCode(int code) const {
  if (code < 0 || code > 0xFFFF) return std::nullopt;
  const CNumberingEntry* entry = FindByKey(static_cast<std::uint16_t>(code));
  return entry ? std::optional<std::string>(entry->digits) : std::nullopt;
}

bool CheckServiceDigits(const NumberingModel& model, int code, std::string_view digits) {
  std::vector<std::string> report;  // interactive: stays empty
  auto warn = [&](const std::string& text) { return MessageBoxOrReport(text, true, report); };
  std::string name;
  for (const NumberingPlanEntry& p : model.plan)
    if (p.index == code) name = p.name;

  for (const NumberingExtension& e : model.extensions) {
    if (HasNumberPrefix(digits, e.number, false) &&
        !warn(FormatNumberPrefixWarning(digits, name, kTheExtensionLower, e.number, true)))
      return false;
    if (HasNumberPrefix(e.number, digits, true) &&
        !warn(FormatCodePrefixWarning(kTheExtension, e.number, digits, name, true)))
      return false;
  }
  for (const NumberingGroup& g : model.groups) {
    if (HasNumberPrefix(digits, g.number, false) &&
        !warn(FormatNumberPrefixWarning(digits, name, kTheGroupLower, g.number, true)))
      return false;
    if (HasNumberPrefix(g.number, digits, true) &&
        !warn(FormatCodePrefixWarning(kTheGroup, g.number, digits, name, true)))
      return false;
  }
  for (const NumberingPlanEntry& p : model.plan) {
    if (p.index == code) continue;
    if (HasNumberPrefix(digits, p.code, false) &&
        !warn(FormatServicePrefixWarning(digits, name, p.code, p.name, true)))
      return false;
    if (HasNumberPrefix(p.code, digits, true) &&
        !warn(FormatServicePrefixWarning(p.code, p.name, digits, name, true)))
      return false;
  }
  return true;
}
