#pragma once
// The working modes of a company: each company works in one of up to 16
// named modes, and for every day of the week and for holidays the
// configuration holds the time at which each mode takes effect. A company
// record (groups/CompanyRecords.h) owns its mode list.
//
// Items (id 0x0500 + company number):
//   0x27A0 + mode  the name of the mode (text)
//   0x27C0 + slot  the switching times of day slot `slot` (0 holidays,
//                  1 Sunday, 2 Monday .. 7 Saturday): field k is the packed
//                  time (hour << 8 | minute) of mode k; mode 0 has no field.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigFile.h"  // TOKEN_COMPANY_SUPERVISOR (0x2AE0, id 0x0600 + company)

inline constexpr int kMaxWorkingModes = 16;
inline constexpr int kDaySlots = 8;

inline constexpr std::uint16_t TOKEN_MODE_NAME = 0x27A0;       // | mode
inline constexpr std::uint16_t TOKEN_MODE_SWITCHING = 0x27C0;  // | day slot
inline constexpr std::uint16_t TOKEN_USER_ANNOUNCEMENT = 0x27D0;
inline constexpr std::uint16_t TOKEN_COMPANY_MODE_ITEM = 0x2A00;  // | mode, id 0x0600 + company
inline constexpr std::uint16_t TOKEN_COMPANY_OPERATOR = 0x2AF0;   // | mode, id 0x0600 + company
inline constexpr std::uint16_t kModeItemIdBase = 0x0500;     // + company number
inline constexpr std::uint16_t kCompanyItemIdBase = 0x0600;  // + company number

// The ids of a company's mode items and of its company items.
constexpr std::uint16_t ModeItemId(std::uint8_t company) { return static_cast<std::uint16_t>(kModeItemIdBase + company); }
constexpr std::uint16_t CompanyItemId(std::uint8_t company) {
  return static_cast<std::uint16_t>(kCompanyItemIdBase + company);
}

// The switching time of one mode on one day slot. A slot that is not set, or
// whose time is 0 (00:00), means no switching time on that day.
struct ModeDaySlot {
  std::uint32_t set = 0;
  std::uint32_t time = 0;  // hour << 8 | minute
  bool HasTime() const { return set != 0 && time != 0; }
};

struct CWorkingMode {
  static constexpr std::size_t kNameLength = 16;
  std::uint16_t id = 0;  // mode number 0..15, unique within the company
  PbxText name;  // at most kNameLength characters
  std::array<ModeDaySlot, kDaySlots> day{};
};

// The modes of one company in list order (the order of creation or of first
// appearance in a load).
using WorkingModeList = std::vector<CWorkingMode>;

// A mode record with its name cut to kNameLength characters and no times.
CWorkingMode InitWorkingMode(std::uint16_t id, const PbxText& name);
void AppendWorkingMode(WorkingModeList& list, const CWorkingMode& mode);
// The mode with that number, or null.
CWorkingMode* FindWorkingMode(WorkingModeList& list, int id);
const CWorkingMode* FindWorkingMode(const WorkingModeList& list, int id);

// Loads a mode name (0x27A0 + mode) or a switching-time item (0x27C0 + slot)
// into the list; modes not yet listed are appended (with an empty name when a
// switching time names them first). A switching-time item gives the day slot
// of every mode (those it has no field for are unset). Other tokens are
// ignored. Nothing is written.
void SetModeParam(WorkingModeList& list, std::uint16_t token, const std::uint8_t* payload, std::size_t length);
// The item is no longer stored: a mode name item leaves its mode with an
// empty name, a switching-time item unsets that day slot of every mode. No
// mode leaves the list.
void ForgetModeParam(WorkingModeList& list, std::uint16_t token);

// A company's operator of each working mode (extension key or group code; 0
// none).
using ModeOperators = std::array<std::uint16_t, kMaxWorkingModes>;

// Off line, the operator of new mode `mode` of company `company` becomes
// `reference` (the company's operator of mode 1), written as item 0x2AF0 +
// mode (no operator, 0, deletes it); the company takes it from the item.
// False when the write failed.
[[nodiscard]] bool InitModeOperator(std::uint16_t reference, int mode, std::uint8_t company);

// Modes 0 "Holidays mode" and 1 "Day mode" (texts in the interface language)
// that the list lacks, appended in memory: every company holds them before
// any item names them. Nothing is written.
void ListDefaultModes(WorkingModeList& list);
// The name mode `mode` (0 or 1) has before any item names it; empty for
// another mode.
PbxText DefaultModeName(int mode);

// The value of day item 0x27C0 + slot for the list: field k (k = 1 .. the
// highest mode number) is the time of mode k in hexadecimal, "0" where mode
// k has no time or is absent; fields joined by the field separator 0x7F.
// Empty when the list holds no mode above 0.
std::string FormatDaySlotValue(const WorkingModeList& list, int slot);

// Compares two modes as the mode list sorts them (three-way): column 0 by
// number, 1 by name without regard to case, 2..9 by the time of display day
// column - 2 (Monday .. Sunday, holidays; a mode without a time counts as
// 0); any other column finds them equal.
int CompareModes(const CWorkingMode& a, const CWorkingMode& b, int column);

// The names of the modes in list order.
std::vector<std::string> ListModeNames(const WorkingModeList& list);
// The numbers of the modes in list order (those below kMaxWorkingModes). A
// company's modes need not be 0 to n-1: a file or a PBX may hold 0, 1 and 3.
std::vector<int> ListModeNumbers(const WorkingModeList& list);
