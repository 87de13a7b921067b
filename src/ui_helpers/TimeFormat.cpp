#include "ui_helpers/TimeFormat.h"

#include <array>
#include <cstdio>

#include "platform/Texts.h"

namespace {

constexpr std::size_t kMinSecTextLimit = 100;

std::string TwoNumbers(const char* format, unsigned a, unsigned b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::optional<std::uint32_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}


}  // namespace

std::optional<std::uint32_t> ParseMinSec(std::string_view text) {
  if (text.size() > kMinSecTextLimit) return std::nullopt;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto minutes = ParseDigits(text.substr(0, colon));
  const auto seconds = ParseDigits(text.substr(colon + 1));
  if (!minutes || !seconds) return std::nullopt;
  const std::uint64_t total = std::uint64_t{*minutes} * 60 + *seconds;
  if (total > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(total);
}

std::string FormatHourMin(PackedTime time) {
  return TwoNumbers("%02u:%02u", HighByte(time) & 0xFFu, LowByte(time));
}

void FormatHourMin(PackedTime time, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatHourMin(time), buffer, capacity);
}

std::string FormatMinSec(std::uint32_t word) {
  return TwoNumbers("%02u:%02u", HighByte(word) & 0xFFFFu, LowByte(word));
}

void FormatMinSec(std::uint32_t word, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatMinSec(word), buffer, capacity);
}

std::string FormatDayMonth(PackedDate date) {
  return TwoNumbers("%02u/%02u", LowByte(date), HighByte(date) & 0xFFu);
}

void FormatDayMonth(PackedDate date, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatDayMonth(date), buffer, capacity);
}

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

std::string FormatHourMinSpan(PackedTime start, PackedTime end) {
  return FormatHourMin(start) + "/" + FormatHourMin(end);
}
