/*
 * Turns 16-bit destination keys and programmable-key slots into label text, and packs and splits
 * the keys themselves. FormatKeyLine classes a slot's target with ObjectClass and hands it to
 * FormatDestination, which picks the words by key type and calls the smaller label functions for
 * names. Records are read through TheConfigImage() at each call and nothing is kept here, so a
 * label follows the image as it stands at that moment.
 */
#include "rules/DestLabels.h"

#include <algorithm>
#include <cstdio>

#include "extensions/Extension.h"
#include "groups/CompanyRecords.h"
#include "rules/ExtensionLinks.h"
#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "system/NumberingPlanRecords.h"
#include "extensions/PrivateDirFormat.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kBlankId = 217;  // the name of the working-mode keys
constexpr unsigned kExtensionPrefixId = 1186;  // E.
constexpr unsigned kGroupPrefixId = 844;       // G.

const std::string kMissing = "?";
// The services whose dial codes lead the speed-dial labels: "Speed dial"
// for slots 0..9, "Direct speed dial" for slot 10.

// A word of the string table as single-byte PBX text, to sit in a label.
std::string Word(unsigned id) { return PbxText::FromProgramText(platform::LoadText(id)).Bytes(); }

const CExtension* FindExtension(DestKey key) {
  const CExtensionRecords* table = &TheConfigImage().extensions;
  return table ? table->FindByKey(key) : nullptr;
}

std::string OrMissing(const std::optional<std::string>& text) { return text ? *text : kMissing; }

// The company whose working modes name the mode keys: that of the keys'
// owner.
int KeyCompanyIndex(const CExtension* owner) {
  return TheConfigImage().companies.FindCompanyIndex(owner ? owner->company : 0);
}

}  // namespace

// Slots 0 to 9 share one dial code and need their digit to be told apart, so slot 3 gives the
// code, then "3-" and the name; slot 10 has a code of its own and shows no digit. A missing code
// or name leaves its place empty, while the "-" stays.
std::string FormatSpeedDialSlot(int slot) {
  if (slot < 0 || slot > 10) return kMissing;
  const std::string* stored = TheConfigImage().system.SpeedDial(slot);
  const std::string name = stored ? *stored : std::string();
  if (slot == 10) return GetSpeedDialCode(true).value_or("") + "-" + name;
  return GetSpeedDialCode(false).value_or("") + std::to_string(slot) + "-" + name;
}

// ---- Key arithmetic ----

DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool trunkLine, bool group,
                    unsigned pbxGeneration) {
  // Extensions keep shift 10 in both layouts. Trunk-line class 0x4000, node 1, number 3 packs to
  // 0x4203 from generation 6 (1 << 9) and to 0x4083 before it (1 << 7).
  const bool newLayout = pbxGeneration >= 6;
  unsigned shift = 10;
  if (trunkLine) shift = newLayout ? 9 : 7;
  else if (group) shift = newLayout ? 8 : 6;
  return static_cast<DestKey>((keyClass | node << shift | number) & 0xFFFFu);
}

DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool trunkLine, bool group) {
  return PackDestKey(keyClass, node, number, trunkLine, group, TheConfigState().PbxGeneration);
}

// Bit 15 is tested before bit 14 because an extension's node can reach bit 14: 0xC005 is extension
// node 16, number 5, not a trunk line. A group key keeps its node in the result, so 0x2104 gives
// 0x2100; use ObjectClass where the bare class 0x2000 is wanted.
unsigned KeyClassPart(DestKey key) {
  if (key & 0x8000) return 0x8000;
  if (key & 0x4000) return 0x4000;
  return key & 0xFF00u;
}

unsigned ObjectClass(DestKey target) {
  if (target & 0x8000) return 0x8000;
  if (target & 0x4000) return 0x4000;
  if ((target & 0xE000) == 0x2000) return 0x2000;  // the node sits in bits 8..12
  const unsigned high = target & 0xFF00u;
  return (high == 0x0300 || high == 0x0200) ? high : 0;
}

