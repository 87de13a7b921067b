#include "groups/WorkingModes.h"

#include <algorithm>
#include <cstdio>

#include "groups/CompanyRecords.h"
#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "store/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"
#include "trunks/TrunkNumber.h"
#include "trunks/TrunkNumberRecords.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kHolidaysModeTextId = 541;  // Holidays mode
constexpr unsigned kDayModeTextId = 539;       // Day mode
constexpr char kFieldSeparator = '\x7F';
constexpr std::uint16_t TOKEN_EXT_LOCKED_BARRING = 0x01E0;  // | mode, id = extension key
constexpr std::uint16_t TOKEN_EXT_ROUTE_MASK = 0x01F0;      // | mode, id = extension key

std::uint16_t ModeItemId(std::uint8_t company) { return static_cast<std::uint16_t>(kModeItemIdBase + company); }
std::uint16_t CompanyItemId(std::uint8_t company) {
  return static_cast<std::uint16_t>(kCompanyItemIdBase + company);
}

// The NUL-separated fields of a payload, up to its length; a last field
// without its NUL counts too.
std::vector<std::string> PayloadFields(const std::uint8_t* payload, std::size_t length) {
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

CWorkingMode InitWorkingMode(std::uint16_t id, std::string_view name) {
  CWorkingMode mode;
  mode.id = id;
  mode.name = std::string(name.substr(0, CWorkingMode::kNameLength));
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
    std::size_t end = 0;
    while (payload && end < length && payload[end] != 0) ++end;
    const std::string_view name(payload ? reinterpret_cast<const char*>(payload) : "", end);
    if (CWorkingMode* mode = FindWorkingMode(list, index)) {
      mode->name = std::string(name.substr(0, CWorkingMode::kNameLength));
    } else {
      list.push_back(InitWorkingMode(static_cast<std::uint16_t>(index), name));
    }
    return;
  }
  if ((token & 0xFFF0) != TOKEN_MODE_SWITCHING || index >= kDaySlots) return;
  const std::vector<std::string> fields = PayloadFields(payload, length);
  for (std::size_t k = 1; k <= fields.size() && k < static_cast<std::size_t>(kMaxWorkingModes); ++k) {
    const std::string& field = fields[k - 1];
    ModeDaySlot& slot = FindOrAppendMode(list, static_cast<int>(k)).day[static_cast<std::size_t>(index)];
    slot.time = ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
    slot.set = 1;
  }
}

bool CreateDefaultModes(WorkingModeList& list, std::uint8_t company, bool write) {
  const struct {
    std::uint16_t id;
    unsigned textId;
  } defaults[] = {{0, kHolidaysModeTextId}, {1, kDayModeTextId}};
  for (const auto& d : defaults)
    list.push_back(InitWorkingMode(d.id, platform::Utf8ToCp1252(platform::LoadText(d.textId))));
  if (!write) return true;
  for (const auto& d : defaults) {
    const CWorkingMode* mode = FindWorkingMode(list, d.id);
    if (!SetTextParam(static_cast<std::uint16_t>(TOKEN_MODE_NAME | d.id), ModeItemId(company), mode->name))
      return false;
    if (!InitModeSettings(d.id, company, false)) return false;
  }
  return true;
}

bool InitModeSettings(int mode, std::uint8_t company, bool withRecords) {
  if (mode < 0 || mode >= kMaxWorkingModes) return true;
  CCompanyRecords& companies = TheConfigImage().companies;
  CCompany* owner = companies.FindByKey(company);
  if (!owner && companies.Count() > 0) owner = companies.Records().front().get();
  const std::uint16_t reference = owner ? owner->operators[1] : 0;
  if (!PbxLink().IsConnected()) {
    if (owner) owner->operators[static_cast<std::size_t>(mode)] = reference;
    // No operator (0) is an absent item.
    if (!SetNumberParamOrDelete(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(company),
                                reference))
      return false;
  }
  if (!withRecords) return true;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext->company != company) continue;
    ext->routes[static_cast<std::size_t>(mode)] = 1;
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_ROUTE_MASK | mode), ext->key, 1)) return false;
    ext->lockedBarring[static_cast<std::size_t>(mode)] = 1;
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_LOCKED_BARRING | mode), ext->key, 1)) return false;
  }
  // The company's trunk numbers: the reference operator as destination of
  // the mode and, when an extension sits on the HDLC port, that extension
  // as its data destination.
  const std::optional<std::uint16_t> dataKey = HdlcDataDestination();
  const auto m = static_cast<std::uint16_t>(mode);
  for (const auto& tkn : TheConfigImage().trunkNumbers.Records()) {
    if (tkn->company != company) continue;
    tkn->SetModeValue(TDC_DESTINATION, mode, reference);
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DESTINATION | m), tkn->key, reference)) return false;
    if (!dataKey) continue;
    tkn->SetModeValue(TDC_DATA_64K, mode, *dataKey);
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DATA_64K | m), tkn->key, *dataKey)) return false;
  }
  return true;
}

