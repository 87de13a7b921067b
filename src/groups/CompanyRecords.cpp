#include "groups/CompanyRecords.h"

#include <algorithm>
#include <cstdio>

#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "groups/CallGroup.h"
#include "store/RecordText.h"

namespace {

constexpr unsigned kCompany0TextId = 1984;  // Company 0

std::string FirstField(const std::uint8_t* value, std::size_t length, std::size_t maxLength) {
  std::size_t end = 0;
  while (end < length && value[end] != 0) ++end;
  return std::string(reinterpret_cast<const char*>(value), std::min(end, maxLength));
}

}  // namespace

bool OperatorGroupExists() {
  // The operator group's own items (number, name, type) tell that it exists.
  for (std::uint16_t token = TOKEN_GROUP_NUMBER; token <= TOKEN_GROUP_TYPE; ++token)
    if (DataMem().Lookup(token, kOperatorGroupKey)) return true;
  return false;
}

std::vector<TokenRange> CCompanyRecords::TokenRanges() const {
  return {{0x27A0, 0x27AF}, {0x27C0, 0x27CF}, {0x27D0, 0x27D0}, {0x2A00, 0x2AFF}, {0x7000, 0x70FF}};
}

void CCompanyRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                std::uint16_t length) {
  const auto number = static_cast<std::uint8_t>(id & 0xFF);
  if ((token & 0xFF00) == 0x7000) {
    if (token != TOKEN_COMPANY_NAME) return;
    FindOrAddLoaded(number).name = FirstField(value, length, CCompany::kNameLength);
    return;
  }
  CCompany& company = FindOrAddLoaded(number);
  if ((token & 0xFF00) == 0x2A00) {
    const auto key = static_cast<std::uint16_t>(ParseHexValue(value, length));
    if (token == TOKEN_COMPANY_SUPERVISOR) {
      company.supervisor = key;
    } else if ((token & 0xFFF0) == TOKEN_COMPANY_OPERATOR) {
      company.operators[token & 0x0F] = key;
    }
    return;
  }
  if (token == TOKEN_USER_ANNOUNCEMENT) {
    // A value beyond any mode number names no mode (and never overflows).
    const std::uint32_t mode = ParseHexValue(value, length);
    company.userAnnouncement = mode <= 0xFFFF ? static_cast<int>(mode) + 1 : -1;
    return;
  }
  SetModeParam(company.modes, token, value, length);
}

void CCompanyRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  CCompany* company = FindByKey(id & 0xFF);
  if (!company) return;
  if (token == TOKEN_COMPANY_NAME) {
    company->name.clear();
  } else if (token == TOKEN_COMPANY_SUPERVISOR) {
    company->supervisor = 0;
  } else if ((token & 0xFFF0) == TOKEN_COMPANY_OPERATOR) {
    company->operators[token & 0x0F] = 0;
  } else if (token == TOKEN_USER_ANNOUNCEMENT) {
    company->userAnnouncement = 0;
  } else {
    ForgetModeParam(company->modes, token);
    // Every company holds modes 0 and 1 without items: their names go back
    // to those it has before any item names them.
    if ((token & 0xFFF0) == TOKEN_MODE_NAME) {
      WorkingModeList defaults;
      ModeOperators none{};
      static_cast<void>(CreateDefaultModes(none, defaults, company->number, false));  // writes nothing
      const CWorkingMode* initial = FindWorkingMode(defaults, token & 0x0F);
      CWorkingMode* mode = FindWorkingMode(company->modes, token & 0x0F);
      if (initial && mode) mode->name = initial->name;
    }
  }
}

void CCompanyRecords::DescribeRecords(std::string& out) const {
  for (std::uint8_t number : recordtext::SortedKeys(records_)) {
    const CCompany& c = *FindByKey(number);
    recordtext::Line line(out, "company", number);
    line.Text("name", c.name)
        .Num("supervisor", c.supervisor)
        .Numbers("operators", c.operators)
        .Num("announcement", c.userAnnouncement);
    for (const CWorkingMode* mode : recordtext::ByNumber(c.modes, &CWorkingMode::id)) {
      std::vector<std::uint32_t> times;
      // A time of 0, set or not, is no switching time.
      for (const ModeDaySlot& slot : mode->day) times.push_back(slot.HasTime() ? slot.time : 0xFFFFFFFFu);
      line.Num("mode", mode->id).Text("n", mode->name).Numbers("times", times);
    }
  }
}

