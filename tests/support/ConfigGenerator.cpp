/*
 * Builds each item from its loop indices alone and passes it straight to the caller's sink, so
 * nothing is kept here and the same arguments give the same items in the same order. The tables
 * refer to each other by key: extensions and trunk numbers point at the DDI tables of the company
 * tables, and routes at lines that the trunk tables create. GenerateExtensionTables first runs
 * GenerateConfiguration and then sends some of its tokens again for the same extensions. A sink
 * therefore has to accept a repeated token and id, with the later value as the intended one.
 */
#include "support/ConfigGenerator.h"

#include <cstdio>
#include <initializer_list>

#include "support/StoredItems.h"

namespace testsupport {
namespace {

// Eight digits at most, so the buffer cannot overflow. The NUL is added as a character and counts
// in the length: 255 becomes the three bytes 'f', 'f', NUL.
std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", v);
  return std::string(buf) + '\0';
}


// A deterministic spread of 0 .. n - 1 over i (a multiplicative hash), so
// that names and numbers come in no order of their index.
std::uint32_t Spread(std::uint32_t i, std::uint32_t n) { return (i * 2654435761u >> 7) % n; }

// The mode is the last hexadecimal digit of the per-mode tokens, so sixteen is the most that fits;
// a mode 16 would run into the next token range.
constexpr int kModes = 16;

// The node starts at bit 9, so id must stay below 512 and node below 32; node 32 would give the
// same keys as node 0. Node 1, id 5 gives 0x4205.
std::uint16_t TrunkLineKey(unsigned node, unsigned id) { return static_cast<std::uint16_t>(0x4000 | node << 9 | id); }

}  // namespace

std::string HexText(std::uint32_t value) { return Hex(value); }

// No separator is needed because each number brings its own NUL. An empty list gives an empty
// string, without even a NUL.
std::string HexKeys(const std::vector<std::uint16_t>& keys) {
  std::string list;
  for (std::uint16_t key : keys) list += HexText(key);
  return list;
}

// Hex() always ends in a NUL, so pop_back() removes that and never a digit.
std::string HexField(std::uint32_t value) {
  std::string text = Hex(value);
  text.pop_back();
  return text;
}

// The extensions are written whatever `total` says: 161 items each, 164,865 with the generation
// item. Only the system items and the public directory look at `total`, so 0 yields the extensions
// alone.
void GenerateConfiguration(std::size_t total, const std::function<void(const GeneratedItem&)>& sink) {
  std::size_t count = 0;
  auto put = [&](std::uint16_t token, std::uint16_t id, std::string value) {
    // The item is a temporary that ends with this call; a sink that wants to keep it must copy it.
    sink({token, id, std::move(value)});
    ++count;
  };
  put(0x2718, 0x0500, Hex(6));  // PBX generation
  for (std::uint16_t n = 0; n < 1024; ++n) {
    const std::uint16_t key = static_cast<std::uint16_t>(0x8000 | n);
    char number[8];
    std::snprintf(number, sizeof number, "%u", 200u + n);
    // Only 64 port codes exist, so extension 64 has the same one as extension 0.
    put(0x0101, key, Hex(0x0100u + (n % 64)));                 // port code
    put(0x0102, key, Text(number));
    put(0x0103, key, Text("Ext " + std::string(number)));
    const std::uint16_t words[] = {0x0111, 0x0112, 0x0117, 0x010C, 0x0114, 0x0109, 0x0107, 0x011A};
    // Filler that differs by option and extension: extension 0 gets 1234 for the first word and
    // 2468 for the second.
    for (std::uint16_t w = 0; w < 8; ++w) put(words[w], key, Hex(0x1234u * (w + 1) + n));
    for (std::uint16_t m = 0; m < 4; ++m) put(static_cast<std::uint16_t>(0x01F0 | m), key, Hex(0xFFu << m));
    // Type 1 sits above bit 16 and the target is an extension key, wrapping at the last one:
    // extension 1023, key 1 gives 18000, which is extension 0.
    for (std::uint16_t k = 0; k < 120; ++k)                       // programmable keys
      put(static_cast<std::uint16_t>(0x0800 | k), key, Hex((1u << 16) | (0x8000u + ((n + k) % 1024))));
    for (std::uint16_t d = 0; d < 26; ++d) {                      // private directory: name and number
      char entry[48];
      std::snprintf(entry, sizeof entry, "Contact %u-%u", n, d);
      char dial[24];
      std::snprintf(dial, sizeof dial, "0039%07u", n * 100u + d);
      // The NULs are character constants because a "\0" literal would append nothing. Contact 3 of
      // extension 12 has the number 00390001203.
      put(static_cast<std::uint16_t>(0x0300 + d), key, std::string(entry) + '\0' + dial + '\0');
    }
  }
  // System-wide items.
  for (std::uint16_t t = 0; t < 2000 && count < total; ++t)
    put(static_cast<std::uint16_t>(0x2700 + (t % 256)), static_cast<std::uint16_t>(0x0500 + t / 256), Hex(t * 7u));
  // Public directory fills the rest (put() counts what it adds).
  std::uint32_t e = 0;
  while (count < total) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "Company name %u", e);
    char dial[24];
    std::snprintf(dial, sizeof dial, "06%08u", e);
    // An id has sixteen bits, so entry 65,536 moves on to token 0x2D02 and starts again at id 0.
    put(static_cast<std::uint16_t>(0x2D01 + (e / 0x10000) % 2), static_cast<std::uint16_t>(e & 0xFFFF),
        std::string(entry) + '\0' + dial + '\0');
    ++e;
  }
}

