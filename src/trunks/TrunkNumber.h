#pragma once
// One trunk number: a public number on which the exchange receives external
// calls. It holds its trunk lines, its company, options, an IP trunk's SIP
// account and, for each working mode of its company, the destinations of its
// incoming calls, greetings, a timeout entry and a maximum call duration.
// Its items are of class 0x21 (id = its key, 0x0200 | n).
#include <array>
#include <optional>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/PbxText.h"

// ---- Items (id = trunk-number key) ----
constexpr std::uint16_t TOKEN_TKN_NUMBER = 0x2102;
constexpr std::uint16_t TOKEN_TKN_OPTIONS = 0x2103;
constexpr std::uint16_t TOKEN_TKN_NAME = 0x2104;
constexpr std::uint16_t TOKEN_TKN_DESCRIPTION = 0x2105;
constexpr std::uint16_t TOKEN_TKN_LINES = 0x2106;
constexpr std::uint16_t TOKEN_TKN_PROXY_ADDRESS = 0x2107;
constexpr std::uint16_t TOKEN_TKN_PROXY_PORT = 0x2108;
constexpr std::uint16_t TOKEN_TKN_REGISTER_ADDRESS = 0x2109;
constexpr std::uint16_t TOKEN_TKN_REGISTER_PORT = 0x210A;
constexpr std::uint16_t TOKEN_TKN_USER = 0x210B;
constexpr std::uint16_t TOKEN_TKN_PASSWORD = 0x210C;
constexpr std::uint16_t TOKEN_TKN_DURATION = 0x210D;
constexpr std::uint16_t TOKEN_TKN_DOMAIN = 0x210E;
constexpr std::uint16_t TOKEN_TKN_PROXY_HOST = 0x210F;
constexpr std::uint16_t TOKEN_TKN_REGISTER_HOST = 0x2110;
constexpr std::uint16_t TOKEN_TKN_REGISTER_LINK = 0x2111;
constexpr std::uint16_t TOKEN_TKN_SUFFIX_DIGITS = 0x2112;
constexpr std::uint16_t TOKEN_TKN_COMPANY = 0x2113;
// Per-working-mode items: base | m.
constexpr std::uint16_t TOKEN_TKN_TIMEOUT_ENTRY = 0x2140;
constexpr std::uint16_t TOKEN_TKN_ND = 0x2150;
constexpr std::uint16_t TOKEN_TKN_MAX_DURATION = 0x2160;
constexpr std::uint16_t TOKEN_TKN_POA = 0x2170;
constexpr std::uint16_t TOKEN_TKN_FAX_MODEM = 0x2180;
constexpr std::uint16_t TOKEN_TKN_FAX_G4 = 0x2190;
constexpr std::uint16_t TOKEN_TKN_DATA_64K = 0x21A0;
constexpr std::uint16_t TOKEN_TKN_DDI = 0x21B0;
constexpr std::uint16_t TOKEN_TKN_MISSED = 0x21C0;
constexpr std::uint16_t TOKEN_TKN_BUSY = 0x21D0;
constexpr std::uint16_t TOKEN_TKN_DESTINATION = 0x21E0;
constexpr std::uint16_t TOKEN_TKN_GREETINGS = 0x21F0;

// Option bits of item 0x2103.
constexpr std::uint32_t kTknRestrictedIdentity = 0x001;
constexpr std::uint32_t kTknBaseNumber = 0x002;
constexpr std::uint32_t kTknSts = 0x004;
constexpr std::uint32_t kTknPrack = 0x008;
constexpr std::uint32_t kTknReinvite = 0x010;
constexpr std::uint32_t kTknCpnNational = 0x020;
constexpr std::uint32_t kTknKeepAliveOff = 0x040;
constexpr std::uint32_t kTknInBandInfo = 0x080;
constexpr std::uint32_t kTknRecordIncoming = 0x100;
constexpr std::uint32_t kTknRecordOutgoing = 0x200;
constexpr std::uint32_t kTknProceedingNoInBand = 0x400;
constexpr std::uint32_t kTknTls = 0x800;

// The most working modes a company has: every per-mode field holds 16.
constexpr int kTrunkModes = 16;

