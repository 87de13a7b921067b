/*
 * Turns the values of the IP-phone dialog into fields of the extension and stored items under the
 * extension's key. SetModelDefaults and then SetKeyCountFromModel derive the first key and key
 * count from the model. They need to run before ApplyIpPhoneSettings with a changed model, which
 * reads both to decide which keys remain. ApplyIpPhoneSettings then goes through the flagged
 * groups one after another, changing the field first and the item next, and stops at the first
 * failed write.
 */
#include "extensions/IpPhoneSettings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/IpPhoneModels.h"
#include "store/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

constexpr std::uint16_t TOKEN_IP_ADDRESS = 0x11D;
constexpr std::uint16_t TOKEN_PHONE_MODEL = 0x118;
constexpr std::uint16_t TOKEN_MAC = 0x10B;
constexpr std::uint16_t TOKEN_RING_TONE = 0x120;
constexpr std::uint16_t TOKEN_FLAGS = 0x117;
constexpr std::uint16_t TOKEN_GAIN_STEP = 0x126;
constexpr std::uint16_t TOKEN_GAIN_FINE = 0x128;
constexpr std::uint16_t TOKEN_SIP_PORT = 0x127;
constexpr std::uint16_t TOKEN_RTP_PORT = 0x12D;
constexpr std::uint16_t TOKEN_OPTION_129 = 0x129;
constexpr std::uint16_t TOKEN_IP_ASSOCIATED = 0x434;
// Means no trunk or no extension chosen: the field holds this value while the item itself is
// deleted, so it is not written as a number.
constexpr std::uint16_t kNone = 0x7FFF;

std::string Hex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

// A port text as a number; empty counts as 0.
std::uint16_t PortValue(const std::string& text) {
  return static_cast<std::uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
}

// Key k forgotten and its item deleted, when there is something to forget:
// a key never set has no item, and deleting 1000 absent items one by one
// would only keep the PBX busy.
bool ForgetKey(CExtension& ext, int k) {
  // The position k goes into the low bits of the token, so every key has an item of its own under
  // the same id. Memory and store are both consulted because an item may still exist for a key
  // that reads -1.
  const auto token = static_cast<std::uint16_t>(TOKEN_EXT_KEY | k);
  const bool stored = DataMem().Lookup(token, ext.key) != nullptr;
  if (ext.keys[static_cast<std::size_t>(k)] == -1 && !stored) return true;
  ext.keys[static_cast<std::size_t>(k)] = -1;
  return DeleteParam(token, ext.key);
}

// Splits one gain index into a coarse step and a fine part. Grandstream models have only the step,
// 0 to 2, and their fine item is left untouched. Needs ext.model to be current, so the model group
// is applied before the gain.
bool WriteGain(CExtension& ext, int index) {
  int step = 1;
  int fine = 0;
  const bool grandstream = IsGrandstreamModel(ext.model);
  if (grandstream) {
    step = std::clamp(index, 0, 2);
  } else {
    const int c = std::clamp(index, 0, 18);
    // Indexes 0..5 take step 0, 6..12 step 1 and 13..18 step 2, which keeps the fine part within
    // -3..3. Index 9 gives step 1 and fine 0; index 14 gives step 2 and fine 14 - 9 - 6 = -1.
    step = c <= 5 ? 0 : (c >= 13 ? 2 : 1);
    fine = c - 9 - (step - 1) * 6;
  }
  ext.gainStep = step;
  // The middle step is stored as no item at all; step 0 is stored as 1 and step 2 as 2.
  if (step == 1) {
    if (!DeleteParam(TOKEN_GAIN_STEP, ext.key)) return false;
  } else if (!SetNumberParam(TOKEN_GAIN_STEP, ext.key, step == 0 ? 1 : 2)) {
    return false;
  }
  if (grandstream) return true;
  ext.gainFine = fine;
  return SetNumberParamOrDelete(TOKEN_GAIN_FINE, ext.key, static_cast<std::uint32_t>(fine));
}

}  // namespace

IpPhoneSettings IpPhoneSettings::AllChanged(const IpPhoneDialogResult& values) {
  IpPhoneSettings s;
  s.values = values;
  s.addressChanged = s.modelChanged = s.macChanged = s.ringToneChanged = s.optionsChanged = true;
  s.gainChanged = s.sipPortChanged = s.rtpPortChanged = s.option129Changed = s.associatedChanged = true;
  return s;
}

void SetModelDefaults(CExtension& ext, int model) {
  const IpPhoneModelInfo* info = FindIpPhoneModel(model);
  ext.firstKey = info ? info->firstKeyDefault : 1;
}

