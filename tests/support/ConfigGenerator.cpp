#include "support/ConfigGenerator.h"

#include <cstdio>

namespace testsupport {
namespace {

std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x", v);
  return std::string(buf) + '\0';
}

std::string Text(const std::string& s) { return s + '\0'; }

}  // namespace

void GenerateConfiguration(std::size_t total, const std::function<void(const GeneratedItem&)>& sink) {
  std::size_t count = 0;
  auto emit = [&](std::uint16_t token, std::uint16_t id, std::string value) {
    sink({token, id, std::move(value)});
    ++count;
  };
  emit(0x2718, 0x0500, Hex(6));  // PBX generation
  for (std::uint16_t n = 0; n < 1024; ++n) {
    const std::uint16_t key = static_cast<std::uint16_t>(0x8000 | n);
    char number[8];
    std::snprintf(number, sizeof number, "%u", 200u + n);
    emit(0x0101, key, Hex(0x0100u + (n % 64)));                 // port code
    emit(0x0102, key, Text(number));
    emit(0x0103, key, Text("Ext " + std::string(number)));
    const std::uint16_t words[] = {0x0111, 0x0112, 0x0117, 0x010C, 0x0114, 0x0109, 0x0107, 0x011A};
    for (std::uint16_t w = 0; w < 8; ++w) emit(words[w], key, Hex(0x1234u * (w + 1) + n));
    for (std::uint16_t m = 0; m < 4; ++m) emit(static_cast<std::uint16_t>(0x01F0 | m), key, Hex(0xFFu << m));
    for (std::uint16_t k = 0; k < 120; ++k)                       // programmable keys
      emit(static_cast<std::uint16_t>(0x0800 | k), key, Hex((1u << 16) | (0x8000u + ((n + k) % 1024))));
    for (std::uint16_t d = 0; d < 26; ++d) {                      // private directory: name and number
      char entry[48];
      std::snprintf(entry, sizeof entry, "Contact %u-%u", n, d);
      char dial[24];
      std::snprintf(dial, sizeof dial, "0039%07u", n * 100u + d);
      emit(static_cast<std::uint16_t>(0x0300 + d), key, std::string(entry) + '\0' + dial + '\0');
    }
  }
  // System-wide items.
  for (std::uint16_t t = 0; t < 2000 && count < total; ++t)
    emit(static_cast<std::uint16_t>(0x2700 + (t % 256)), static_cast<std::uint16_t>(0x0500 + t / 256), Hex(t * 7u));
  // Public directory fills the rest.
  for (std::uint32_t e = 0; count < total; ++e) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "Company name %u", e);
    char dial[24];
    std::snprintf(dial, sizeof dial, "06%08u", e);
    emit(static_cast<std::uint16_t>(0x2D01 + (e / 0x10000) % 2), static_cast<std::uint16_t>(e & 0xFFFF),
         std::string(entry) + '\0' + dial + '\0');
  }
}

}  // namespace testsupport