std::string FormatDaySlotValue(const WorkingModeList& list, int slot) {
  int highest = 0;
  for (const CWorkingMode& m : list) highest = std::max<int>(highest, m.id);
  std::string value;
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

bool DeleteWorkingMode(WorkingModeList& list, std::uint8_t company, int mode) {
  if (CCompany* owner = TheConfigImage().companies.FindByKey(company)) {
    if (owner->userAnnouncement == mode + 1) {
      owner->userAnnouncement = 0;
      if (!DeleteParam(TOKEN_USER_ANNOUNCEMENT, ModeItemId(company))) return false;
    }
    if (mode >= 0 && mode < kMaxWorkingModes) owner->operators[static_cast<std::size_t>(mode)] = 0;
    if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | (mode & 0x0F)), CompanyItemId(company)))
      return false;
  }

  auto it = std::find_if(list.begin(), list.end(), [mode](const CWorkingMode& m) { return m.id == mode; });
  if (it != list.end()) {
    std::array<bool, kDaySlots> used{};
    for (const CWorkingMode& m : list)
      for (int s = 0; s < kDaySlots; ++s) used[static_cast<std::size_t>(s)] |= m.day[static_cast<std::size_t>(s)].set != 0;
    WorkingModeList remaining;
    for (const CWorkingMode& m : list)
      if (m.id != mode) remaining.push_back(m);
    // Day fields are positional (field k is mode k), so each mode keeps its
    // field whatever gaps the numbering has.
    for (int display = 0; display < kDaySlots; ++display) {
      const int slot = DayToMaskBit(display);
      if (!used[static_cast<std::size_t>(slot)]) continue;
      const auto token = static_cast<std::uint16_t>(TOKEN_MODE_SWITCHING | slot);
      const std::string value = FormatDaySlotValue(remaining, slot);
      const bool done = value.empty() ? DeleteParam(token, ModeItemId(company))
                                      : SetTextParam(token, ModeItemId(company), value);
      if (!done) return false;
    }
    list.erase(std::find_if(list.begin(), list.end(), [mode](const CWorkingMode& m) { return m.id == mode; }));
  }

  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_MODE_NAME | (mode & 0x0F)), ModeItemId(company))) return false;
  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_MODE_ITEM | (mode & 0x0F)), CompanyItemId(company)))
    return false;
  return TheConfigImage().RemoveWorkingModeReferences(company, mode);
}

void SortModes(WorkingModeList& list, int column, bool ascending) {
  auto key = [column](const CWorkingMode& m) -> std::uint32_t {
    if (column == 0) return m.id;
    const ModeDaySlot& slot = m.day[static_cast<std::size_t>(DayToMaskBit(column - 2))];
    return slot.set ? slot.time : 0;
  };
  std::stable_sort(list.begin(), list.end(), [&](const CWorkingMode& a, const CWorkingMode& b) {
    int order = 0;
    if (column == 1) {
      order = CompareTextNoCase(a.name, b.name);
    } else if (column == 0 || (column >= 2 && column < 2 + kDaySlots)) {
      order = key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0;
    }
    return ascending ? order < 0 : order > 0;
  });
}

std::vector<std::string> ListModeNames(const WorkingModeList& list) {
  std::vector<std::string> names;
  names.reserve(list.size());
  for (const CWorkingMode& m : list) names.push_back(m.name);
  return names;
}

std::string FormatIdName(const CWorkingMode& mode) { return std::to_string(mode.id) + "-" + mode.name; }
