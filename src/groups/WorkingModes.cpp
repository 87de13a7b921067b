/*
 * Loads working modes from their items into a list and builds the text of a day slot back from it.
 * The low four bits of a token mean different things: in a name token they are the mode's id, in a
 * switching token the day slot. A switching value holds one hex field per mode, counted from mode
 * 1, so a field's position is its only link to a mode. SetModeParam and FormatDaySlotValue both
 * depend on that position.
 */
#include "groups/WorkingModes.h"

#include <algorithm>
#include <cstdio>

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kHolidaysModeTextId = 541;  // Holidays mode
constexpr unsigned kDayModeTextId = 539;       // Day mode
constexpr char kFieldSeparator = '\x7F';

// The NUL-separated fields of a payload, up to its length; a last field
// without its NUL counts too.
std::vector<std::string> PayloadFields(const std::uint8_t* payload, std::size_t length) {
  // Empty fields are kept because positions matter: the bytes "a", NUL, NUL, "b" give "a", "" and
  // "b". A NUL at the very end adds no further field, and a null payload gives none.
  std::vector<std::string> fields;
  std::size_t p = 0;
  while (payload && p < length) {
    std::size_t end = p;
    while (end < length && payload[end] != 0) ++end;
    fields.emplace_back(reinterpret_cast<const char*>(payload + p), end - p);
    p = end + 1;
  }
  return fields;
}

CWorkingMode& FindOrAppendMode(WorkingModeList& list, int id) {
  if (CWorkingMode* mode = FindWorkingMode(list, id)) return *mode;
  list.push_back(InitWorkingMode(static_cast<std::uint16_t>(id), {}));
  return list.back();
}

}  // namespace

CWorkingMode InitWorkingMode(std::uint16_t id, const PbxText& name) {
  CWorkingMode mode;
  mode.id = id;
  mode.name = name.Cut(CWorkingMode::kNameLength);
  return mode;
}

void AppendWorkingMode(WorkingModeList& list, const CWorkingMode& mode) { list.push_back(mode); }

CWorkingMode* FindWorkingMode(WorkingModeList& list, int id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const CWorkingMode& m) { return m.id == id; });
  return it == list.end() ? nullptr : &*it;
}

const CWorkingMode* FindWorkingMode(const WorkingModeList& list, int id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const CWorkingMode& m) { return m.id == id; });
  return it == list.end() ? nullptr : &*it;
}

void SetModeParam(WorkingModeList& list, std::uint16_t token, const std::uint8_t* payload, std::size_t length) {
  const int index = token & 0x0F;
  if ((token & 0xFFF0) == TOKEN_MODE_NAME) {
    // The name ends at the first NUL or at the payload's length, so an unterminated name is not
    // read past its end.
    std::size_t end = 0;
    while (payload && end < length && payload[end] != 0) ++end;
    const PbxText name =
        PbxText::Held(std::string_view(payload ? reinterpret_cast<const char*>(payload) : "", end)).Cut(CWorkingMode::kNameLength);
    if (CWorkingMode* mode = FindWorkingMode(list, index)) {
      mode->name = name;
    } else {
      list.push_back(InitWorkingMode(static_cast<std::uint16_t>(index), name));
    }
    return;
  }
  if ((token & 0xFFF0) != TOKEN_MODE_SWITCHING || index >= kDaySlots) return;
  // The slot is cleared in every mode first, so modes beyond the last field of a shorter payload
  // do not keep an old time.
  for (CWorkingMode& mode : list) mode.day[static_cast<std::size_t>(index)] = {};
  const std::vector<std::string> fields = PayloadFields(payload, length);
  // Field k - 1 belongs to mode k; mode 0 has no field. With the fields "1e0", "0", "438", mode 1
  // gets 0x1e0, mode 3 gets 0x438, and mode 2 is touched only if already listed. Fields for ids
  // from kMaxWorkingModes up are ignored.
  for (std::size_t k = 1; k <= fields.size() && k < static_cast<std::size_t>(kMaxWorkingModes); ++k) {
    const std::string& field = fields[k - 1];
    const auto time = ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
    // 0 is no switching time. It makes no mode: it only keeps the place of
    // one (a deleted mode leaves a 0 so that the modes after it keep their
    // fields).
    if (time == 0 && !FindWorkingMode(list, static_cast<int>(k))) continue;
    ModeDaySlot& slot = FindOrAppendMode(list, static_cast<int>(k)).day[static_cast<std::size_t>(index)];
    slot.time = time;
    // A listed mode whose field is 0 is marked set as well, with time 0.
    slot.set = 1;
  }
}

