/*
 * Turns the stored items of a trunk number into the fields of its record and back to their absent
 * state. SetFieldFromText applies an item that arrives, and ForgetField undoes one that is gone.
 * Both split per-mode tokens into a base and a mode, and both consult the data memory where two
 * items share one field, so their result depends on what is stored at that moment. WriteDefaults
 * goes the other way: it only writes items and touches no record, whose fields follow when those
 * items are applied.
 */
#include "trunks/TrunkNumber.h"

#include <algorithm>

#include "groups/WorkingModes.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortTypes.h"
#include "trunks/TrunkKeyLists.h"

namespace {

constexpr std::uint16_t kNoKey = 0x7FFF;  // an item that names no record

// The first field of a value, cut to `maxLength` characters.
std::string FirstField(const std::uint8_t* value, std::uint16_t length, std::size_t maxLength) {
  // The scan stops at the first zero byte or at `length`, so a value without a terminator is not
  // read past its end. A 40-character number with a limit of 32 keeps its first 32.
  std::size_t end = 0;
  while (end < length && value[end] != 0) ++end;
  return std::string(reinterpret_cast<const char*>(value), std::min(end, maxLength));
}

// The destination column of a per-mode base token; -1 for the others.
int ColumnOfBase(std::uint16_t base) {
  switch (base) {
    case TOKEN_TKN_DESTINATION: return TDC_DESTINATION;
    // The POA and DDI items share one column, so a mode has a single slot for both.
    case TOKEN_TKN_POA:
    case TOKEN_TKN_DDI: return TDC_DDI_POA;
    case TOKEN_TKN_MISSED: return TDC_MISSED;
    case TOKEN_TKN_BUSY: return TDC_BUSY;
    case TOKEN_TKN_FAX_G4: return TDC_FAX_G4;
    case TOKEN_TKN_DATA_64K: return TDC_DATA_64K;
    case TOKEN_TKN_FAX_MODEM: return TDC_FAX_MODEM;
    case TOKEN_TKN_ND: return TDC_ND;
    case TOKEN_TKN_MAX_DURATION: return TDC_MAX_DURATION;
    // SetModeValue refuses -1, so a per-mode token with an unknown base changes nothing.
    default: return -1;
  }
}

}  // namespace

// Not a full inverse of ColumnOfBase: column 1 gives the POA token only, so a caller that means
// the DDI item must name its token itself, as ClearDdiTable does.
std::uint16_t TrunkTypeBaseToken(int column) {
  switch (column) {
    case TDC_DDI_POA: return TOKEN_TKN_POA;
    case TDC_MISSED: return TOKEN_TKN_MISSED;
    case TDC_BUSY: return TOKEN_TKN_BUSY;
    case TDC_FAX_G4: return TOKEN_TKN_FAX_G4;
    case TDC_DATA_64K: return TOKEN_TKN_DATA_64K;
    case TDC_FAX_MODEM: return TOKEN_TKN_FAX_MODEM;
    // The ND destination and the maximum duration have items of their own.
    case TDC_ND: return TOKEN_TKN_ND;
    case TDC_MAX_DURATION: return TOKEN_TKN_MAX_DURATION;
    default: return TOKEN_TKN_DESTINATION;
  }
}

CTrunkNumber::CTrunkNumber(std::uint16_t numberKey) : key(numberKey) {}

void CTrunkNumber::SetModeValue(int column, int mode, std::uint16_t value) {
  // Catches the -1 of ColumnOfBase before it is cast to an unsigned index.
  if (column < 0 || column >= kTrunkDestColumns || mode < 0 || mode >= kTrunkModes) return;
  dest[static_cast<std::size_t>(column)][static_cast<std::size_t>(mode)] = value;
}

