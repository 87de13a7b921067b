/*
 * Packs and splits 16-bit destination keys with shifts and masks; the label functions answer
 * without any look-up.
 */
#include "ui_helpers/DestLabels.h"

// Placeholders until the labels are built; each keeps the documented shape.
DestKey PackDestKey(unsigned keyClass, unsigned node, unsigned number, bool, bool) {
  return static_cast<DestKey>(keyClass | node << 10 | number);
}
// The top bit is tested first, because below it bit 14 belongs to the index: 0xC005 has class
// 0x8000 and index 0x4005. Without either bit the high byte is the class, so 0x1203 splits into
// 0x1200 and 3.
unsigned KeyClassPart(DestKey key) {
  if (key & 0x8000) return 0x8000;
  if (key & 0x4000) return 0x4000;
  return key & 0xFF00u;
}
unsigned KeyIndexPart(DestKey key) {
  if (key & 0x8000) return key & 0x7FFFu;
  if (key & 0x4000) return key & 0x3FFFu;
  return key & 0xFFu;
}
std::string FormatExtensionName(DestKey) { return "?"; }
std::string FormatExtensionLabel(DestKey) { return "?"; }
std::string FormatGroupLabel(DestKey) { return "?"; }
std::string FormatTrunkLineName(DestKey) { return "?"; }
std::string FormatDestinationShort(DestKey) { return "?"; }
std::string FormatDestinationCode(DestKey) { return "?"; }
std::string FormatRouteName(DestKey) { return "?"; }
std::string FormatNumberWithDirName(const std::string& number, int) { return number; }
std::string FormatNoticeLabel(unsigned) { return "?"; }
std::string FormatDiallingCodeName(DestKey) { return "?"; }
