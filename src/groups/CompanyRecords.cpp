#include "groups/CompanyRecords.h"

#include <algorithm>
#include <cstdio>

#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "groups/CallGroup.h"
#include "store/RecordText.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kCompany0TextId = 1984;  // Company 0
// Another user created a company with this number while the new company's settings were being written ...
constexpr unsigned kCompanyTakenMeanwhileId = 66778;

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
    FindOrAddLoaded(number).name = PbxText::Held(FirstField(value, length, CCompany::kNameLength));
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
  CCompany* company = FindToLoad(id & 0xFF);
  if (!company) return;
  if (token == TOKEN_COMPANY_NAME) {
    company->name = {};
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
      const int number = token & 0x0F;
      CWorkingMode* mode = FindWorkingMode(company->modes, number);
      if (mode && (number == 0 || number == 1)) mode->name = DefaultModeName(number);
    }
  }
}

void CCompanyRecords::DescribeRecords(std::string& out) const {
  for (std::uint8_t number : recordtext::SortedKeys(records_)) {
    const CCompany& c = *FindByKey(number);
    recordtext::Line line(out, "company", number);
    line.Text("name", c.name.Bytes())
        .Num("supervisor", c.supervisor)
        .Numbers("operators", c.operators)
        .Num("announcement", c.userAnnouncement);
    for (const CWorkingMode* mode : recordtext::ByNumber(c.modes, &CWorkingMode::id)) {
      std::vector<std::uint32_t> times;
      // A time of 0, set or not, is no switching time.
      for (const ModeDaySlot& slot : mode->day) times.push_back(slot.HasTime() ? slot.time : 0xFFFFFFFFu);
      line.Num("mode", mode->id).Text("n", mode->name.Bytes()).Numbers("times", times);
    }
  }
}

CCompany& CCompanyRecords::FindOrAddLoaded(std::uint8_t number) {
  if (CCompany* company = FindToLoad(number)) return *company;
  // Every company has its modes 0 and 1, also one whose items name no mode:
  // they are made in memory, as for company 0 before a read; the mode items
  // read later name or add to them.
  CCompany& company = records_.FindOrAdd(number);
  ListDefaultModes(company.modes);
  return company;
}

int CCompanyRecords::FindCompanyIndex(unsigned number) const {
  const auto low = static_cast<std::uint8_t>(number & 0xFF);
  const auto records = Records();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i]->number == low) return static_cast<int>(i);
  return -1;
}

const CCompany* CCompanyRecords::FindByKey(unsigned number) const {
  return records_.FindByKey(static_cast<std::uint8_t>(number & 0xFF));
}

CCompany* CCompanyRecords::FindToLoad(unsigned number) const {
  return records_.FindToLoad(static_cast<std::uint8_t>(number & 0xFF));
}

bool CCompanyRecords::RemoveRecord(std::uint8_t number) { return records_.RemoveRecord(number); }

