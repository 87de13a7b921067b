/*
 * Writes the changed groups of an IP phone's settings as items of the extension and tidies the
 * programmed keys when two extensions are paired. ApplyIpPhoneSettings takes the groups in a fixed
 * order, each behind its own changed flag, and stops with false at the first failed write; nothing
 * here takes back earlier writes. A record that has gone ends the work with true, since it is no
 * error. Pairing comes last and passes to CollectKeyTargets, which deletes keys on both sides.
 */
#include "rules/IpPhoneSettings.h"

#include <algorithm>
#include <set>
#include <utility>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "ip/IpPhoneModels.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ParamWriters.h"
#include "extensions/ExtensionTokens.h"
#include "ui_helpers/ValueFormat.h"

namespace {

// Number of the associated extension's keys searched, whatever key count its record holds.
constexpr int kPairedKeys = 48;

// The decimal value of a text's leading digits, kept within 16 bits.
std::uint16_t Port(const std::string& text, std::uint16_t empty) {
  if (text.empty()) return empty;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Limiting after each digit keeps the product from overflowing: "70000" reaches 7000, then
    // 65535, and further digits leave it there.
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

// The key's item deleted; the delete's forget leaves the key unprogrammed
// in the record, as a read without the item shows it.
[[nodiscard]] bool ClearPairedKey(std::uint16_t key, int k) {
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), key);
}

// A key word carries its type in the upper 16 bits and its target in the lower: 0x00051234 splits
// into 0x00050000 and 0x1234. The type is not shifted down, so it compares directly with the
// KEY_TYPE_ values.
int TypeOf(std::int32_t word) { return static_cast<int>(static_cast<std::uint32_t>(word) & 0xFFFF0000u); }
std::uint16_t TargetOf(std::int32_t word) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(word) & 0xFFFFu); }
// Only keys of these types are compared between the two phones; CollectKeyTargets leaves all
// others in place.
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
  // Splits the 19-entry list into a coarse step of -6, 0 or 6 and a fine rest within -3..3.
  // Selection 4 means -5, so step 0 and fine 1; selection 15 means 6, so step 2 and fine 0.
  gain.step = c <= 5 ? 0 : c >= 13 ? 2 : 1;
  const int offsets[3] = {-6, 0, 6};
  gain.fine = c - 9 - offsets[gain.step];
  return gain;
}

