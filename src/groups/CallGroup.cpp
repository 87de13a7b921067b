/*
 * Keeps a call group's record in step with its stored items and converts group codes and numbers.
 * SetItem decodes one item into its field, and ForgetItem puts that field back to the value it has
 * when no item sets it, so a new token needs a case in both. Diversion tokens are sorted out
 * first, since a key item and a list item share one slot. The code helpers split a 16-bit code
 * into node and index, with a layout that depends on the PBX generation.
 */
#include "groups/CallGroup.h"

#include <algorithm>
#include <cstdio>

#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "ui_helpers/FreeIds.h"

namespace {

std::uint32_t Hex(std::string_view field) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
}

// The keys of a key-list value, in order, each once.
std::vector<std::uint16_t> KeyList(const std::uint8_t* value, std::size_t length) {
  // Each field is read as hex and cut to 16 bits. A repeated key keeps its first place: 12, 15, 12
  // gives 12, 15.
  std::vector<std::uint16_t> keys;
  for (std::string_view field : SplitValueFields(value, length)) {
    const auto key = static_cast<std::uint16_t>(Hex(field));
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

// The slot of a diversion token, or -1; `isList` tells the list item.
int DiversionSlotOf(std::uint16_t token, bool& isList) {
  for (int i = 0; i < 3; ++i) {
    if (token == kGroupDivKeyTokens[i]) {
      isList = false;
      return i;
    }
    if (token == kGroupDivListTokens[i]) {
      isList = true;
      return i;
    }
  }
  return -1;
}

}  // namespace

CCallGroup::CCallGroup(std::uint16_t code_, std::string_view number_)
    : code(code_), number(number_.substr(0, std::min(number_.size(), kNumberMax))) {
  // Target 0 together with kind 0 is what HasDiversionData takes as an empty slot.
  for (CDiversionEntry& slot : diversions) slot.target = 0;
}

void CCallGroup::SetItem(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  bool isList = false;
  const int slot = DiversionSlotOf(token, isList);
  if (slot >= 0) {
    CDiversionEntry& entry = diversions[static_cast<std::size_t>(slot)];
    if (isList) {
      // The key stays in the record; a list slot does not show it.
      SetDiversionList(entry, SplitValueFields(value, length));
    } else {
      // The slot's list, when stored, is what the slot shows (a read comes
      // to it after the key).
      entry.kind = DataMem().Lookup(kGroupDivListTokens[slot], code) ? 1 : 0;
      entry.target = static_cast<std::uint16_t>(ParseHexValue(value, length));
    }
    return;
  }
  switch (token) {
    case TOKEN_GROUP_NUMBER: number = ValueText(value, length, kNumberMax); break;
    case TOKEN_GROUP_NAME: name = PbxText::Held(ValueText(value, length, kNameMax)); break;
    case TOKEN_GROUP_TYPE: type = static_cast<int>(ParseHexValue(value, length)); break;
    // The item is the whole list: a later copy of it replaces the earlier.
    case TOKEN_GROUP_MEMBERS: members = KeyList(value, length); break;
    case TOKEN_GROUP_OPTIONS: options = ParseHexValue(value, length); break;
    case TOKEN_GROUP_EXCLUDED: excluded = KeyList(value, length); break;
    case TOKEN_GROUP_MAX_CALLS:
      // The flag tells a stored 0 from an item that is absent; ForgetItem clears both.
      maxCalls.set = 1;
      // Only the low byte is kept: a stored 12C becomes 2C.
      maxCalls.value = static_cast<std::uint8_t>(ParseHexValue(value, length) & 0xFF);
      break;
    case TOKEN_GROUP_TIME_DIV_TIMEOUT:
      timeDiversionTimeout.set = 1;
      timeDiversionTimeout.value = static_cast<std::int32_t>(ParseHexValue(value, length));
      break;
    default: break;  // kept in the data memory only
  }
}

void CCallGroup::SetAcdItem(std::uint8_t entry, const std::uint8_t* value, std::size_t length) {
  SetNamedEntry(acdNumbers, entry, ValueText(value, length, kNamedEntryMaxName));
}

void CCallGroup::ForgetItem(std::uint16_t token) {
  // Built once and used as the source of defaults, so a changed default in the class reaches
  // ForgetItem too.
  static const CCallGroup absent(0, "");  // every field as no item sets it
  if (ClassOfToken(token) == 0x29) {
    // The low byte of such a token is the entry number: one ending in 05 removes entry 5 and
    // leaves the others.
    const auto number = static_cast<std::uint8_t>(token & 0xFF);
    std::erase_if(acdNumbers, [number](const NamedEntry& e) { return e.number == number; });
    return;
  }
  bool isList = false;
  const int slot = DiversionSlotOf(token, isList);
  if (slot >= 0) {
    CDiversionEntry& entry = diversions[static_cast<std::size_t>(slot)];
    if (isList) {
      // The target is left alone, so the slot falls back to its key. In the other branch the
      // target is reset while kind and list stay.
      entry.kind = 0;
      entry.numbers.clear();
    } else {
      entry.target = absent.diversions[0].target;
    }
    return;
  }
  switch (token) {
    case TOKEN_GROUP_NUMBER: number.clear(); break;
    case TOKEN_GROUP_NAME: name = {}; break;
    case TOKEN_GROUP_TYPE: type = absent.type; break;
    case TOKEN_GROUP_MEMBERS: members.clear(); break;
    case TOKEN_GROUP_OPTIONS: options = absent.options; break;
    case TOKEN_GROUP_EXCLUDED: excluded.clear(); break;
    case TOKEN_GROUP_MAX_CALLS: maxCalls = {}; break;
    case TOKEN_GROUP_TIME_DIV_TIMEOUT: timeDiversionTimeout = {}; break;
    default: break;
  }
}

PbxText CCallGroup::GetText() const {
  const PbxText held = PbxText::Held(number);
  // Number 200 with name Sales gives 200-Sales; without a name there is no dash.
  return name.empty() ? held : held + PbxText::Stored("-") + name;
}

unsigned CCallGroup::Node() const { return GroupNodeOf(code); }


bool CCallGroup::IsLocal() const { return IsUnsetByte(Node()); }

bool CCallGroup::HasMember(std::uint16_t key) const {
  return std::find(members.begin(), members.end(), key) != members.end();
}

// True when the timeout is stored, a queue option is on, or a slot has a list or a nonzero target.
// A stored timeout of 0 counts as well.
bool CCallGroup::HasDiversionData() const {
  if (timeDiversionTimeout.set) return true;
  if (options & (kGroupOptQueueTrunkCalls | kGroupOptQueueExtensionCalls)) return true;
  return std::any_of(diversions.begin(), diversions.end(),
                     [](const CDiversionEntry& slot) { return slot.kind != 0 || slot.target != 0; });
}

// ---- Codes ----

unsigned GroupIndexBits(unsigned generation) { return generation > 5 ? 8 : 6; }

// Gives 255 for generations above 5 and 63 for the older ones; it also serves as the bit mask of
// the index.
unsigned GroupIndexMax(unsigned generation) { return (1u << GroupIndexBits(generation)) - 1; }

unsigned GroupNodeOf(std::uint16_t code, unsigned generation) {
  if (generation > 5) return (code >> 8) & 0x1F;
  // The older layout has the node's low five bits above a 6-bit index, and the code's top two bits
  // become bits 8 and 9 of the node. Code 0x40C5 gives node 0x103 and index 5. In the newer layout
  // 0x0305 gives node 3 and index 5.
  return ((static_cast<unsigned>(code) >> 14) << 8) | ((code >> 6) & 0x1F);
}

unsigned GroupIndexOf(std::uint16_t code, unsigned generation) { return code & GroupIndexMax(generation); }

std::uint16_t MakeGroupCode(unsigned node, unsigned index, unsigned generation) {
  const unsigned bits = GroupIndexBits(generation);
  // Values too large wrap instead of failing: node 33 is stored as 1. Node 3 with index 5 sets the
  // bits 0x305 above generation 5 and 0xC5 below, on top of the class bits.
  return static_cast<std::uint16_t>(kGroupCodeClass | (node & 0x1F) << bits | (index & GroupIndexMax(generation)));
}

unsigned GroupNodeOf(std::uint16_t code) { return GroupNodeOf(code, TheConfigState().PbxGeneration); }

std::string FormatGroupNodeIndex(std::uint16_t code) {
  const unsigned generation = TheConfigState().PbxGeneration;
  char text[16];
  std::snprintf(text, sizeof text, "%u-%u", GroupNodeOf(code, generation), GroupIndexOf(code, generation));
  return text;
}

std::string GroupTypeText(int type) {
  if (type < kGroupTypeParallel || type > kGroupTypeProgressive) return "?";
  // The text ids must run in the order of the type values, as the type is added to 203: type 2
  // loads text 205.
  return platform::LoadText(static_cast<unsigned>(203 + type));  // Parallel, Fixed, Sequential, Progressive
}

bool ParseGroupNumber(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    // Tested after each digit, so the 64-bit sum can't overflow however long the text is.
    // 4294967295 passes and 4294967296 is refused. On a refusal value may hold a partial result.
    if (value > 4294967295ULL) return false;
  }
  return true;
}

std::uint64_t GroupNumberValue(const std::string& number) {
  std::uint64_t value = 0;
  for (char ch : number) {
    // Stops at the first character that isn't a digit instead of refusing the text: 12*4 gives 12,
    // and an empty number gives 0.
    if (ch < '0' || ch > '9') break;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  return value;
}
