#pragma once
// The numbering plan: the digits a user dials to reach each of the PBX's 93
// services (features). Each service is one configuration item 0x2501 whose
// id is the feature code and whose value is the dial string. The table of
// default dial strings, the in-memory entries of the configuration image,
// the writes that put the defaults back, the check of new service digits
// against the other numbers, and the look-ups of the programmable-key
// labels: a code's default dial string, the names of the special keys and
// the working-mode index of a key code. The module of the tree
// (ui/NumberingPlanTable.h) shows the entries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/DefaultItemRecords.h"

struct NumberingModel;

constexpr std::uint16_t TOKEN_FEATURE_CODE = 0x2501;

// One row of the default feature-code table.
struct DefaultFeatureCode {
  std::uint16_t code = 0;
  const char* digits = "";  // at most 10 characters
  unsigned nameId = 0;      // string id of the service's name
  int hidden = 0;           // 1: shown only above the Installer profile
};

constexpr std::size_t kDefaultFeatureCodeCount = 93;

// The row of a feature code, or null when the code has none.
const DefaultFeatureCode* FindDefaultFeatureCode(int code);
// The default dial string of a feature code; empty when the code has no row.
std::string FeatureCodeDefault(int code);

// ---- Programmable keys of the service type ----

// The working-mode index of a service key code: 51 -> 1, 52 -> 2, 99..105 ->
// 3..9, 128..133 -> 10..15; any other code (53 among them) -> 0.
int KeyCodeToIndex(int code);

// ---- Entries ----

// One service of the configuration.
struct CNumberingEntry {
  static constexpr std::size_t kDigitsMax = 10;
  static constexpr std::size_t kNameMax = 100;
  std::uint16_t code = 0;
  std::string digits;  // the dial string, at most kDigitsMax characters
  std::string name;    // UTF-8, in the language of the moment it was made
  int hidden = 0;
  bool IsRestricted() const { return hidden != 0; }
};

// Writes item 0x2501 of every default feature code, in table order, with its
// default dial string (sent at once while connected). It does not mark the
// configuration modified. False at the first failed write.
[[nodiscard]] bool SendDefaultFeatureCodes();

// The numbering plan as a table of default items: item 0x2501 per service,
// its value the dial string (the value's first field, cut to 10).
struct FeatureCodeItems {
  using Entry = CNumberingEntry;
  using Row = DefaultFeatureCode;
  static constexpr std::uint16_t kToken = TOKEN_FEATURE_CODE;
  static constexpr auto kKey = &CNumberingEntry::code;
  static constexpr auto kValue = &CNumberingEntry::digits;
  static std::span<const DefaultFeatureCode> Rows();
  static const DefaultFeatureCode* Find(std::uint16_t code) { return FindDefaultFeatureCode(code); }
  static CNumberingEntry EntryOf(const DefaultFeatureCode& row);
  static std::string DefaultOf(const DefaultFeatureCode& row) { return row.digits; }
  static std::string Parse(const std::uint8_t* value, std::size_t length);
  [[nodiscard]] static bool Write(std::uint16_t code, const std::string& digits);
  [[nodiscard]] static bool SendDefaults() { return SendDefaultFeatureCodes(); }
};

class CNumberingPlanRecords : public CDefaultItemRecords<FeatureCodeItems> {
 public:
  // The dial string of the service of that code; nullopt when none has it.
  std::optional<std::string> DialCode(int code) const;

  // New digits for one service: item 0x2501 is written (cut to 10) and its
  // loader gives the entry what was stored. False when the write failed or
  // the code is unknown.
  [[nodiscard]] bool SetDigits(std::uint16_t code, std::string_view digits) {
    return WriteValue(code, std::string(digits.substr(0, CNumberingEntry::kDigitsMax)));
  }
};

// Whether new digits for the service `code` may be kept: every extension
// number, group number and other service's digits that is the beginning of
// the digits, or that the digits are the beginning of, is a yes/no warning
// (No refuses and ends the check). The model's plan is the current one; the
// service's own entry in it is skipped.
bool CheckServiceDigits(const NumberingModel& model, int code, std::string_view digits);