CCompany& CCompanyRecords::FindOrAddLoaded(std::uint8_t number) {
  if (CCompany* company = FindByKey(number)) return *company;
  // Every company has its modes 0 and 1, also one whose items name no mode:
  // they are made in memory, as for company 0 before a read; the mode items
  // read later name or add to them.
  CCompany& company = records_.FindOrAdd(number);
  static_cast<void>(CreateDefaultModes(company.operators, company.modes, number, false));  // writes nothing
  return company;
}

int CCompanyRecords::FindCompanyIndex(unsigned number) const {
  const auto low = static_cast<std::uint8_t>(number & 0xFF);
  const auto& records = Records();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i]->number == low) return static_cast<int>(i);
  return -1;
}

CCompany* CCompanyRecords::FindByKey(unsigned number) const {
  return records_.FindToLoad(static_cast<std::uint8_t>(number & 0xFF));
}

bool CCompanyRecords::RemoveRecord(std::uint8_t number) { return records_.RemoveRecord(number); }

CCompany* CCompanyRecords::CompanyAt(int index) const {
  const auto& records = Records();
  return index >= 0 && static_cast<std::size_t>(index) < records.size() ? records[static_cast<std::size_t>(index)].get()
                                                                        : nullptr;
}

bool CCompanyRecords::IsKeyInCompanyModes(const ModeOperators& values, std::uint16_t key, unsigned number) const {
  const std::vector<int> modes = ModeNumbers(number);
  return std::any_of(modes.begin(), modes.end(),
                     [&](int m) { return values[static_cast<std::size_t>(m)] == key; });
}

std::string CCompanyRecords::CompanyName(unsigned number) const {
  const CCompany* company = FindByKey(number);
  return company ? company->name : std::string();
}

std::vector<std::string> CCompanyRecords::ModeColumnNames(int index) const {
  const CCompany* company = CompanyAt(index);
  if (!company) return {};
  int highest = -1;
  for (const CWorkingMode& mode : company->modes) highest = std::max(highest, static_cast<int>(mode.id));
  std::vector<std::string> names;
  for (int m = 0; m <= std::min(highest, kMaxWorkingModes - 1); ++m) names.push_back(ModeName(index, m));
  return names;
}

int CCompanyRecords::ModeCount(int index) const {
  const CCompany* company = CompanyAt(index);
  return company ? static_cast<int>(std::min<std::size_t>(company->modes.size(), kMaxWorkingModes)) : 0;
}

std::vector<int> CCompanyRecords::ModeNumbers(unsigned number) const {
  const CCompany* company = FindByKey(number);
  return company ? ListModeNumbers(company->modes) : std::vector<int>();
}

std::string CCompanyRecords::ModeName(int index, int mode) const {
  if (const CCompany* company = CompanyAt(index))
    if (const CWorkingMode* m = FindWorkingMode(company->modes, mode)) return m->name;
  char text[24];
  std::snprintf(text, sizeof text, "?[%d]", mode);
  return text;
}

void CCompanyRecords::CompleteDefaultModes(std::uint8_t number) {
  if (CCompany* company = FindByKey(number))
    static_cast<void>(CreateDefaultModes(company->operators, company->modes, number, false));  // writes nothing
}

bool CCompanyRecords::SetCompanyName(std::uint8_t number, const std::string& name) {
  if (WriteCompanyName(number, name)) return true;
  // Stopped: the company keeps its modes 0 and 1 in memory, as when it is
  // read from the items stored.
  CompleteDefaultModes(number);
  return false;
}

bool CCompanyRecords::WriteCompanyName(std::uint8_t number, const std::string& name) {
  const std::string cut = name.substr(0, CCompany::kNameLength);
  // Each value is kept only once the PBX took it; the record is found again
  // after each write, as the wait may have changed the table.
  if (FindByKey(number)) {
    if (!SetTextParam(TOKEN_COMPANY_NAME, number, PbxText::Stored(cut))) return false;
    if (CCompany* company = FindByKey(number)) company->name = cut;
    return true;
  }
  // A new company: the record with its number only comes first, so that
  // items the PBX sends for it during the writes land in it.
  auto record = std::make_unique<CCompany>();
  record->number = number;
  if (!records_.Add(std::move(record))) return false;
  if (!SetTextParam(TOKEN_COMPANY_NAME, number, PbxText::Stored(cut))) {
    // Refused: the record goes again, unless the PBX itself holds items of it.
    if (!HoldsItemsOf(number)) records_.RemoveRecord(number);
    return false;
  }
  CCompany* company = FindByKey(number);
  if (!company) return false;
  company->name = cut;
  if (!InitCompanyDefaults(*company)) return false;
  return CreateDefaultModes(company->operators, company->modes, number, true);
}