bool ApplyIpPhoneSettings(std::uint16_t id, const IpPhoneSettings& s) {
  // Each item is written and the record takes it from its item. What a
  // value is built from is read from the record found again by key after
  // every write (the PBX may change the image while a write waits); a record
  // gone meanwhile gets nothing more.
  const auto record = [id] { return TheConfigImage().extensions.FindByKey(id); };
  if (!record()) return true;
  if (s.addressChanged) {
    const std::uint16_t port = Port(s.portText, 5060);
    // Address and port share one item, so each is passed with its own typed flag.
    if (!store::SetChangedFieldsOnStored(TOKEN_EXT_IP_ADDRESS, id,
                                         {{PbxText::Stored(FormatHex(s.ipAddress)), s.ipAddressTyped},
                                          {PbxText::Stored(FormatHex(port)), s.portTyped}}))
      return false;
    if (!record()) return true;
  }
  if (s.modelChanged) {
    const bool ok = IsGenericModel(s.model) ? DeleteParam(TOKEN_MODEL, id)
                                            : SetNumberParam(TOKEN_MODEL, id, static_cast<std::uint32_t>(s.model));
    if (!ok) return false;
    const CExtension* e = record();
    if (!e) return true;
    // The keys the new phone cannot hold go: those from the key count the
    // record holds with the new model on (a stored key layout's, else the
    // model's own).
    const int kept = HasProgrammableKeys(*e) ? ClampKeyCount(e->keyCount) : 0;
    // A phone without programmable keys keeps none, so the loop then starts at key 0.
    for (int k = kept; k < kMaxKeyCount; ++k) {
      if (!record()) return true;
      if (!TheConfigImage().extensions.ClearKey(id, k)) return false;
    }
  }
  if (s.macChanged) {
    if (!SetTextParamOrDelete(TOKEN_MAC, id, s.mac.Cut(CExtension::kMacMax))) return false;
    if (!record()) return true;
  }
  if (s.ringToneChanged) {
    if (!SetTextParamOrDelete(TOKEN_RING_TONE, id, s.ringTone)) return false;
    if (!record()) return true;
  }
  if (s.optionsChanged) {
    const CExtension* before = record();
    if (!before) return true;
    // Starting from the record's word keeps the bits outside these six options as they are.
    std::uint32_t flags = before->serviceFlags;
    SetFlag(flags, 0x800, s.active);
    SetFlag(flags, 0x80, s.hideMissedCalls);
    SetFlag(flags, 0x200, s.waitCalls);
    SetFlag(flags, 0x20000000, s.noBlfEventList);
    SetFlag(flags, 0x4000, s.defaultBlindTransfer);
    SetFlag(flags, 0x80000000, s.dtmfInBand);
    if (!SetNumberParam(TOKEN_EXT_SERVICE_FLAGS, id, flags)) return false;
    if (!record()) return true;
  }
  if (s.gainChanged) {
    const CExtension* before = record();
    if (!before) return true;
    // The model decides which gain list the selection indexes. The model group is written earlier,
    // so a model changed in the same call already counts here.
    const bool grandstream = before->HasIpPhone() && IsGrandstreamModel(before->model);
    const IpPhoneGain gain = GainFromSelection(s.gainSelection, grandstream);
    // The middle step is stored as no item at all; step 0 is written as 1 and step 2 as 2.
    const bool ok = gain.step == 1 ? DeleteParam(TOKEN_GAIN_STEP, id)
                                   : SetNumberParam(TOKEN_GAIN_STEP, id, gain.step == 0 ? 1u : 2u);
    if (!ok) return false;
    if (!record()) return true;
    if (!grandstream) {
      // A negative fine part is written as its 32-bit two's complement, -3 as 0xFFFFFFFD.
      if (!SetNumberParamOrDelete(TOKEN_GAIN_FINE, id, static_cast<std::uint32_t>(gain.fine))) return false;
      if (!record()) return true;
    }
  }
  if (s.sipPortChanged) {
    // An empty text deletes the item instead of storing 5060.
    const std::uint16_t sip = s.sipPortText.empty() ? 5060 : Port(s.sipPortText, 5060);
    if (!(s.sipPortText.empty() ? DeleteParam(TOKEN_SIP_PORT, id) : SetNumberParam(TOKEN_SIP_PORT, id, sip)))
      return false;
    if (!record()) return true;
  }
  if (s.rtpPortChanged) {
    const CExtension* before = record();
    if (!before) return true;
    OptionalValue rtp{before->rtpPort.set, before->rtpPort.value};
    if (!WriteNumberIfChanged(true, rtp, s.rtpPortText, TOKEN_RTP_PORT, id)) return false;
    if (!record()) return true;
  }
  if (s.option129Changed) {
    if (!SetNumberParamOrDelete(TOKEN_OPTION_129, id, s.option129, 0x7FFF)) return false;
    if (!record()) return true;
  }
  if (s.associatedChanged) {
    if (!SetNumberParamOrDelete(TOKEN_EXT_IP_ASSOCIATED, id, s.associatedKey, 0x7FFF)) return false;
    if (!record()) return true;
    // 0x7FFF stands for no associated extension, so there are no keys to compare.
    if (s.associatedKey != 0x7FFF && !CollectKeyTargets(id, s.associatedKey)) return false;
  }
  return true;
}

// Works in two passes. The first deletes the own keys that call the associated extension and
// gathers the type and target of the others; the second deletes the associated extension's keys
// that call back or repeat a gathered pair. A target on both phones thus stays on `own` only.
bool CollectKeyTargets(std::uint16_t own, std::uint16_t associatedKey) {
  // Records are found again by key after every delete.
  const auto find = [](std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); };
  const CExtension* ext = find(own);
  if (!ext) return true;
  std::set<std::pair<int, std::uint16_t>> targets;
  const int count = ClampKeyCount(ext->keyCount);
  for (int k = 0; k < count; ++k) {
    const CExtension* self = find(own);
    if (!self) return true;
    const std::int32_t word = self->keys[static_cast<std::size_t>(k)];
    if (word == kKeyNeverSet || word == kKeyCleared) continue;
    const int type = TypeOf(word);
    if (!IsTargetType(type)) continue;
    if (type == KEY_TYPE_OBJECT && TargetOf(word) == associatedKey) {
      if (!ClearPairedKey(own, k)) return false;
      continue;
    }
    targets.insert({type, TargetOf(word)});
  }
  for (int k = 0; k < kPairedKeys; ++k) {
    const CExtension* associated = find(associatedKey);
    if (!associated) return true;
    const std::int32_t word = associated->keys[static_cast<std::size_t>(k)];
    if (word == kKeyNeverSet || word == kKeyCleared) continue;
    const int type = TypeOf(word);
    const bool callsBack = type == KEY_TYPE_OBJECT && TargetOf(word) == own;
    // The type must match as well as the target, so equal low halves under different types are no
    // duplicate.
    if (callsBack || targets.count({type, TargetOf(word)}))
      if (!ClearPairedKey(associatedKey, k)) return false;
  }
  return true;
}
