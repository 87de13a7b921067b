#pragma once
// Short texts and checks about records of the configuration image that lists,
// dialogs and the checks share: the trunk lines of a list, whether a trunk
// number leads to a DDI table, the speed-dial codes,
// the extensions whose keys call an extension. They read the image and never write items.
//
// Record texts are PBX texts (Windows-1252); message texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The labels with port type of the trunk lines of `keys` that exist, in
// order, joined by ", "; cut to `capacity` characters.
std::string FormatTrunkLineList(const std::vector<std::uint16_t>& keys, std::size_t capacity = 1000);

// True when the trunk number leads to the DDI table in one of the working
// modes of its company (its DDI/operator destination, items 0x2170 + mode).
// Otherwise `message` (UTF-8) says that "The trunk number '<label>'" "doesn't
// use as destination the DDI table '<label>'"; a trunk number or company that
// does not exist leads nowhere.
bool CheckTrunkUsesDdiTable(std::uint16_t trunkNumberKey, std::uint16_t ddiTableKey, std::string& message);

// The dial code of the numbering-plan entry of the speed dials (service 50
// with `direct`, else 47); the last such entry wins; none without one.
std::optional<std::string> GetSpeedDialCode(bool direct);

// The numbers (else names) of the extensions that have a destination key
// pointing at the extension, in table order, each cut to 15 characters.
std::vector<std::string> ExtensionsWithKeysTo(std::uint16_t extensionKey);
// When some extension's programmable keys call the extension, an error box
// names them ("The extension <label> (associated) appears between the
// programmable keys of the following extensions: ..."). Returns 1.
int CheckKeyAssociation(std::uint16_t extensionKey);

// The rows (UTF-8) of a sound-source list: kind 0 "None" (145), "External
// port", then "Notice 1".."Notice n" without Notice 9; kind 1 "None" (138)
// and the notices only when the system has them (item 0x276B bit 0x8); kind
// 2 "None" (138) and the notices. n is 99 when the system options (0x270A)
// have bit 0x20000, else 9. A notice never takes the place of another row.
std::vector<std::string> PortDestRows(int kind);
