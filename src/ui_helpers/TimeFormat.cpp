/*
 * Turns packed times, packed dates, second counts and day sets into short display texts. The
 * string versions do the formatting, and the buffer versions pass their result to CopyToBuffer, so
 * both forms show the same text. Values are not range-checked here.
 */
#include "ui_helpers/TimeFormat.h"

#include <array>
#include <cstdio>

#include "platform/Texts.h"

namespace {

// `format` must take exactly two unsigned values. Two of up to ten digits and a separator fit the
// 32 bytes.
std::string TwoNumbers(const char* format, unsigned a, unsigned b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// For example, 0x0E05 gives "14:05".
std::string FormatHourMin(PackedTime time) {
  return TwoNumbers("%02u:%02u", HighByte(time) & 0xFFu, LowByte(time));
}

void FormatHourMin(PackedTime time, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatHourMin(time), buffer, capacity);
}

// The low byte comes first here, unlike in times: 0x0C18 gives "24/12".
std::string FormatDayMonth(PackedDate date) {
  return TwoNumbers("%02u/%02u", LowByte(date), HighByte(date) & 0xFFu);
}

void FormatDayMonth(PackedDate date, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatDayMonth(date), buffer, capacity);
}

// Minutes do not roll over into hours: 3725 seconds give "62" and "05".
MinSecTexts SplitMinSecTexts(std::uint32_t seconds) {
  char twoDigits[8];
  std::snprintf(twoDigits, sizeof twoDigits, "%02u", seconds % 60);
  return {std::to_string(seconds / 60), twoDigits};
}

std::string FormatWeekDays(DayMask days) {
  // Display order: Monday ... Saturday, Sunday, holidays.
  struct DayName {
    DayMask bit;
    unsigned textId;
  };
  // The table's order sets the display order, which differs from the bit order: 0x86 gives Monday,
  // Saturday, Sunday.
  static constexpr std::array<DayName, 8> kDays{{{0x04, 803},  // Mo
                                                 {0x08, 804},  // Tu
                                                 {0x10, 805},  // We
                                                 {0x20, 806},  // Th
                                                 {0x40, 807},  // Fr
                                                 {0x80, 808},  // Sa
                                                 {0x02, 802},  // Su
                                                 {0x01, 809}}};  // Ho
  std::string text;
  bool first = true;
  for (const DayName& d : kDays) {
    if ((days & d.bit) == 0) continue;
    if (!first) text += ',';
    first = false;
    text += platform::LoadText(d.textId);
  }
  return text;
}

void FormatWeekDays(DayMask days, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatWeekDays(days), buffer, capacity);
}

// The two ends are not compared, so a band past midnight keeps its order.
std::string FormatHourMinSpan(PackedTime start, PackedTime end) {
  return FormatHourMin(start) + "/" + FormatHourMin(end);
}