const CCompany* CCompanyRecords::CompanyAt(int index) const {
  const auto records = Records();
  return index >= 0 && static_cast<std::size_t>(index) < records.size() ? records[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

bool CCompanyRecords::IsKeyInCompanyModes(const ModeOperators& values, std::uint16_t key, unsigned number) const {
  const std::vector<int> modes = ModeNumbers(number);
  return std::any_of(modes.begin(), modes.end(),
                     [&](int m) { return values[static_cast<std::size_t>(m)] == key; });
}

PbxText CCompanyRecords::CompanyName(unsigned number) const {
  const CCompany* company = FindByKey(number);
  return company ? company->name : PbxText();
}

std::vector<PbxText> CCompanyRecords::ModeColumnNames(int index) const {
  const CCompany* company = CompanyAt(index);
  if (!company) return {};
  int highest = -1;
  for (const CWorkingMode& mode : company->modes) highest = std::max(highest, static_cast<int>(mode.id));
  std::vector<PbxText> names;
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

PbxText CCompanyRecords::ModeName(int index, int mode) const {
  if (const CCompany* company = CompanyAt(index))
    if (const CWorkingMode* m = FindWorkingMode(company->modes, mode)) return m->name;
  char text[24];
  std::snprintf(text, sizeof text, "?[%d]", mode);
  return PbxText::Stored(text);
}

void CCompanyRecords::CompleteDefaultModes(std::uint8_t number) {
  if (CCompany* company = FindToLoad(number)) ListDefaultModes(company->modes);
}

bool CCompanyRecords::SetCompanyName(std::uint8_t number, const PbxText& name) {
  if (WriteCompanyName(number, name)) return true;
  // Stopped: the company keeps its modes 0 and 1 in memory, as when it is
  // read from the items stored.
  CompleteDefaultModes(number);
  return false;
}

store::Creation CCompanyRecords::CreateCompany(std::uint8_t number, const PbxText& name) {
  // A company is listed while an item of it is stored; the check and the
  // first write follow each other with no wait between them.
  if (FindByKey(number)) return store::Creation::KeyTaken;
  if (!SetCompanyName(number, name)) return store::Creation::Stopped;
  // The PBX gave the number to another user's company while the new one's
  // settings were written: they stopped there, and what they wrote stays
  // with that company.
  const CCompany* made = FindByKey(number);
  if (made && made->name == name.Cut(CCompany::kNameLength)) return store::Creation::Created;
  // The company as a read of its stored items gives it, with its modes 0 and 1.
  CompleteDefaultModes(number);
  platform::ShowPrompt(LoadLangString(kCompanyTakenMeanwhileId), kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
  return store::Creation::KeyTaken;
}

bool CCompanyRecords::WriteCompanyName(std::uint8_t number, const PbxText& name) {
  const PbxText cut = name.Cut(CCompany::kNameLength);
  // The record takes the name from the stored item.
  if (FindByKey(number)) return SetTextParam(TOKEN_COMPANY_NAME, number, cut);
  // A new company: the record with its number only comes first, so that
  // items the PBX sends for it during the writes land in it.
  records_.FindOrAdd(number);
  if (!SetTextParam(TOKEN_COMPANY_NAME, number, cut)) {
    // Refused: the record goes again, unless the PBX itself holds items of it.
    if (!HoldsItemsOf(number)) records_.RemoveRecord(number);
    return false;
  }
  // The settings go on while the name is still the one written.
  const std::optional<std::string> written = store::StoredValue(TOKEN_COMPANY_NAME, number);
  const auto going = [number, written] { return store::StoredValue(TOKEN_COMPANY_NAME, number) == written; };
  return FindByKey(number) && InitCompanyDefaults(number, going) && WriteDefaultModes(number, going);
}

bool CCompanyRecords::HoldsItemsOf(std::uint8_t number) {
  const auto modes = ModeItemId(number), own = CompanyItemId(number);
  return HasItemsOfId(number, 0x7000, 0xFF00) || HasItemsOfId(modes, TOKEN_MODE_NAME, 0xFFF0) ||
         HasItemsOfId(modes, TOKEN_MODE_SWITCHING, 0xFFF0) || HasItemsOfId(modes, TOKEN_USER_ANNOUNCEMENT, 0xFFFF) ||
         HasItemsOfId(own, 0x2A00, 0xFF00);
}

bool CCompanyRecords::InitCompanyDefaults(std::uint8_t number, const std::function<bool()>& going) {
  if (!OperatorGroupExists()) return true;
  // Each slot takes the operator group from its item once written.
  for (int mode = 0; mode < kMaxWorkingModes; ++mode) {
    if (!going()) return true;
    if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(number),
                        kOperatorGroupKey))
      return false;
  }
  return !going() || SetNumberParam(TOKEN_COMPANY_SUPERVISOR, CompanyItemId(number), kOperatorGroupKey);
}

store::Creation CCompanyRecords::CreateMode(std::uint8_t number, int mode, const PbxText& name) {
  CCompany* company = FindToLoad(number);
  if (!company || mode < 0 || mode >= kMaxWorkingModes) return store::Creation::Stopped;
  const auto token = static_cast<std::uint16_t>(TOKEN_MODE_NAME | mode);
  if (FindWorkingMode(company->modes, mode) || DataMem().Lookup(token, ModeItemId(number)))
    return store::Creation::KeyTaken;
  // Creation in progress: the mode with its number only, which no item
  // holds yet. The company record stays put across the wait while it exists.
  company->modes.push_back(InitWorkingMode(static_cast<std::uint16_t>(mode), {}));
  const store::Creation created = store::CreateTextParam(token, ModeItemId(number), name.Cut(CWorkingMode::kNameLength));
  if (created == store::Creation::Created) return created;
  // Refused: the mode goes again, unless the PBX itself holds its name (the
  // item that lists a mode when the configuration is read).
  if (!DataMem().Lookup(token, ModeItemId(number))) RemoveMode(number, mode);
  return created;
}

bool CCompanyRecords::WriteDefaultModes(std::uint8_t number, const std::function<bool()>& going) {
  for (int mode : {0, 1}) {
    const CCompany* company = FindByKey(number);
    if (!company) return false;
    // A mode the company holds already is the PBX's: kept as it is.
    if (FindWorkingMode(company->modes, mode) || !going()) continue;
    if (CreateMode(number, mode, DefaultModeName(mode)) == store::Creation::Stopped) return false;
    if (going() && !InitModeOperator(mode, number)) return false;
  }
  return true;
}

bool CCompanyRecords::RemoveMode(std::uint8_t number, int mode) {
  CCompany* company = FindToLoad(number);
  return company && std::erase_if(company->modes, [mode](const CWorkingMode& m) { return m.id == mode; }) > 0;
}

void CCompanyRecords::StoreFirstCompany() {
  records_.Clear();
  // Company 0 exists with no item: made here, with its modes 0 and 1.
  ListDefaultModes(records_.FindOrAdd(0).modes);
}

bool CCompanyRecords::WriteFirstCompany() {
  records_.Clear();
  const PbxText name = PbxText::FromProgramText(platform::LoadText(kCompany0TextId)).Cut(CCompany::kNameLength);
  // The record is listed with its number only before its first write: what
  // the PBX announces for company 0 meanwhile lands in it.
  records_.FindOrAdd(0);
  if (SetTextParam(TOKEN_COMPANY_NAME, 0, name) && FindByKey(0) && InitCompanyDefaults(0) &&
      WriteDefaultModes(0))
    return true;
  CompleteDefaultModes(0);  // stopped: modes 0 and 1 in memory, as a read gives them
  return false;
}

bool CCompanyRecords::ClearSupervisorRefs(std::uint8_t number, std::uint16_t key) {
  // Each item is deleted; its forget clears the field (an item the PBX
  // announced again meanwhile stays, and shows). The company is found again
  // by its number after each wait.
  const CCompany* company = FindByKey(number);
  if (company && company->supervisor == key) {
    if (!DeleteParam(TOKEN_COMPANY_SUPERVISOR, CompanyItemId(number))) return false;
  }
  // Every mode slot: an operator item of a mode the list lacks must not keep
  // naming a record that no longer exists.
  for (int mode = 0; mode < kMaxWorkingModes; ++mode) {
    const auto slot = static_cast<std::size_t>(mode);
    company = FindByKey(number);
    if (!company || company->operators[slot] != key) continue;
    if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | mode), CompanyItemId(number))) return false;
  }
  return true;
}

bool CCompanyRecords::DeleteReferencesTo(std::uint16_t key) {
  if (key == 0) return true;
  for (const CCompany& company : ByKey())
    if (!ClearSupervisorRefs(company.number, key)) return false;
  return true;
}

bool CCompanyRecords::InitModeOperator(int mode, std::uint8_t company) {
  const CCompany* owner = FindByKey(company);
  if (!owner) owner = CompanyAt(0);
  return ::InitModeOperator(owner ? owner->operators[1] : 0, mode, company);
}