unsigned KeyIndexPart(DestKey key) {
  // For extensions and trunk lines the node stays in the result: 0x4203 gives 0x0203. A group key
  // loses its node with the high byte, and 0x2104 gives 4.
  if (key & 0x8000) return key & 0x7FFFu;
  if (key & 0x4000) return key & 0x3FFFu;
  return key & 0xFFu;
}

// ---- Labels ----

std::string FormatExtensionName(DestKey key) {
  const CExtension* ext = FindExtension(key);
  return ext ? ext->GetLabel().Bytes() : kMissing;
}

std::string FormatExtensionLabel(DestKey key) {
  const CExtension* ext = FindExtension(key);
  return ext ? Word(1186) + ext->NumberOrName().Bytes() : kMissing;  // E.
}

std::string FormatGroupLabel(DestKey key) {
  const auto number = TheConfigImage().groups.Number(key);
  return number ? Word(844) + *number : kMissing;  // G.
}

std::string FormatTrunkLineName(DestKey key) { return OrMissing(TheConfigImage().trunkLines.Label(key)); }

std::string FormatDestinationShort(DestKey key) {
  if (KeyClassPart(key) == 0x8000) {
    const CExtension* ext = FindExtension(key);
    return ext ? Word(1186) + ext->GetLabel().Bytes() : kMissing;
  }
  if (key & 0x2000) {
    const auto label = TheConfigImage().groups.Label(key);
    return label ? Word(844) + *label : kMissing;
  }
  if (key == kEndCallKey) return Word(1397);  // End call
  return kMissing;
}

namespace {

// The code of FormatDestinationCode, made of the PBX's texts and of words
// converted to its code page.
std::string DestinationCodeBytes(DestKey key) {
  // This test comes first because 0x7FFF has bit 14 set: KeyClassPart would call it a trunk line
  // and the result would be a "T." label instead of empty text.
  if (key == kNoDestKey) return {};
  const unsigned keyClass = KeyClassPart(key);
  if (keyClass == 0x8000) {
    const CExtension* ext = FindExtension(key);
    return Word(1186) + (ext ? ext->NumberOrName().Bytes() : kMissing);
  }
  if (keyClass == 0x4000) return Word(1049) + " " + FormatTrunkLineName(key);  // T.
  if (key & 0x0200) return OrMissing(TheConfigImage().trunkNumbers.NumberText(key));
  if (key & 0x0D00) {
    // The mask clears bits 8, 10 and 11, whichever of them let the key in, so 0x0103 and 0x0D03
    // both reach case 3. The other bits are kept; kEndCallKey comes out as 0x0B and gives "?".
    switch (key & 0xF2FF) {
      case 3: return Word(1117);  // ALR
      case 4: return Word(1118);  // DIV
      case 5: return Word(1119);  // POA
      default: return kMissing;
    }
  }
  return kMissing;
}

}  // namespace

PbxText FormatDestinationCode(DestKey key) { return PbxText::Held(DestinationCodeBytes(key)); }

std::string FormatRouteName(DestKey key) {
  // Tested before the class, since 0x7FFF would pass the 0x4000 test below.
  if (key == kNoDestKey) return Word(474);  // Default route
  const unsigned keyClass = KeyClassPart(key);
  if (keyClass == 0x0300) return Word(475) + " " + std::to_string(key & 0xFF);  // Route
  if (keyClass == 0x4000) return Word(476) + " " + FormatTrunkLineName(key);    // Trunk
  if (key == 0) return Word(138);  // None
  return kMissing;
}

std::string FormatNumberWithDirName(const std::string& number, int extensionKey) {
  // The public directory wins: a match there ends the search and the extension's own directory is
  // not read. A negative extensionKey must be turned away before the cast to DestKey, where -1
  // would become 0xFFFF, a key with the extension bit.
  if (const auto label = TheConfigImage().publicDir.LabelByNumber(number)) return number + " (" + *label + ")";
  if (extensionKey < 0) return number;
  const CExtension* ext = FindExtension(static_cast<DestKey>(extensionKey));
  if (!ext) return number;
  const CPrivDirEntry* entry = ext->FindPrivDirByName(number);
  if (!entry) return number;
  return number + " (" + PrivDirLabel(*entry).Bytes() + ")";
}