void CTrunkNumber::SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length) {
  // Parsed for every item, texts included; only the numeric fields use the result.
  const std::uint32_t hex = ParseHexValue(value, length);
  const auto hex16 = static_cast<std::uint16_t>(hex);
  // From 0x2140 up the low four bits are the mode: 0x21E3 splits into base 0x21E0 (destination)
  // and mode 3. The mask keeps the mode within 0..15, so it fits the 16-slot arrays.
  if (token >= TOKEN_TKN_TIMEOUT_ENTRY) {
    const auto base = static_cast<std::uint16_t>(token & 0xFFF0);
    const int mode = token & 0x0F;
    const auto m = static_cast<std::size_t>(mode);
    if (base == TOKEN_TKN_TIMEOUT_ENTRY) {
      // The set mark keeps a stored timeout of 0 apart from no timeout; DescribeRecords prints -1
      // for the latter.
      timeoutEntry[m] = {1, static_cast<int>(hex)};
    } else if (base == TOKEN_TKN_GREETINGS) {
      greetings[m] = hex16;
    } else if (base == TOKEN_TKN_POA && DataMem().Lookup(static_cast<std::uint16_t>(TOKEN_TKN_DDI | mode), key)) {
      // The slot's DDI table, stored too, is what it shows.
    } else {
      SetModeValue(ColumnOfBase(base), mode, hex16);
    }
    return;
  }
  switch (token) {
    case TOKEN_TKN_NUMBER: number = FirstField(value, length, kNumberMax); break;
    case TOKEN_TKN_OPTIONS: options = hex; break;
    case TOKEN_TKN_NAME: name = PbxText::Held(FirstField(value, length, kNameMax)); break;
    case TOKEN_TKN_DESCRIPTION: description = PbxText::Held(FirstField(value, length, kDescriptionMax)); break;
    case TOKEN_TKN_LINES:
      lines.clear();
      // A line named twice keeps its first place: 0x4001, 0x4002, 0x4001 becomes 0x4001, 0x4002.
      for (std::uint16_t line : ParseKeyList(value, length))
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
      break;
    case TOKEN_TKN_PROXY_ADDRESS:
      proxyAddress = hex;
      // Either proxy item marks an IP number by being present, even when its value is 0 or empty.
      ipNumber = 1;
      break;
    case TOKEN_TKN_PROXY_PORT: proxyPort = hex16; break;
    case TOKEN_TKN_REGISTER_ADDRESS: registerAddress = hex; break;
    case TOKEN_TKN_REGISTER_PORT: registerPort = hex16; break;
    case TOKEN_TKN_USER: userName = PbxText::Held(FirstField(value, length, kLongTextMax)); break;
    case TOKEN_TKN_PASSWORD: password = PbxText::Held(FirstField(value, length, kLongTextMax)); break;
    case TOKEN_TKN_DURATION: duration = hex; break;
    case TOKEN_TKN_DOMAIN: domain = PbxText::Held(FirstField(value, length, kLongTextMax)); break;
    case TOKEN_TKN_PROXY_HOST:
      proxyHost = PbxText::Held(FirstField(value, length, kHostMax));
      ipNumber = 1;
      break;
    case TOKEN_TKN_REGISTER_HOST: registerHost = PbxText::Held(FirstField(value, length, kHostMax)); break;
    case TOKEN_TKN_REGISTER_LINK: registerLink = hex16; break;
    case TOKEN_TKN_SUFFIX_DIGITS: suffixDigits = static_cast<std::uint8_t>(hex); break;
    case TOKEN_TKN_COMPANY: company = static_cast<std::uint8_t>(hex); break;
    default: break;
  }
}

