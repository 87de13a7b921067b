#pragma once
// Destination keys (16-bit references from one configuration object to
// another) and the labels that lists, combos, monitors and the document show
// for them. The labels look the referenced record up in the configuration
// image and never change it; "?" stands for a record that does not exist.
// Every text is single-byte PBX text (Windows-1252), as the records hold it.
#include <cstdint>
#include <string>

using DestKey = std::uint16_t;
inline constexpr DestKey kNoDestKey = 0x7FFF;

// class | node << shift | number, in 16 bits; the shift depends on the kind
// (trunk line wins over group) and on the PBX generation.
DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool trunkLine, bool group);
// 0x8000 (extension), 0x4000 (trunk line) or the high byte.
unsigned KeyClassPart(DestKey key);
unsigned KeyIndexPart(DestKey key);

// The extension label (number, "-" and the name), or "?".
std::string FormatExtensionName(DestKey key);
// "E." and the extension's short form, or "?".
std::string FormatExtensionLabel(DestKey key);
// "G." and the group's number, or "?".
std::string FormatGroupLabel(DestKey key);
// The trunk-line label, or "?".
std::string FormatTrunkLineName(DestKey key);
std::string FormatDestinationShort(DestKey key);
std::string FormatDestinationCode(DestKey key);
std::string FormatRouteName(DestKey key);
// The number, followed by " (entry label)" of the public-directory entry with
// that number, else of the private-directory entry of the extension
// (extensionKey -1: the public directory only).
std::string FormatNumberWithDirName(const std::string& number, int extensionKey);
std::string FormatNoticeLabel(unsigned notice);
std::string FormatDiallingCodeName(DestKey key);
