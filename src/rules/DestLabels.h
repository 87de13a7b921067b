#pragma once
// Destination keys (16-bit references from one configuration object to
// another) and the labels that lists, combos, monitors and the document show
// for them. The labels look the referenced record up in the configuration
// image and never change it; "?" stands for a record that does not exist.
//
// Every label is single-byte PBX text (Windows-1252), as the records hold it:
// the words taken from the string table ("E.", "Route", ...) are converted to
// it, so a whole label converts to UTF-8 once, where a control shows it.
//
// Extensions and public-directory entries are looked up in their tables of
// the image.
//
// Plain core: the forms that read a combo or the extension list's selection
// are in ui/DestLabels.h.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "extensions/KeyInfo.h"
#include "platform/PbxText.h"

class CExtension;

using DestKey = std::uint16_t;
inline constexpr DestKey kNoDestKey = 0x7FFF;
// The destination "End call" of DDI entries.
inline constexpr DestKey kEndCallKey = 0x0D0B;

// ---- Key arithmetic (pure) ----

// class | node << shift | number, in 16 bits; the shift depends on the kind
// (trunk line wins over group) and on the PBX generation: extensions 10;
// trunk lines 9 from generation 6, else 7; groups 8 from generation 6, else 6.
// Node and number are not masked. The first form reads the application's
// PBX generation.
DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool trunkLine, bool group);
DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool trunkLine, bool group,
                    unsigned pbxGeneration);
// 0x8000 (extension), 0x4000 (trunk line) or the high byte.
unsigned KeyClassPart(DestKey key);
// key & 0x7FFF, key & 0x3FFF or the low byte, by the same tests.
unsigned KeyIndexPart(DestKey key);
// The class of an object key's target, as the keys name it: extension
// (0x8000), trunk line (0x4000), call group of any node (0x2000), route
// (0x0300), trunk number (0x0200); 0 for anything else.
unsigned ObjectClass(DestKey target);

// ---- Labels ----

// The extension label (number, "-" and the name), or "?".
std::string FormatExtensionName(DestKey key);
// "E." and the extension's short form, or "?".
std::string FormatExtensionLabel(DestKey key);
// "G." and the group's number, or "?".
std::string FormatGroupLabel(DestKey key);
// The trunk-line label, or "?".
std::string FormatTrunkLineName(DestKey key);
// Destinations of DDI entries: "E." and the extension label, "G." and the
// group label, "End call"; "?" for anything else and for a missing record.
std::string FormatDestinationShort(DestKey key);
// Destinations in the live port monitors: empty for none; "E." and the
// extension's short form; "T. " and the trunk-line label; the trunk number's
// number text; "ALR", "DIV", "POA" for the services; "?" otherwise.
PbxText FormatDestinationCode(DestKey key);
// "Default route" (none), "Route n", "Trunk <line label>", "None" (0) or "?".
std::string FormatRouteName(DestKey key);
// The number, followed by " (entry label)" of the public-directory entry with
// that number, else of the private-directory entry of the extension
// (extensionKey -1: the public directory only).
std::string FormatNumberWithDirName(const std::string& number, int extensionKey);
// "None" for 0, else "Not." and the number.
std::string FormatNoticeLabel(unsigned notice);
// Speed-dial slot 0..10: the dial code of the speed-dial service (of the
// direct one for slot 10), the slot number (slots 0..9 only), "-" and the
// slot's name; "?" for another slot.
std::string FormatSpeedDialSlot(int slot);
// The name of the least-cost-routing dialling code, or "?".
std::string FormatDiallingCodeName(DestKey key);

// The three texts that describe programmable key k: a short prefix ("E.",
// "R.", ...), the kind of destination and its name.
struct DestinationTexts {
  std::string prefix;
  std::string kind;
  std::string name;
};
// Key k of `info` (0 <= k < 1000) with `keyClass` the class of its target.
// A private-directory key names an entry of `owner`, and service keys name
// the working modes of its company (company 0 without an owner). An object
// key of a class no table has gives "?" three times.
DestinationTexts FormatDestination(int k, unsigned keyClass, const CKeyInfo& info, const CExtension* owner);
// "F<L>n= <prefix><name>" for key k, n = firstKey + k + 1, "L" with the
// second-set flag; at most 99 characters. `owner` as for FormatDestination.
std::string FormatKeyLine(int k, int firstKey, bool secondSet, const CKeyInfo& info, const CExtension* owner);

// ---- Look-ups ----

// The key a destination combo of a selection type gives without a chosen
// row: 1 none (0x7FFF), 2 route 0 (0x0300), 3 trunk line 0-0 (0x4000); any
// other type 0.
DestKey KeyWithoutRow(int selectionType);
// The company-table index of the company of the first extension on that
// Intercall channel (-1 when that company is not in the table); 0 when no
// extension has the channel.
int GetCompanyOfChannel(std::uint16_t channel);

// Whether programming `target` on key k of the extension `extensionKey` is
// refused (the extension table's key-compatibility test).
using KeyRefusalTest = std::function<bool(std::uint16_t target, std::uint16_t extensionKey)>;
// For each key k < n, appends to `flags` 1 when the selected extensions
// (`infos`, in selection order) can show key k as one common value: every set
// key k has the same target and type, and every extension whose key k is not
// set accepts the common target. Appends 0 otherwise. The tables are not
// changed; n is kept within the 1000 keys.
void BuildCommonKeyFlags(int n, std::vector<int>& flags, const std::vector<const CKeyInfo*>& infos,
                         const KeyRefusalTest& refuses);

// The name of a service key (Windows-1252, as the labels hold it): empty for
// a code without a row of the special-key table (ui_helpers/FreeIds.h); the
// row's text in the current language; for a
// working-mode key the name of mode KeyCodeToIndex(code) of the company at
// `companyIndex`, or "?[n]" when the company has no such mode.
std::string SpecialKeyName(int companyIndex, int code);

// "E." and the extension label (number, "-", name) for a key with bit 15,
// else "G." and the group label; "?" in place of a label for a record that
// does not exist. PBX text (Windows-1252).
std::string FormatIntercallDestination(std::uint16_t key);