std::string FormatNoticeLabel(unsigned notice) {
  // Only the low byte counts, so 0x0105 reads as notice 5 and 0x0100 as none.
  notice &= 0xFF;
  if (notice == 0) return Word(138);             // None
  return Word(1051) + std::to_string(notice);    // Not.
}

std::string FormatDiallingCodeName(DestKey key) { return OrMissing(TheConfigImage().lcr.DialCodeName(key)); }

DestinationTexts FormatDestination(int k, unsigned keyClass, const CKeyInfo& info, const CExtension* owner) {
  DestinationTexts texts;
  // Checked before the arrays are indexed; FormatKeyLine relies on this when it passes an
  // out-of-range k on.
  if (k < 0 || k >= CKeyInfo::kKeys) {
    texts = {kMissing, kMissing, kMissing};
    return texts;
  }
  // The type decides how much of the target counts: object and short-number keys use the low 16
  // bits, private-directory keys the low byte, service and speed-dial keys the whole value.
  const int target = info.target[static_cast<std::size_t>(k)];
  const auto key = static_cast<DestKey>(target & 0xFFFF);
  switch (info.type[static_cast<std::size_t>(k)]) {
    case KEY_TYPE_OBJECT:
      // The class has to be one that ObjectClass gives: KeyClassPart leaves the node in a group's
      // class, and 0x2100 would match no case here.
      switch (keyClass) {
        case 0x0200:
          texts.kind = Word(500);  // Trunk number
          texts.name = OrMissing(TheConfigImage().trunkNumbers.Label(key));
          break;
        case 0x0300:
          texts.prefix = Word(276);  // R.
          texts.kind = Word(511);    // Route
          texts.name = std::to_string(KeyIndexPart(key));
          break;
        case 0x2000:
          texts.prefix = Word(844);  // G.
          texts.kind = Word(732);    // Call group
          texts.name = OrMissing(TheConfigImage().groups.Label(key));
          break;
        case 0x4000:
          texts.prefix = Word(1049);  // T.
          texts.kind = Word(489);     // Trunk line
          texts.name = FormatTrunkLineName(key);
          break;
        case 0x8000:
          texts.prefix = Word(1186);  // E.
          texts.kind = Word(405);     // Ext.
          texts.name = FormatExtensionName(key);
          break;
        default:
          texts = {kMissing, kMissing, kMissing};
          break;
      }
      break;
    case KEY_TYPE_PRIVATE_DIR: {
      texts.kind = Word(733);  // Private directory
      texts.name = kMissing;
      if (owner) {
        if (const CPrivDirEntry* entry = owner->FindEntryByIndex(static_cast<std::uint8_t>(target & 0xFF)))
          texts.name = PrivDirLabel(*entry).Bytes();
      }
      break;
    }
    case KEY_TYPE_SHORT_NUMBER:
      texts.kind = Word(464);  // Short number
      texts.name = OrMissing(TheConfigImage().publicDir.Label(key));
      break;
    case KEY_TYPE_SERVICE:
      texts.kind = Word(734);  // Service
      texts.name = SpecialKeyName(KeyCompanyIndex(owner), target);
      break;
    case KEY_TYPE_SPEED_DIAL:
      texts.prefix = Word(277);  // Q.
      texts.kind = Word(365);    // Speed dial
      texts.name = FormatSpeedDialSlot(target);
      break;
    case KEY_TYPE_CUSTOM:
      texts.prefix = Word(1925);  // Custom
      texts.kind = Word(1925);
      texts.name = Word(217);  // a blank
      break;
    default:
      texts.prefix = Word(731);  // Free
      texts.kind = Word(731);
      texts.name = Word(217);
      break;
  }
  return texts;
}

