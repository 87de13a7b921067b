#include "rules/IpPhoneSettings.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "ip/IpPhoneModels.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ParamWriters.h"
#include "extensions/ExtensionTokens.h"

namespace {

constexpr int kPairedKeys = 48;

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// The decimal value of a text's leading digits, kept within 16 bits.
std::uint16_t Port(const std::string& text, std::uint16_t empty) {
  if (text.empty()) return empty;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 0xFFFFu);
  }
  return static_cast<std::uint16_t>(value);
}

void SetFlag(std::uint32_t& word, std::uint32_t mask, bool on) {
  if (on)
    word |= mask;
  else
    word &= ~mask;
}

[[nodiscard]] bool ClearPairedKey(CExtension& ext, int k) {
  ext.keys[static_cast<std::size_t>(k)] = kKeyCleared;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), ext.key);
}

int TypeOf(std::int32_t word) { return static_cast<int>(static_cast<std::uint32_t>(word) & 0xFFFF0000u); }
std::uint16_t TargetOf(std::int32_t word) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word) & 0xFFFFu); }
bool IsTargetType(int type) {
  return type == KEY_TYPE_OBJECT || type == KEY_TYPE_PRIVATE_DIR || type == KEY_TYPE_SHORT_NUMBER ||
         type == KEY_TYPE_SERVICE;
}

}  // namespace

IpPhoneGain GainFromSelection(int selection, bool grandstream) {
  IpPhoneGain gain;
  if (grandstream) {
    gain.step = std::clamp(selection, 0, 2);
    return gain;
  }
  const int c = std::clamp(selection, 0, 18);
  gain.step = c <= 5 ? 0 : c >= 13 ? 2 : 1;
  const int offsets[3] = {-6, 0, 6};
  gain.fine = c - 9 - offsets[gain.step];
  return gain;
}

bool ApplyIpPhoneSettings(CExtension& ext, const IpPhoneSettings& s) {
  const std::uint16_t id = ext.key;
  if (s.addressChanged) {
    ext.ipAddress = s.ipAddress;
    ext.ipPort = Port(s.portText, 5060);
    if (!SetTextParam(TOKEN_EXT_IP_ADDRESS, id, Hex(ext.ipAddress) + "\x7f" + Hex(ext.ipPort))) return false;
  }
  if (s.modelChanged) {
    ext.model = s.model;
    SetModelDefaults(ext, s.model);
    ext.firstKeyItem = {1, IsModelWithKeyLayout(s.model) ? 1 : ext.firstKey};
    const bool ok = IsGenericModel(s.model) ? DeleteParam(TOKEN_MODEL, id)
                                            : SetNumberParam(TOKEN_MODEL, id, static_cast<std::uint32_t>(s.model));
    if (!ok) return false;
    const int from = HasProgrammableKeys(ext) ? ClampKeyCount(ext.keyCount) : 0;
    for (int k = from; k < kMaxKeyCount; ++k)
      if (!ext.ClearKey(k)) return false;
  }
  if (s.macChanged) {
    ext.mac = s.mac.substr(0, CExtension::kMacMax);
    if (!SetTextParamOrDelete(TOKEN_MAC, id, ext.mac)) return false;
  }
  if (s.ringToneChanged) {
    ext.ringTone = s.ringTone;
    if (!SetTextParamOrDelete(TOKEN_RING_TONE, id, ext.ringTone)) return false;
  }
  if (s.optionsChanged) {
    SetFlag(ext.serviceFlags, 0x800, s.active);
    SetFlag(ext.serviceFlags, 0x80, s.hideMissedCalls);
    SetFlag(ext.serviceFlags, 0x200, s.waitCalls);
    SetFlag(ext.serviceFlags, 0x20000000, s.noBlfEventList);
    SetFlag(ext.serviceFlags, 0x4000, s.defaultBlindTransfer);
    SetFlag(ext.serviceFlags, 0x80000000, s.dtmfInBand);
    if (!SetNumberParam(TOKEN_EXT_SERVICE_FLAGS, id, ext.serviceFlags)) return false;
  }
  if (s.gainChanged) {
    const bool grandstream = ext.HasIpPhone() && IsGrandstreamModel(ext.model);
    const IpPhoneGain gain = GainFromSelection(s.gainSelection, grandstream);
    ext.gainStep = gain.step;
    const bool ok = gain.step == 1 ? DeleteParam(TOKEN_GAIN_STEP, id)
                                   : SetNumberParam(TOKEN_GAIN_STEP, id, gain.step == 0 ? 1u : 2u);
    if (!ok) return false;
    if (!grandstream) {
      ext.gainFine = gain.fine;
      if (!SetNumberParamOrDelete(TOKEN_GAIN_FINE, id, static_cast<std::uint32_t>(gain.fine))) return false;
    }
  }
  if (s.sipPortChanged) {
    if (s.sipPortText.empty()) {
      ext.sipPort = 5060;
      if (!DeleteParam(TOKEN_SIP_PORT, id)) return false;
    } else {
      ext.sipPort = Port(s.sipPortText, 5060);
      if (!SetNumberParam(TOKEN_SIP_PORT, id, ext.sipPort)) return false;
    }
  }
  if (s.rtpPortChanged) {
    OptionalValue rtp{ext.rtpPort.set, ext.rtpPort.value};
    if (!WriteNumberIfChanged(true, rtp, s.rtpPortText, TOKEN_RTP_PORT, id)) return false;
    ext.rtpPort = {rtp.set, static_cast<std::uint16_t>(rtp.value)};
  }
  if (s.option129Changed) {
    ext.phoneOption129 = s.option129;
    const bool ok = s.option129 == 0x7FFF ? DeleteParam(TOKEN_OPTION_129, id)
                                          : SetNumberParam(TOKEN_OPTION_129, id, s.option129);
    if (!ok) return false;
  }
  if (s.associatedChanged) {
    ext.ipAssociated = s.associatedKey;
    if (s.associatedKey == 0x7FFF) return DeleteParam(TOKEN_EXT_IP_ASSOCIATED, id);
    if (!SetNumberParam(TOKEN_EXT_IP_ASSOCIATED, id, s.associatedKey)) return false;
    if (!CollectKeyTargets(ext, s.associatedKey)) return false;
  }
  return true;
}

bool CollectKeyTargets(CExtension& ext, std::uint16_t associatedKey) {
  std::set<std::pair<int, std::uint16_t>> targets;
  const int count = ClampKeyCount(ext.keyCount);
  for (int k = 0; k < count; ++k) {
    const std::int32_t word = ext.keys[static_cast<std::size_t>(k)];
    if (word == kKeyNeverSet || word == kKeyCleared) continue;
    const int type = TypeOf(word);
    if (!IsTargetType(type)) continue;
    if (type == KEY_TYPE_OBJECT && TargetOf(word) == associatedKey) {
      if (!ClearPairedKey(ext, k)) return false;
      continue;
    }
    targets.insert({type, TargetOf(word)});
  }
  CExtension* associated = TheConfigImage().extensions.FindByKey(associatedKey);
  if (!associated) return true;
  for (int k = 0; k < kPairedKeys; ++k) {
    const std::int32_t word = associated->keys[static_cast<std::size_t>(k)];
    if (word == kKeyNeverSet || word == kKeyCleared) continue;
    const int type = TypeOf(word);
    const bool callsBack = type == KEY_TYPE_OBJECT && TargetOf(word) == ext.key;
    if (callsBack || targets.count({type, TargetOf(word)}))
      if (!ClearPairedKey(*associated, k)) return false;
  }
  return true;
}
