#pragma once
// Applying the settings of an extension's IP phone (chosen on the IP-phone
// dialog or page, or given by a new extension's creation) to the record and
// its items, and freeing the keys that pair two phones.
#include <cstdint>
#include <string>

#include "platform/PbxText.h"

// Settings with one changed flag per group; only changed groups are applied.
struct IpPhoneSettings {
  bool addressChanged = false;
  std::uint32_t ipAddress = 0;  // host order
  std::string portText;         // decimal; empty gives 5060
  // Which of the two the user changed: the other keeps what is stored.
  bool ipAddressTyped = true, portTyped = true;
  bool modelChanged = false;
  int model = 0;
  bool macChanged = false;
  PbxText mac;
  bool ringToneChanged = false;
  PbxText ringTone;
  bool optionsChanged = false;
  bool active = false;                // service flag 0x800
  bool hideMissedCalls = false;       // 0x80
  bool waitCalls = false;             // 0x200
  bool noBlfEventList = false;        // 0x20000000
  bool defaultBlindTransfer = false;  // 0x4000
  bool dtmfInBand = false;            // 0x80000000
  bool gainChanged = false;
  int gainSelection = 9;  // Grandstream: the step 0..2; others: the gain in dB + 9 (0..18)
  bool sipPortChanged = false;
  std::string sipPortText;
  bool rtpPortChanged = false;
  std::string rtpPortText;
  bool option129Changed = false;
  std::uint16_t option129 = 0x7FFF;
  bool associatedChanged = false;
  std::uint16_t associatedKey = 0x7FFF;  // the chosen extension's key; 0x7FFF none
};

// Writes the changed groups of the extension of that key in order (address,
// model, MAC, ring tone, options, gain, SIP port, RTP port, item 0x129,
// associated extension); the record takes each from its item. A model
// change clears the keys the new phone cannot hold (from the key count the
// record holds with the new model on). False at the first
// failed write or delete; what was written before stays written.
[[nodiscard]] bool ApplyIpPhoneSettings(std::uint16_t key, const IpPhoneSettings& settings);

// The gain step (0, 1, 2: -6, 0, +6 dB) and the fine gain of a selection.
struct IpPhoneGain {
  int step = 1;
  int fine = 0;
};
IpPhoneGain GainFromSelection(int selection, bool grandstream);

// Extension `key` is paired with `associatedKey`: its object keys that call
// the associated extension are cleared, and in the associated extension each
// of its first 48 keys that calls `key`, or repeats one of `key`'s targets
// (object, private directory, short number or service, of the same type), is
// cleared too (word 0xFFFF7FFF, item deleted). False at the first failed
// delete.
[[nodiscard]] bool CollectKeyTargets(std::uint16_t key, std::uint16_t associatedKey);
