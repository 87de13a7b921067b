#pragma once
// The writes of an IP trunk number's SIP settings (the IP line page), in the
// order the PBX expects them. Each field is written only when the page says
// it changed; a field at its default deletes its item. The option word
// starts from the number's word as it is now, and the G729 bit from each
// line's word, so what another page applied stays.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/StoredEdits.h"
#include "trunks/TrunkOptionWords.h"
#include "ui_helpers/ParamWriters.h"

struct TrunkSipSettings {
  std::optional<ServerAddress> proxy;      // 0x2107 or 0x210F
  std::optional<ServerAddress> registrar;  // 0x2109 or 0x2110
  std::optional<PbxText> userName;         // 0x210B; empty deletes
  std::optional<PbxText> password;         // 0x210C; empty deletes
  std::optional<std::uint16_t> proxyPort;  // 0x2108; 5060 deletes
  std::optional<std::uint16_t> registerPort;  // 0x210A; 5060 deletes
  std::optional<std::uint32_t> expiry;     // 0x210D; 300 deletes
  std::optional<PbxText> domain;           // 0x210E; empty deletes
  std::vector<OptionBitChoice> options;    // bits of 0x2103; none: not written
  BitChoice g729 = BitChoice::Keep;        // bit 0x10 of each line's 0x2004
  std::optional<std::uint16_t> registerLink;  // 0x2111; 0 deletes
  std::optional<std::uint8_t> suffixDigits;   // 0x2112; 0 deletes
};

// How each write of the settings goes: `write` is the setter's call for the
// items of `tokens` at `id`; false stops the settings there. A save's writes
// go as they come (no routing given).
using SipItemWrite = std::function<bool(std::uint16_t id, const std::vector<std::uint16_t>& tokens,
                                        const std::function<bool()>& write)>;

// Writes the settings of the number of `key` (a proxy's item marks it an IP
// number); false at the first failed setter (the writes before it stay). A number
// that is gone writes nothing.
[[nodiscard]] bool WriteTrunkSipSettings(std::uint16_t key, const TrunkSipSettings& settings,
                                         const SipItemWrite& through = {});

// The writes of a new number's settings as later writes of its creation: an
// item of the number goes only while the creation holds its key and the
// item is not another user's; a line's option word only while the key is
// held. The settings stop once the creation has ended (its Result tells
// how).
SipItemWrite CreationSipWrites(store::CreationWrites& creation, std::uint16_t key);
