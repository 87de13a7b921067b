#pragma once
// Writers for the field shapes that many pages share, on top of the data
// memory's setters: a text or number that may be empty, a list of keys or
// texts stored as one multi-field item, a server given as a dotted address or
// a host name. Each returns false as soon as a setter fails (the setter has
// told the user); the page then stops saving.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PbxText.h"

// A value a page keeps beside its item: whether it is set, and the value.
struct OptionalValue {
  int set = 0;
  std::uint32_t value = 0;
};

// Not changed: nothing. Else the text (cut to `capacity` characters) is
// written, or the item deleted for an empty text, and then `recordText`
// takes it; a failed write leaves it as it was.
[[nodiscard]] bool WriteTextIfChanged(bool changed, std::string& recordText, std::size_t capacity, const PbxText& text,
                        std::uint16_t token, std::uint16_t id);
// Not changed: nothing. Else a text that is wholly a number is written as its
// value ({1, value}); an empty text deletes the item ({0, unchanged}); any
// other text writes nothing (the page refuses it first). The record takes the
// new value once the write or delete succeeded.
[[nodiscard]] bool WriteNumberIfChanged(bool changed, OptionalValue& record, std::string_view text, std::uint16_t token,
                          std::uint16_t id);
// The keys in hexadecimal (or the texts), as one multi-field item; an empty
// list with `deleteIfEmpty` deletes the item.
[[nodiscard]] bool WriteKeyListParam(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& keys,
                       bool deleteIfEmpty);
[[nodiscard]] bool WriteStringListParam(std::uint16_t token, std::uint16_t id, const std::vector<PbxText>& strings,
                          bool deleteIfEmpty);

// The first IPv4 address of a host name (first part in the high byte),
// through the platform's resolver: IPv4 only, at most 5 seconds.
std::optional<std::uint32_t> ResolveHostName(const std::string& name);
// Longest host name the PBX keeps.
constexpr std::size_t kHostNameMax = 64;
// What a server field (a dotted address or a host name) writes: an address,
// or a host name that the PBX resolves itself.
struct ServerAddress {
  bool isName = false;
  std::uint32_t address = 0;  // when not a name
  PbxText name;               // when a name: at most kHostNameMax characters
};
// The server a field's text as typed (UTF-8, its first 100 letters) stands
// for: a dotted address as it stands; any other text, from generation 4, as a
// name in the PBX's code page; before, as the address the name resolves to
// (these PBXs take no names), the name looked up as typed, so it need not fit
// the code page. Nothing when that name (the empty text included) cannot be
// resolved, when from generation 4 it holds a letter the code page lacks, and
// for a text of digits and dots that is no whole, valid address.
std::optional<ServerAddress> ServerOfText(std::string_view typed);
// The address item (the name item deleted, `name` emptied) or the name item
// (the address item deleted, `address` 0).
[[nodiscard]] bool WriteServerParam(std::uint16_t id, const ServerAddress& server, std::uint32_t& address, std::string& name,
                      std::uint16_t addressToken, std::uint16_t nameToken);