// The per-mode destination columns of a trunk number, in the order of their
// base tokens: 0 destination, 1 DDI table or POA extension, 2 missed answer,
// 3 busy, 4 fax G4, 5 data 64K, 6 fax/modem, 7 ND calls, 8 maximum duration.
enum TrunkDestColumn : int {
  TDC_DESTINATION = 0,
  TDC_DDI_POA = 1,
  TDC_MISSED = 2,
  TDC_BUSY = 3,
  TDC_FAX_G4 = 4,
  TDC_DATA_64K = 5,
  TDC_FAX_MODEM = 6,
  TDC_ND = 7,
  TDC_MAX_DURATION = 8,
};
constexpr int kTrunkDestColumns = 9;
// The destination types 0..6 that point at extensions, groups and DDI tables.
constexpr int kTrunkDestTypes = 7;

// The base token of a destination column (column 1 writes the POA item;
// the DDI item of that column is 0x21B0). Any other column gives 0x21E0.
std::uint16_t TrunkTypeBaseToken(int column);

// An optional value: set when its item exists.
struct CTimeoutEntry {
  int set = 0;
  int value = 0;  // milliseconds
};


class CTrunkNumber {
 public:
  static constexpr std::size_t kNumberMax = 32;
  static constexpr std::size_t kNameMax = 32;
  static constexpr std::size_t kDescriptionMax = 100;
  static constexpr std::size_t kHostMax = 64;
  static constexpr std::size_t kLongTextMax = 100;
  static constexpr std::uint16_t kDefaultSipPort = 5060;
  static constexpr std::uint32_t kDefaultDuration = 300;

  explicit CTrunkNumber(std::uint16_t key);

  std::uint16_t key = 0;
  std::string number;  // the dialled number, as the PBX holds it
  PbxText name;
  std::vector<std::uint16_t> lines;  // trunk-line keys, none twice, in item order
  std::uint32_t options = 0;
  int ipNumber = 0;
  std::array<std::array<std::uint16_t, kTrunkModes>, kTrunkDestColumns> dest{};
  std::uint32_t proxyAddress = 0;
  PbxText proxyHost;
  std::uint32_t registerAddress = 0;
  PbxText registerHost;
  std::uint16_t proxyPort = kDefaultSipPort;
  std::uint16_t registerPort = kDefaultSipPort;
  PbxText domain;
  PbxText userName;
  PbxText password;
  std::uint32_t duration = kDefaultDuration;
  std::array<std::uint16_t, kTrunkModes> greetings{};  // high byte welcome notice, low byte repeated
  std::array<CTimeoutEntry, kTrunkModes> timeoutEntry{};
  std::uint16_t registerLink = 0;
  std::uint8_t suffixDigits = 0;
  PbxText description;
  std::uint8_t company = 0;

  // The shown number n: key & 0xFDFF.
  unsigned Number() const { return key & 0xFDFFu; }
  // Applies one item of the number; unknown tokens change nothing. The line
  // list 0x2106 is replaced. The DDI/POA slot of a mode shows the DDI table
  // whenever its item is stored (as a read, which comes to 0x21B0 after
  // 0x2170, shows it), else the POA extension.
  void SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);
  // The item is no longer stored: its field goes back to what an absent item
  // means (the other item of a DDI/POA slot, or of the IP mark, still counts).
  void ForgetField(std::uint16_t token);
  // "n", "-" and the number text when it has one, then " (description)"
  // when it has one.
  PbxText FormatName() const;
  // The defaults of the new number of `key`, written as items: options "Base number",
  // company 0, for each working mode of company 0 (`companyModes`, mode
  // numbers) its operator as destination and `dataKey` (the first extension
  // on the HDLC port; 0 for none) as data 64K destination. False at the
  // first failed write. The record takes each value when its item is
  // applied. CTrunkNumberRecords::WriteDefaults gives the two values.
  // Each value goes through `write` (a creation's own later writes; the
  // number setter by default).
  using NumberWriter = std::function<bool(std::uint16_t token, std::uint16_t key, std::uint32_t value)>;
  [[nodiscard]] static bool WriteDefaults(std::uint16_t key, const std::vector<int>& companyModes,
                                          std::uint16_t dataKey, const NumberWriter& write = SetNumber);
  static bool SetNumber(std::uint16_t token, std::uint16_t key, std::uint32_t value);

 private:
  // Puts a per-mode value into column `column` at mode `mode` (the loader's).
  void SetModeValue(int column, int mode, std::uint16_t value);
};

// The operator of working mode m of the company (item 0x2AF0 | m of the
// company); 0 when none is set.
std::uint16_t TrunkCompanyOperator(std::uint8_t company, int mode);