std::string FormatKeyLine(int k, int firstKey, bool secondSet, const CKeyInfo& info, const CExtension* owner) {
  constexpr std::size_t kCapacity = 100;
  const unsigned keyClass =
      (k >= 0 && k < CKeyInfo::kKeys) ? ObjectClass(static_cast<DestKey>(info.target[static_cast<std::size_t>(k)]))
                                      : 0;
  const DestinationTexts texts = FormatDestination(k, keyClass, info, owner);
  // The kind is left out of the line. With firstKey 20, k 4 and the second set, the line starts
  // "FL25= ".
  std::string line = "F" + std::string(secondSet ? "L" : "") + std::to_string(firstKey + k + 1) + "= " +
                     texts.prefix + texts.name;
  if (line.size() >= kCapacity) line.resize(kCapacity - 1);
  return line;
}

// ---- Look-ups ----

DestKey KeyWithoutRow(int selectionType) {
  switch (selectionType) {
    case 1:
      return kNoDestKey;
    case 2:
      return 0x0300;
    case 3:
      return 0x4000;
    default:
      return 0;
  }
}

int GetCompanyOfChannel(std::uint16_t channel) {
  const CExtensionRecords* table = &TheConfigImage().extensions;
  if (!table) return 0;
  for (const auto& ext : table->Records()) {
    if (ext->intercallChannel == channel) return TheConfigImage().companies.FindCompanyIndex(ext->company);
  }
  return 0;
}

void BuildCommonKeyFlags(int n, std::vector<int>& flags, const std::vector<const CKeyInfo*>& infos,
                         const KeyRefusalTest& refuses) {
  // Flags are appended, so the caller's vector keeps what it held. The clamp keeps k inside the
  // key arrays; a negative n appends nothing.
  n = std::clamp(n, 0, CKeyInfo::kKeys);
  for (int k = 0; k < n; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    // Starts at 1, so a key that no selected extension has set counts as common.
    int flag = 1;
    const CKeyInfo* common = nullptr;
    for (const CKeyInfo* info : infos) {
      if (!info || !IsKeySet(*info, k)) continue;
      if (!common) {
        common = info;
      } else if (info->target[slot] != common->target[slot] || info->type[slot] != common->type[slot]) {
        flag = 0;
        break;
      }
    }
    // Runs after the comparison because the refusal test needs a settled common target. If one
    // extension holds 0x8005 on key k and another, whose key k is free, refuses 0x8005, the flag
    // drops to 0. Without a `refuses` function, free keys do not affect the flag.
    if (flag && common && refuses) {
      const auto target = static_cast<std::uint16_t>(common->target[slot] & 0xFFFF);
      for (const CKeyInfo* info : infos) {
        if (!info || IsKeySet(*info, k)) continue;
        if (refuses(target, info->extensionKey)) {
          flag = 0;
          break;
        }
      }
    }
    flags.push_back(flag);
  }
}

std::string SpecialKeyName(int companyIndex, int code) {
  for (const SpecialKey& key : SpecialKeyTable()) {
    if (key.code != code) continue;
    // kBlankId in the row is a marker, not a text to show: such a row takes its name from the
    // company's mode list, so companyIndex matters for these rows alone.
    if (key.stringId != kBlankId) return Word(key.stringId);
    return TheConfigImage().companies.ModeName(companyIndex, KeyCodeToIndex(code)).Bytes();
  }
  return {};
}

std::string FormatIntercallDestination(std::uint16_t key) {
  // A key without bit 15 is looked up as a group, with no further test. The prefix stays when the
  // record is missing, giving "E.?" or "G.?".
  if (key & 0x8000) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    return Word(kExtensionPrefixId) + (ext ? ext->GetLabel().Bytes() : "?");
  }
  return Word(kGroupPrefixId) + TheConfigImage().groups.Label(key).value_or("?");
}
