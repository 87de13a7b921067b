#pragma once
// The syntax checks that pages and record dialogs run on a field before they
// write it. A validator only inspects its input (IsValidMacText also puts its
// hexadecimal letters in upper case) and shows nothing: on failure it gives
// the string id of the reason, which the caller shows before it puts the
// focus back on the field. Texts are single-byte PBX texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "" or 12 hexadecimal digits ('?' too with `wildcard`); 1230 for another
// length, 528 for another character.
bool IsValidMacText(std::string& text, bool wildcard, unsigned& errorId);
// 0 valid; 1 a changed mask whose set bits are not contiguous from the top
// (599); 2 a gateway outside the subnet of the address (600), checked when
// one of the three changed and the gateway is not blank.
int CheckNetmaskAndGateway(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway, bool addressChanged,
                           bool maskChanged, bool gatewayChanged, bool gatewayBlank, unsigned& errorId);
// The decimal value of the leading digits (an optional sign first); 0 without.
long long LeadingDecimal(std::string_view text);
// The value of a text that is wholly a decimal number: one or more digits and
// nothing else. Nothing for any other text, the empty one included.
std::optional<long long> WholeDecimal(std::string_view text);
// Whether the text is made only of digits and dots (and is not empty): such a
// text means an IPv4 address, never a host name.
bool IsDigitsAndDots(std::string_view text);
// An id 0..maxId whose key (classBits | id) is not used: 181, 182.
bool ValidateNewId(std::string_view idText, const std::vector<std::uint32_t>& usedKeys, std::uint32_t classBits,
                   long long maxId, unsigned& errorId);
// Digits, '#', '*'; with `wildcard` also a run of '?' at the end, not first.
bool IsDialDigits(std::string_view text, bool wildcard, unsigned& errorId);
// A dial string: digits, '#', '*', '+', 'a'-'d', 's', 'v' (with `pause` also
// ',', 'F', 'Y'; with `letters` every letter), not empty, not in `used`.
bool CheckDialString(std::string_view text, const std::vector<std::string>& used, bool pause, bool letters,
                     unsigned& errorId);
// A DDI number: digits and '#', '*', '+', '?', 'a'-'d', 'f', 's', 'v', not
// empty, not in `used`.
bool CheckDdiDigits(std::string_view text, const std::vector<std::string>& used, unsigned& errorId);
// Unique among `used` (case-sensitive); else `message` is the label and
// "already used!" in the current language.
bool CheckNameUnique(std::string_view name, const std::vector<std::string>& used, std::string_view label,
                     std::string& message);
// Letters, digits, space, '&', ''', '-', '_' (1926).
bool IsValidNameText(std::string_view text, unsigned& errorId);
// A server URL: "www.<site>.<ext>/<dir>/" or "a.b.c.d/<dir>/" (the latter only
// with a final '/'); `noTrailingSlash` wants the text without the final '/'.
bool IsValidUrlText(std::string_view text, bool noTrailingSlash);
// A dotted IPv4 address: exactly four parts of 1 to 3 digits, each 0..255,
// separated by single dots, with nothing before or after; the first part in
// the high byte. `address` is untouched when the text is no such address.
bool ParseDottedIp(std::string_view text, std::uint32_t& address);
// A text beginning with 'f' (automatic: `address` untouched), or an address
// as ParseDottedIp reads it.
bool ParseDottedIpOrAuto(std::string_view text, std::uint32_t& address);
bool IsNumberInRange(std::string_view text, bool byte);

// How a page reads back a changed field that shows one value for several
// records, where the text "$" with the field's differs mark (`marked`) says
// that the records differ.
enum class MarkedField {
  Keep,    // the mark alone: each record keeps its own value
  Take,    // the text is the value for every record
  Refuse,  // neither: the page refuses it with the field's own message
};
// A number field: the empty text, or one that is wholly a number, is taken;
// any other text (a digit typed beside the mark, say) is refused.
MarkedField ReadMarkedNumber(std::string_view text, bool marked);
// A text field: while the field carries the mark, a text that begins with
// the mark and goes on is refused; any other text is taken.
MarkedField ReadMarkedText(std::string_view text, bool marked);
bool IsByteValueText(std::string_view text);
bool IsIdentifierText(std::string_view text);
bool HasNoQuotes(std::string_view text);
bool ContainsSpace(std::string_view text);
// The position of the first '?'.
bool FindWildcard(std::string_view text, std::size_t& position);
