#pragma once
// One call group (hunt group) of the configuration image: a set of extensions
// called under one group number, with its type, options, diversions, limits
// and ACD numbers, parsed from the items whose id is the group code. Texts are
// single-byte PBX texts (Windows-1252), cut to the width of their field; every
// loader reads a value within its length.
//
// Group code: 0x2000 | node << 8 | index (index 0..255) on PBX generations
// above 5; 0x2000 | node << 6 | index (index 0..63) up to generation 5.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/Extension.h"
#include "groups/NamedList.h"
#include "platform/PbxText.h"

// Tokens of a group's items (id = the group code).
constexpr std::uint16_t TOKEN_GROUP_NUMBER = 0x2401;
constexpr std::uint16_t TOKEN_GROUP_NAME = 0x2402;
constexpr std::uint16_t TOKEN_GROUP_TYPE = 0x2403;
constexpr std::uint16_t TOKEN_GROUP_MEMBERS = 0x2404;
constexpr std::uint16_t TOKEN_GROUP_OPTIONS = 0x2405;
constexpr std::uint16_t TOKEN_GROUP_EXCLUDED = 0x2406;
constexpr std::uint16_t TOKEN_GROUP_MAX_CALLS = 0x2408;
constexpr std::uint16_t TOKEN_GROUP_TIME_DIV_TIMEOUT = 0x24BB;
// Diversion slots 0 "Always", 1 "On time", 2 "On busy": a key item or a list
// item, never both.
inline constexpr std::uint16_t kGroupDivKeyTokens[3] = {0x24B1, 0x24B3, 0x24B2};
inline constexpr std::uint16_t kGroupDivListTokens[3] = {0x24B4, 0x24B6, 0x24B5};

// Group types (item 0x2403).
constexpr int kGroupTypeParallel = 1;
constexpr int kGroupTypeFixed = 2;
constexpr int kGroupTypeSequential = 3;
constexpr int kGroupTypeProgressive = 4;

// Group option bits (item 0x2405).
constexpr std::uint32_t kGroupOptQueueTrunkCalls = 0x01;
constexpr std::uint32_t kGroupOptQueueExtensionCalls = 0x02;
constexpr std::uint32_t kGroupOptTrunkDiversion = 0x04;
constexpr std::uint32_t kGroupOptBusyOnBusy = 0x08;
constexpr std::uint32_t kGroupOptNetworkVisible = 0x10;

constexpr std::uint16_t kGroupCodeClass = 0x2000;
constexpr std::uint16_t kOperatorGroupCode = 0x2000;

class CCallGroup {
 public:
  static constexpr std::size_t kNumberMax = 5;
  static constexpr std::size_t kNameMax = 15;

  // A new record (InitGroupRecord): the code, the number cut to 5
  // characters, no name, type Progressive, no options, empty lists and
  // diversions, limits unset.
  CCallGroup(std::uint16_t code, std::string_view number);

  std::uint16_t code;
  std::string number;
  PbxText name;
  int type = kGroupTypeProgressive;
  std::uint32_t options = 0;
  std::vector<std::uint16_t> members;   // in the order calls are offered; no key twice
  std::vector<std::uint16_t> excluded;  // members excluded for the time being; no key twice
  NamedList acdNumbers;                 // items 0x2900 | n
  std::array<CDiversionEntry, 3> diversions;  // empty slot: kind 0, target 0
  CPair<std::uint8_t> maxCalls;
  CPair<std::int32_t> timeDiversionTimeout;

  // Applies one stored item 0x2400..0x24FF; tokens the record does not hold
  // change nothing.
  void SetItem(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // ACD number `entry` (item 0x2900 | entry) gets the value text.
  void SetAcdItem(std::uint8_t entry, const std::uint8_t* value, std::size_t length);
  // The item `token` of the group is no longer stored: its field goes back
  // to its absence (an ACD number leaves the list; a diversion slot shows
  // its key when its list goes). The record stays.
  void ForgetItem(std::uint16_t token);

  // The number, then "-" and the name when there is a name (GetGroupText).
  PbxText GetText() const;
  // The node of the code under the current PBX generation.
  unsigned Node() const;
  // A group of this PBX: node 0 or 31.
  bool IsLocal() const;
  // Whether the member list holds the key.
  bool HasMember(std::uint16_t key) const;
  // Something for the "Diversions" view: a timeout, a queuing bit or a
  // diversion slot that is not empty.
  bool HasDiversionData() const;
};

// ---- Codes ----
// Index bits of a code: 8 above generation 5, else 6.
unsigned GroupIndexBits(unsigned generation);
// The largest index a group may have: 255 above generation 5, else 63.
unsigned GroupIndexMax(unsigned generation);
unsigned GroupNodeOf(std::uint16_t code, unsigned generation);
unsigned GroupIndexOf(std::uint16_t code, unsigned generation);
// The code of node and index (both masked to their fields).
std::uint16_t MakeGroupCode(unsigned node, unsigned index, unsigned generation);
// The same under the current PBX generation.
unsigned GroupNodeOf(std::uint16_t code);
// "node-index" of the code.
std::string FormatGroupNodeIndex(std::uint16_t code);
// Whether a key names a group: bit 13 set, bit 15 clear.
constexpr bool IsGroupKey(std::uint16_t key) { return (key & 0x8000) == 0 && (key & 0x2000) != 0; }

// The type's text (UTF-8, strings 204..207), "?" outside 1..4.
std::string GroupTypeText(int type);
// The number read as an unsigned integer (digits up to the first other
// character; 0 when there are none).
std::uint64_t GroupNumberValue(const std::string& number);
// The text as a decimal number; false for an empty text, a character other
// than a digit, or a value above 4294967295.
bool ParseGroupNumber(std::string_view text, std::uint64_t& value);