void GenerateCompanyTables(const ItemSink& sink) {
  auto put = [&](std::uint16_t token, std::uint16_t id, std::string value) { sink({token, id, std::move(value)}); };
  put(0x7001, 0, Text("Main office"));
  for (std::uint16_t m = 0; m < kModes; ++m)
    put(static_cast<std::uint16_t>(0x27A0 + m), 0x0500, Text("Mode " + std::to_string(m + 1)));
  for (std::uint16_t n = 0; n < 16; ++n) {
    const auto route = static_cast<std::uint16_t>(0x0300 | n);
    std::string lines;
    // Each route has two nodes of its own, so no line belongs to two routes. Route 1 gets 0x4401,
    // 0x4611, 0x4421 and 0x4631.
    for (unsigned l = 0; l < 4; ++l) lines += Hex(TrunkLineKey(n * 2 + l % 2, l * 16 + n));
    put(0x2301, route, lines);
    put(0x2302, route, Hex(1 + n % 2));
    put(0x2C01, static_cast<std::uint16_t>(0x0800 | n), Fields({"00,0039," + std::to_string(899 - n), "800"}));
  }
  for (std::uint16_t n = 0; n < 8; ++n) {
    const auto table = static_cast<std::uint16_t>(0x0E00 | n);
    put(0x3500, table, Text("DDI " + std::to_string(n + 1)));
    put(0x3501, table, Text(std::to_string(20 + n)));
  }
}

void GenerateExtensionTables(const ItemSink& sink) {
  // A total of 0 leaves out the system items and the public directory.
  GenerateConfiguration(0, sink);
  auto put = [&](std::uint16_t token, std::uint16_t id, std::string value) { sink({token, id, std::move(value)}); };
  for (std::uint16_t n = 0; n < 1024; ++n) {
    const auto key = static_cast<std::uint16_t>(0x8000 | n);
    for (std::uint16_t m = 0; m < kModes; ++m) {
      // Two neighbouring bits; the shift ends at 14 so that the mask stays within sixteen bits.
      put(static_cast<std::uint16_t>(0x01F0 | m), key, Hex(0x3u << ((n + m) % 15)));   // routes
      put(static_cast<std::uint16_t>(0x01C0 | m), key, Hex(0x1u << (n % 16)));         // trunk barring
      // Bits 0 and 2 moved together; the shift ends at 13 to keep the upper one within sixteen
      // bits.
      put(static_cast<std::uint16_t>(0x01D0 | m), key, Hex(0x5u << (m % 14)));         // extension barring
      put(static_cast<std::uint16_t>(0x01E0 | m), key, Hex(0x1u));                     // locked barring
    }
    // Odd extensions end here; the call groups below count on the even ones having the rest.
    if (n % 2) continue;
    put(0x011D, key, Fields({HexField(0xC0A80A00u + n % 250), "13c4"}));  // IP phone address, port
    put(0x0118, key, Hex(20));                                            // phone model
    put(0x010E, key, Hex(0x061E));                                        // temporary alarm 06:30
    // Hour in the high byte, minute in the low one: extension 62 gets 07:02.
    put(0x010F, key, Hex(0x0700 + n % 60));                               // daily alarm
    // n is even here, so just tables 0, 2, 4 and 6 are used.
    put(0x011B, key, Hex(0x0E00u | (n % 8)));                             // DDI table
    // Second value for this token, after the filler from GenerateConfiguration.
    put(0x0117, key, Hex(0x1000800));                                     // mobility
  }
  for (std::uint16_t g = 0; g < 32; ++g) {
    const auto group = static_cast<std::uint16_t>(0x2000 | g);
    put(0x2401, group, Text(std::to_string(600 + g)));
    put(0x2402, group, Text("Group " + std::to_string(g + 1)));
    std::string members;
    // Doubling picks even extensions, and 32 groups of 16 take each of the 512 exactly once. Group
    // 1 runs from 0x8020 to 0x803E.
    for (unsigned i = 0; i < 16; ++i) members += Hex(0x8000u | ((g * 16 + i) * 2));
    put(0x2404, group, members);
  }
}