void CTrunkNumber::ForgetField(std::uint16_t token) {
  // A fresh record supplies the defaults, so a forgotten port returns to 5060 and a forgotten
  // duration to 300 rather than 0.
  const CTrunkNumber absent(key);
  if (token >= TOKEN_TKN_TIMEOUT_ENTRY) {
    const auto base = static_cast<std::uint16_t>(token & 0xFFF0);
    const int mode = token & 0x0F;
    const auto m = static_cast<std::size_t>(mode);
    if (base == TOKEN_TKN_TIMEOUT_ENTRY) {
      timeoutEntry[m] = {};
    } else if (base == TOKEN_TKN_GREETINGS) {
      greetings[m] = 0;
    } else if (base == TOKEN_TKN_POA || base == TOKEN_TKN_DDI) {
      // The slot shows the other item when it is stored.
      const auto other = static_cast<std::uint16_t>((base == TOKEN_TKN_POA ? TOKEN_TKN_DDI : TOKEN_TKN_POA) | mode);
      // The forgotten item must already be out of the data memory. When a DDI item goes, its POA
      // value is applied through SetFieldFromText, which skips it while the DDI item is still
      // found, and the slot would keep the old table key.
      if (const CDataMemRec* rec = DataMem().Lookup(other, key))
        SetFieldFromText(other, rec->Value(), rec->ValueLength());
      else
        SetModeValue(TDC_DDI_POA, mode, 0);
    } else {
      SetModeValue(ColumnOfBase(base), mode, 0);
    }
    return;
  }
  switch (token) {
    case TOKEN_TKN_NUMBER: number.clear(); break;
    case TOKEN_TKN_OPTIONS: options = absent.options; break;
    case TOKEN_TKN_NAME: name = {}; break;
    case TOKEN_TKN_DESCRIPTION: description = {}; break;
    case TOKEN_TKN_LINES: lines.clear(); break;
    case TOKEN_TKN_PROXY_ADDRESS:
    case TOKEN_TKN_PROXY_HOST: {
      if (token == TOKEN_TKN_PROXY_ADDRESS) proxyAddress = absent.proxyAddress;
      else proxyHost = {};
      const std::uint16_t other = token == TOKEN_TKN_PROXY_ADDRESS ? TOKEN_TKN_PROXY_HOST : TOKEN_TKN_PROXY_ADDRESS;
      // The mark survives while the other proxy item is stored: losing the address leaves an IP
      // number if a host remains.
      ipNumber = DataMem().Lookup(other, key) ? 1 : 0;
      break;
    }
    case TOKEN_TKN_PROXY_PORT: proxyPort = absent.proxyPort; break;
    case TOKEN_TKN_REGISTER_ADDRESS: registerAddress = absent.registerAddress; break;
    case TOKEN_TKN_REGISTER_PORT: registerPort = absent.registerPort; break;
    case TOKEN_TKN_USER: userName = {}; break;
    case TOKEN_TKN_PASSWORD: password = {}; break;
    case TOKEN_TKN_DURATION: duration = absent.duration; break;
    case TOKEN_TKN_DOMAIN: domain = {}; break;
    case TOKEN_TKN_REGISTER_HOST: registerHost = {}; break;
    case TOKEN_TKN_REGISTER_LINK: registerLink = absent.registerLink; break;
    case TOKEN_TKN_SUFFIX_DIGITS: suffixDigits = absent.suffixDigits; break;
    case TOKEN_TKN_COMPANY: company = absent.company; break;
    default: break;
  }
}

// Key 0x0205 with number 123 and description Sales gives "5-123 (Sales)"; with neither text it is
// just "5".
PbxText CTrunkNumber::FormatName() const {
  PbxText label = PbxText::Stored(std::to_string(Number()));
  if (!number.empty()) label = label + PbxText::Stored("-") + PbxText::Held(number);
  if (!description.empty()) label = label + PbxText::Stored(" (") + description + PbxText::Stored(")");
  return label;
}

bool CTrunkNumber::SetNumber(std::uint16_t token, std::uint16_t key, std::uint32_t value) {
  return SetNumberParam(token, key, value);
}

// Stops at the first write that returns false and leaves the earlier ones in place. A writer that
// always returns true, as the one in CTrunkNumberRecords::Create does, gets every default and must
// keep track of failures itself.
bool CTrunkNumber::WriteDefaults(std::uint16_t id, const std::vector<int>& companyModes, std::uint16_t dataKey,
                                 const NumberWriter& write) {
  if (!write(TOKEN_TKN_OPTIONS, id, kTknBaseNumber)) return false;
  if (!write(TOKEN_TKN_COMPANY, id, 0)) return false;
  for (int m : companyModes) {
    // An out-of-range mode would spill into the base bits of the token: 0x21E0 | 16 is 0x21F0, the
    // greetings item.
    if (m < 0 || m >= kTrunkModes) continue;
    const auto mode = static_cast<std::uint16_t>(m);
    // With no operator set for the mode, the destination is still written, as 0.
    if (!write(TOKEN_TKN_DESTINATION | mode, id, TrunkCompanyOperator(0, m))) return false;
    if (dataKey != 0 && !write(TOKEN_TKN_DATA_64K | mode, id, dataKey)) return false;
  }
  return true;
}

std::uint16_t TrunkCompanyOperator(std::uint8_t company, int mode) {
  const auto token = static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | (mode & 0x0F));
  const std::uint16_t key = GetNumberParam(CompanyItemId(company), token);
  // A missing operator becomes 0, the same value an empty destination slot holds, so kNoKey never
  // reaches a record as a key.
  return key == kNoKey ? 0 : key;
}