// Reads ext.firstKey, so SetModelDefaults has to come first. With keys numbered by range, a key
// count of 24 and a first key of 5 give 20 keys.
void SetKeyCountFromModel(CExtension& ext, int model) {
  const IpPhoneModelInfo* info = FindIpPhoneModel(model);
  int count = 8;
  if (info) count = info->keysIncludeLines ? info->keyCount - ext.firstKey + 1 : info->keyCount;
  ext.keyCount = std::clamp(count, 0, kExtensionKeyWords);
}

// On a failed write the field of that group already holds the new value though its item does not,
// and later groups are untouched.
bool ApplyIpPhoneSettings(CExtension& ext, const IpPhoneSettings& s) {
  const IpPhoneDialogResult& v = s.values;
  const std::uint16_t id = ext.key;
  if (s.addressChanged) {
    ext.ipAddress = v.ipAddress;
    ext.ipPort = v.ipPort;
    if (!SetTextParam(TOKEN_IP_ADDRESS, id, Hex(ext.ipAddress) + '\x7f' + Hex(ext.ipPort))) return false;
  }
  if (s.modelChanged) {
    ext.model = v.model;
    ext.firstKeyItem = {1, IsModelWithKeyLayout(v.model) ? 1 : ext.firstKey};
    // A generic model is represented by the absence of the item.
    if (IsGenericModel(v.model)) {
      if (!DeleteParam(TOKEN_PHONE_MODEL, id)) return false;
    } else if (!SetNumberParam(TOKEN_PHONE_MODEL, id, static_cast<std::uint32_t>(v.model))) {
      return false;
    }
    // Keys from the count upwards are forgotten, all of them when the phone has no programmable
    // keys. With a count of 8, keys 0..7 stay and 8..999 go. The new model is already in ext when
    // HasProgrammableKeys looks at it.
    const int from = HasProgrammableKeys(ext) ? std::clamp(ext.keyCount, 0, kExtensionKeyWords) : 0;
    for (int k = from; k < kExtensionKeyWords; ++k)
      if (!ForgetKey(ext, k)) return false;
  }
  if (s.macChanged) {
    ext.mac = v.mac.substr(0, CExtension::kMacMax);
    if (!SetTextParamOrDelete(TOKEN_MAC, id, ext.mac)) return false;
  }
  if (s.ringToneChanged) {
    ext.ringTone = v.ringTone;
    if (!SetTextParamOrDelete(TOKEN_RING_TONE, id, ext.ringTone)) return false;
  }
  if (s.optionsChanged) {
    // Only these six bits change and the rest of the word is kept, since the whole word is written
    // back. With just the first option on, 0x81 becomes 0x801.
    for (std::size_t i = 0; i < kIpPhoneOptionBits.size(); ++i) {
      if (v.options[i])
        ext.serviceFlags |= kIpPhoneOptionBits[i];
      else
        ext.serviceFlags &= ~kIpPhoneOptionBits[i];
    }
    if (!SetNumberParam(TOKEN_FLAGS, id, ext.serviceFlags)) return false;
  }
  if (s.gainChanged && !WriteGain(ext, v.gainIndex)) return false;
  if (s.sipPortChanged) {
    // An empty text restores 5060 in memory and removes the item, whereas a typed "5060" is stored
    // explicitly.
    if (v.sipPort.empty()) {
      ext.sipPort = 5060;
      if (!DeleteParam(TOKEN_SIP_PORT, id)) return false;
    } else {
      ext.sipPort = PortValue(v.sipPort);
      if (!SetNumberParam(TOKEN_SIP_PORT, id, ext.sipPort)) return false;
    }
  }
  if (s.rtpPortChanged) {
    if (v.rtpPort.empty()) {
      ext.rtpPort = {};
      if (!DeleteParam(TOKEN_RTP_PORT, id)) return false;
    } else {
      ext.rtpPort = {1, PortValue(v.rtpPort)};
      if (!SetNumberParam(TOKEN_RTP_PORT, id, ext.rtpPort.value)) return false;
    }
  }
  if (s.option129Changed) {
    ext.phoneOption129 = v.associatedTrunk;
    if (v.associatedTrunk == kNone ? !DeleteParam(TOKEN_OPTION_129, id)
                                   : !SetNumberParam(TOKEN_OPTION_129, id, v.associatedTrunk))
      return false;
  }
  if (s.associatedChanged) {
    // The keys that point at the chosen extension are the keys page's
    // business; a new extension has none.
    const std::uint16_t key = v.visionNumber.empty() ? 0 : TheConfigImage().extensions.KeyFromText(v.visionNumber);
    // A key of 0 from the lookup counts as no extension, just like an empty number.
    ext.ipAssociated = key ? key : kNone;
    if (ext.ipAssociated == kNone ? !DeleteParam(TOKEN_IP_ASSOCIATED, id)
                                  : !SetNumberParam(TOKEN_IP_ASSOCIATED, id, ext.ipAssociated))
      return false;
  }
  return true;
}