// Modes stay in the list; only the name or the slot goes back to empty.
void ForgetModeParam(WorkingModeList& list, std::uint16_t token) {
  const int index = token & 0x0F;
  if ((token & 0xFFF0) == TOKEN_MODE_NAME) {
    if (CWorkingMode* mode = FindWorkingMode(list, index)) mode->name = {};
  } else if ((token & 0xFFF0) == TOKEN_MODE_SWITCHING && index < kDaySlots) {
    for (CWorkingMode& mode : list) mode.day[static_cast<std::size_t>(index)] = {};
  }
}

bool InitModeOperator(std::uint16_t reference, int mode, std::uint8_t company) {
  if (mode < 0 || mode >= kMaxWorkingModes) return true;
  // While connected, nothing is written and the call still reports success, as it does for a mode
  // out of range.
  if (PbxLink().IsConnected()) return true;
  // No operator (0) is an absent item; the slot takes the value from the
  // stored item.
  return SetNumberParamOrDelete(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(company),
                                reference);
}

PbxText DefaultModeName(int mode) {
  if (mode != 0 && mode != 1) return {};
  const unsigned textId = mode == 0 ? kHolidaysModeTextId : kDayModeTextId;
  // Going through InitWorkingMode cuts the text to the same length as any other mode name.
  return InitWorkingMode(static_cast<std::uint16_t>(mode), PbxText::FromProgramText(platform::LoadText(textId))).name;
}

// A mode 0 or 1 already listed is left alone, even when its name is empty.
void ListDefaultModes(WorkingModeList& list) {
  for (int mode : {0, 1})
    if (!FindWorkingMode(list, mode)) list.push_back(InitWorkingMode(static_cast<std::uint16_t>(mode), DefaultModeName(mode)));
}

std::string FormatDaySlotValue(const WorkingModeList& list, int slot) {
  int highest = 0;
  for (const CWorkingMode& m : list) highest = std::max<int>(highest, m.id);
  std::string value;
  // Each id up to the highest gets a field, with 0 for a missing mode or an unset slot, so later
  // modes keep their position. Modes 1 and 3 at 0x1e0 and 0x438 give "1e0", "0" and "438"; a list
  // with no id above 0 gives an empty string.
  for (int k = 1; k <= highest; ++k) {
    if (k > 1) value += kFieldSeparator;
    const CWorkingMode* mode = FindWorkingMode(list, k);
    const ModeDaySlot* day = mode ? &mode->day[static_cast<std::size_t>(slot)] : nullptr;
    char text[16];
    std::snprintf(text, sizeof text, "%x", day && day->set ? static_cast<unsigned>(day->time) : 0u);
    value += text;
  }
  return value;
}

int CompareModes(const CWorkingMode& a, const CWorkingMode& b, int column) {
  if (column == 1) return CompareTextNoCase(a.name.Bytes(), b.name.Bytes());
  if (column != 0 && (column < 2 || column >= 2 + kDaySlots)) return 0;
  auto key = [column](const CWorkingMode& m) -> std::uint32_t {
    if (column == 0) return m.id;
    // Columns from 2 on are days, mapped to their slot by DayToMaskBit; an unset slot sorts like
    // time 0.
    const ModeDaySlot& slot = m.day[static_cast<std::size_t>(DayToMaskBit(column - 2))];
    return slot.set ? slot.time : 0;
  };
  return key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0;
}

std::vector<std::string> ListModeNames(const WorkingModeList& list) {
  std::vector<std::string> names;
  names.reserve(list.size());
  for (const CWorkingMode& m : list) names.push_back(m.name.Bytes());
  return names;
}

// Ids from kMaxWorkingModes up are left out, so positions here need not match those of
// ListModeNames.
std::vector<int> ListModeNumbers(const WorkingModeList& list) {
  std::vector<int> numbers;
  numbers.reserve(list.size());
  for (const CWorkingMode& m : list)
    if (m.id < kMaxWorkingModes) numbers.push_back(m.id);
  return numbers;
}

