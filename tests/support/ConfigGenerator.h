#pragma once
// Builds large configurations of realistic shapes for benchmarks and load
// tests: extensions with their names, options, keys and private directories,
// the public directory and system items.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct GeneratedItem {
  std::uint16_t token;
  std::uint16_t id;
  std::string value;  // stored bytes, NUL included
};

using ItemSink = std::function<void(const GeneratedItem&)>;

// A number stored as the generator stores it: lowercase hexadecimal text with
// its NUL (a list of keys is such numbers one after another).
std::string HexText(std::uint32_t value);
// The same without its NUL: the text of one field.
std::string HexField(std::uint32_t value);
// A list of keys as stored: each key's number, one after another.
std::string HexKeys(const std::vector<std::uint16_t>& keys);

// Calls `sink` for each item of a configuration of about `total` items
// (at least the 1024 extensions' own items). Deterministic.
void GenerateConfiguration(std::size_t total, const std::function<void(const GeneratedItem&)>& sink);

// The following build one table at its largest, with the values spread as in
// a real office: names and numbers in no particular order, so that every
// sort of the lists has work to do. Each is deterministic.

// Company 0's tables that the others refer to: sixteen working modes,
// sixteen routes (0x0300 | n, four trunk lines each), sixteen barring tables
// (0x0800 | n) and eight DDI tables (0x0E00 | n).
void GenerateCompanyTables(const ItemSink& sink);

// The 1024 extensions of GenerateConfiguration (keys 0x8000 | n), with a
// route and barring mask in every working mode; every other extension also
// has what the filtered views list: an IP phone, alarms, a DDI table,
// mobility and a place in one of 32 call groups.
void GenerateExtensionTables(const ItemSink& sink);

// 4096 trunk lines (32 nodes of 128 lines, keys 0x4000 | node << 9 | id) and
// 256 trunk numbers (0x0200 | n), each with sixteen lines, options, a SIP
// account on every third and, in every working mode, extensions and DDI
// tables in its per-mode fields.
void GenerateTrunkTables(const ItemSink& sink);

// A public directory of `entries` entries (indices 0 .. entries - 1, at most
// 65,536, the ids an item can carry): the index digits and each entry's
// route selection (a route of GenerateCompanyTables for a third of them),
// area, number and name.
void GeneratePublicDirectory(int entries, const ItemSink& sink);

}  // namespace testsupport