void GenerateTrunkTables(const ItemSink& sink) {
  auto put = [&](std::uint16_t token, std::uint16_t id, std::string value) { sink({token, id, std::move(value)}); };
  for (unsigned node = 0; node < 32; ++node)
    for (unsigned id = 0; id < 128; ++id) {
      const std::uint16_t key = TrunkLineKey(node, id);
      put(0x2001, key, Hex(0x0200u | (Spread(node * 128 + id, 30))));  // its trunk number
      if (id % 4 == 0) put(0x2004, key, Hex(0xB));
    }
  for (unsigned n = 0; n < 256; ++n) {
    const auto key = static_cast<std::uint16_t>(0x0200 | n);
    // The offset of 100000 keeps the last part at six digits.
    put(0x2102, key, Text("0551" + std::to_string(100000 + Spread(n, 900000))));
    put(0x2104, key, Text("Number_" + std::to_string(Spread(n, 1000))));
    put(0x2105, key, Text("Trunk number " + std::to_string(n) + " of the main office"));
    std::string lines;
    // Steps of 7 reach at most 105, below 128, so the sixteen lines of a number differ.
    for (unsigned l = 0; l < 16; ++l) lines += Hex(TrunkLineKey(n % 32, (l * 7 + n) % 128));
    put(0x2106, key, lines);
    put(0x2103, key, Hex(0x3A7 & (n * 13)));
    put(0x2113, key, Hex(0));
    if (n % 3 == 0) {
      put(0x2107, key, Hex(0x0A000000 + n));
      put(0x210B, key, Text("user" + std::to_string(n)));
      put(0x210E, key, Text("example.net"));
    }
    for (unsigned m = 0; m < kModes; ++m) {
      for (unsigned base : {0x21E0u, 0x21C0u, 0x21D0u, 0x2190u, 0x21A0u, 0x2180u, 0x2150u})
        put(static_cast<std::uint16_t>(base | m), key, Hex(0x8000 | ((n + m + base) % 1024)));
      put(static_cast<std::uint16_t>(0x21B0 | m), key, Hex(0x0E00 | (m % 8)));
      put(static_cast<std::uint16_t>(0x21F0 | m), key, Hex(((m + 1) << 8) | (n % 9)));
      put(static_cast<std::uint16_t>(0x2140 | m), key, Hex(1000 + n));
      put(static_cast<std::uint16_t>(0x2160 | m), key, Hex(116 + (n + m) % 20));
    }
  }
}

void GeneratePublicDirectory(int entries, const ItemSink& sink) {
  static const char* const kFirst[] = {"Hotel",  "Studio", "Bank",    "Garage", "Pharmacy", "Taxi",
                                        "Office", "Clinic", "Bakery",  "School", "Courier",  "Agency"};
  static const char* const kSecond[] = {"Roma",   "Milano", "Bellini", "Verdi",  "Centrale", "del Corso",
                                         "Nord",   "Sud",    "Rossi",   "Bianchi", "Europa",  "al Porto"};
  sink({0x2D10, 0, Hex(4)});
  // Stops at 0xFFFF because a further index would wrap to id 0 and repeat an entry.
  for (int i = 0; i < entries && i <= 0xFFFF; ++i) {
    const auto e = static_cast<std::uint32_t>(i);
    // One spread value feeds the selection, area and name. Entry 1 has r = 814835: selection 7fff,
    // area 3, number 3220737779, name "Agency al Porto 7022".
    const std::uint32_t r = Spread(e, 1u << 20);
    const std::uint32_t selection = r % 3 == 0 ? 0x0300 | (r >> 2) % 16 : 0x7FFF;
    std::string name = std::string(kFirst[r % 12]) + ' ' + kSecond[(r >> 4) % 12] + ' ' + std::to_string(r % 9973);
    // The sum always has nine digits, so each number has ten.
    std::string number = (r % 5 == 0 ? "3" : "0") + std::to_string(200000000 + Spread(e, 799999999));
    sink({0x2D20, static_cast<std::uint16_t>(e),
          Fields({HexField(selection), HexField(r % 16), std::move(number), std::move(name)})});
  }
}

}  // namespace testsupport