bool CCompanyRecords::HoldsItemsOf(std::uint8_t number) {
  const auto modes = ModeItemId(number), own = CompanyItemId(number);
  return HasItemsOfId(number, 0x7000, 0xFF00) || HasItemsOfId(modes, TOKEN_MODE_NAME, 0xFFF0) ||
         HasItemsOfId(modes, TOKEN_MODE_SWITCHING, 0xFFF0) || HasItemsOfId(modes, TOKEN_USER_ANNOUNCEMENT, 0xFFFF) ||
         HasItemsOfId(own, 0x2A00, 0xFF00);
}

bool CCompanyRecords::Add(std::unique_ptr<CCompany> company, bool isNew) {
  if (!company) return false;
  CCompany& added = *company;
  const std::uint8_t number = added.number;
  if (!records_.Add(std::move(company))) return false;
  if ((!isNew || InitCompanyDefaults(added)) && CreateDefaultModes(added.operators, added.modes, number, isNew))
    return true;
  CompleteDefaultModes(number);  // stopped: modes 0 and 1 in memory, as a read gives them
  return false;
}

bool CCompanyRecords::InitCompanyDefaults(CCompany& company) {
  company.operators.fill(0);
  company.supervisor = 0;
  if (!OperatorGroupExists()) return true;
  // Each slot takes the operator group once its item is written.
  const std::uint8_t number = company.number;
  for (int mode = 0; mode < kMaxWorkingModes; ++mode) {
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(number),
                        kOperatorGroupKey))
      return false;
    if (CCompany* written = FindByKey(number)) written->operators[static_cast<std::size_t>(mode)] = kOperatorGroupKey;
  }
  if (!SetNumberParam(TOKEN_COMPANY_SUPERVISOR, CompanyItemId(number), kOperatorGroupKey)) return false;
  if (CCompany* written = FindByKey(number)) written->supervisor = kOperatorGroupKey;
  return true;
}

void CCompanyRecords::StoreFirstCompany() {
  records_.Clear();
  auto company = std::make_unique<CCompany>();
  company->number = 0;
  // No item is written, so nothing can be refused.
  static_cast<void>(Add(std::move(company), false));
}

bool CCompanyRecords::WriteFirstCompany() {
  records_.Clear();
  auto company = std::make_unique<CCompany>();
  company->number = 0;
  company->name = platform::Utf8ToCp1252(platform::LoadText(kCompany0TextId)).substr(0, CCompany::kNameLength);
  const std::string name = company->name;
  // The record is listed before its first write: what the PBX announces for
  // company 0 meanwhile lands in it.
  if (!records_.Add(std::move(company))) return false;
  CCompany* added = SetTextParam(TOKEN_COMPANY_NAME, 0, PbxText::Stored(name)) ? FindByKey(0) : nullptr;
  if (added && InitCompanyDefaults(*added)) {
    added = FindByKey(0);
    if (added && CreateDefaultModes(added->operators, added->modes, 0, true)) return true;
  }
  CompleteDefaultModes(0);  // stopped: modes 0 and 1 in memory, as a read gives them
  return false;
}

bool CCompanyRecords::ClearSupervisorRefs(std::uint8_t number, std::uint16_t key) {
  // Each item is deleted first, and the company, found again by its number
  // after the wait, changed after.
  const CCompany* company = FindByKey(number);
  if (company && company->supervisor == key) {
    if (!DeleteParam(TOKEN_COMPANY_SUPERVISOR, CompanyItemId(number))) return false;
    if (CCompany* again = FindByKey(number)) again->supervisor = 0;
  }
  // Every mode slot: an operator item of a mode the list lacks must not keep
  // naming a record that no longer exists.
  for (int mode = 0; mode < kMaxWorkingModes; ++mode) {
    const auto slot = static_cast<std::size_t>(mode);
    company = FindByKey(number);
    if (!company || company->operators[slot] != key) continue;
    if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(number))) return false;
    if (CCompany* again = FindByKey(number)) again->operators[slot] = 0;
  }
  return true;
}

bool CCompanyRecords::DeleteReferencesTo(std::uint16_t key) {
  if (key == 0) return true;
  for (CCompany& company : records_.ByKey())
    if (!ClearSupervisorRefs(company.number, key)) return false;
  return true;
}

bool CCompanyRecords::InitModeOperator(int mode, std::uint8_t company) {
  CCompany* owner = FindByKey(company);
  if (!owner) owner = CompanyAt(0);
  return ::InitModeOperator(owner ? &owner->operators : nullptr, mode, company);
}
