#include "ui_helpers/ParamWriters.h"

#include <algorithm>
#include <cstdio>

#include "platform/NameLookup.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr std::size_t kServerTextMax = 100;

// The first `max` letters of a UTF-8 text.
std::string FirstLetters(std::string_view utf8, std::size_t max) {
  std::size_t letters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && letters++ == max) return std::string(utf8.substr(0, i));
  return std::string(utf8);
}

[[nodiscard]] bool WriteAddressDropName(std::uint16_t id, std::uint32_t value, std::uint32_t& address,
                                        std::string& name, std::uint16_t addressToken, std::uint16_t nameToken) {
  // Each field changes once its item is written or deleted.
  if (!SetNumberParam(addressToken, id, value)) return false;
  address = value;
  if (!DeleteParam(nameToken, id)) return false;
  name.clear();
  return true;
}

}  // namespace

bool WriteTextIfChanged(bool changed, std::string& recordText, std::size_t capacity, const PbxText& text,
                        std::uint16_t token, std::uint16_t id) {
  if (!changed) return true;
  const PbxText cut = text.Cut(capacity);
  if (!SetTextParamOrDelete(token, id, cut)) return false;
  recordText = cut.Bytes();
  return true;
}

bool WriteNumberIfChanged(bool changed, OptionalValue& record, std::string_view text, std::uint16_t token,
                          std::uint16_t id) {
  if (!changed) return true;
  OptionalValue written = record;
  if (text.empty()) {
    written.set = 0;
  } else {
    // Only a text that is wholly a number is one; the pages refuse any other
    // before they write, so nothing the user did not type is ever written.
    const std::optional<long long> value = WholeDecimal(text);
    if (!value) return true;
    written.set = 1;
    written.value = static_cast<std::uint32_t>(*value);
  }
  if (!SetNumberParamIf(token, id, written.set, written.value)) return false;
  record = written;
  return true;
}

bool WriteKeyListParam(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& keys,
                       bool deleteIfEmpty) {
  std::vector<PbxText> fields;
  for (std::uint16_t key : keys) {
    char text[8];
    std::snprintf(text, sizeof text, "%x", key);
    fields.push_back(PbxText::Stored(text));
  }
  return WriteStringListParam(token, id, fields, deleteIfEmpty);
}

bool WriteStringListParam(std::uint16_t token, std::uint16_t id, const std::vector<PbxText>& strings,
                          bool deleteIfEmpty) {
  if (strings.empty() && deleteIfEmpty) return DeleteParam(token, id);
  return SetTextParam(token, id, PbxText::Joined(strings));
}

std::optional<std::uint32_t> ResolveHostName(const std::string& name) { return platform::LookupHostName(name); }

std::optional<ServerAddress> ServerOfText(std::string_view typed) {
  const std::string server = FirstLetters(typed, kServerTextMax);
  ServerAddress result;
  if (ParseDottedIp(server, result.address)) return result;
  // Digits and dots mean an address: one that is not whole ("1.2.3") or not
  // valid ("192.168.1.300") is refused, never taken as a name or resolved
  // into another address.
  if (IsDigitsAndDots(server)) return std::nullopt;
  if (TheConfigState().PbxGeneration > 3) {
    const PbxText::Typed name = PbxText::FromUi(server);
    if (!name) return std::nullopt;
    result.isName = true;
    result.name = name->Cut(std::min(kServerTextMax, kHostNameMax));
    return result;
  }
  // These PBXs take no names: the name's address goes instead.
  const std::optional<std::uint32_t> resolved = ResolveHostName(server);
  if (!resolved) return std::nullopt;
  result.address = *resolved;
  return result;
}

bool WriteServerParam(std::uint16_t id, const ServerAddress& server, std::uint32_t& address, std::string& name,
                      std::uint16_t addressToken, std::uint16_t nameToken) {
  if (!server.isName) return WriteAddressDropName(id, server.address, address, name, addressToken, nameToken);
  const PbxText cut = server.name.Cut(kHostNameMax);
  if (!SetTextParam(nameToken, id, cut)) return false;
  name = cut.Bytes();
  if (!DeleteParam(addressToken, id)) return false;
  address = 0;
  return true;
}
