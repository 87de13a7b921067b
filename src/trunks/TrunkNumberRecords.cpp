#include "trunks/TrunkNumberRecords.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "extensions/ExtensionRecords.h"
#include "groups/CompanyRecords.h"
#include "system/PortLabel.h"
#include "store/RecordText.h"
#include "trunks/TrunkKeyLists.h"

namespace {

constexpr std::uint16_t kTrunkNumberBase = 0x0200;
constexpr unsigned kMaxNumber = 255;

bool IsExtensionKey(std::uint16_t key) { return (key & 0x8000) != 0; }
bool IsGroupKey(std::uint16_t key) { return (key & 0xE000) == 0x2000; }
bool IsTrunkLineKey(std::uint16_t key) { return (key & 0xC000) == 0x4000; }
bool IsDdiTableKey(std::uint16_t key) { return (key & 0xFF00) == 0x0E00; }

std::uint16_t ModeToken(std::uint16_t base, int mode) { return static_cast<std::uint16_t>(base | (mode & 0x0F)); }

}  // namespace

void CTrunkNumberRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                    std::uint16_t length) {
  CTrunkNumber& tn = FindOrAdd(id);
  const std::uint8_t company = tn.company;
  tn.SetFieldFromText(token, value, length);
  if (tn.company != company) ForgetStoppedSettle(SettledRecord::TrunkNumber, id);
}

void CTrunkNumberRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_TKN_COMPANY) ForgetStoppedSettle(SettledRecord::TrunkNumber, id);
  if (CTrunkNumber* tn = records_.FindToLoad(id)) tn->ForgetField(token);
}

void CTrunkNumberRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(records_)) {
    const CTrunkNumber& tn = *FindByKey(key);
    recordtext::Line line(out, "trunk-number", key);
    line.Text("number", tn.number)
        .Text("name", tn.name.Bytes())
        .Text("description", tn.description.Bytes())
        .Numbers("lines", tn.lines)
        .Num("options", tn.options)
        .Num("ip", tn.ipNumber)
        .Num("proxy", tn.proxyAddress)
        .Text("proxy-host", tn.proxyHost.Bytes())
        .Num("proxy-port", tn.proxyPort)
        .Num("register", tn.registerAddress)
        .Text("register-host", tn.registerHost.Bytes())
        .Num("register-port", tn.registerPort)
        .Text("domain", tn.domain.Bytes())
        .Text("user", tn.userName.Bytes())
        .Text("password", tn.password.Bytes())
        .Num("duration", tn.duration)
        .Num("register-link", tn.registerLink)
        .Num("suffix", tn.suffixDigits)
        .Num("company", tn.company)
        .Numbers("greetings", tn.greetings);
    std::vector<int> timeouts;
    for (const CTimeoutEntry& t : tn.timeoutEntry) timeouts.push_back(t.set ? t.value : -1);
    line.Numbers("timeouts", timeouts);
    for (std::size_t c = 0; c < tn.dest.size(); ++c) line.Numbers("dest" + std::to_string(c), tn.dest[c]);
  }
}

void CTrunkNumberRecords::Clear() { records_.Clear(); }

CTrunkNumber& CTrunkNumberRecords::FindOrAdd(std::uint16_t key) { return records_.FindOrAdd(key); }

bool CTrunkNumberRecords::AddKeyOnly(std::uint16_t key) { return records_.Add(std::make_unique<CTrunkNumber>(key)); }

void CTrunkNumberRecords::MarkIpInCreation(std::uint16_t key) {
  if (CTrunkNumber* tn = records_.FindToLoad(key)) tn->ipNumber = 1;
}

void CTrunkNumberRecords::EndIpCreation(std::uint16_t key) {
  CTrunkNumber* tn = records_.FindToLoad(key);
  if (!tn) return;
  const bool proxy = DataMem().Lookup(TOKEN_TKN_PROXY_ADDRESS, key) || DataMem().Lookup(TOKEN_TKN_PROXY_HOST, key);
  tn->ipNumber = proxy ? 1 : 0;
}

std::optional<std::string> CTrunkNumberRecords::Label(std::uint16_t key) const {
  const CTrunkNumber* tn = FindByKey(key);
  if (!tn) return std::nullopt;
  return tn->FormatName().Bytes();
}

std::optional<std::string> CTrunkNumberRecords::NumberText(std::uint16_t key) const {
  const CTrunkNumber* tn = FindByKey(key);
  if (!tn) return std::nullopt;
  return tn->number;
}

std::uint16_t CTrunkNumberRecords::FreeKey() const {
  std::vector<unsigned> used;
  for (const auto& tn : Records()) used.push_back(tn->Number() & 0xFF);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  unsigned next = 0;
  for (unsigned n : used) {
    if (n != next) break;
    if (next == kMaxNumber) break;  // every number taken: the limit, which the dialogs refuse
    ++next;
  }
  return static_cast<std::uint16_t>(kTrunkNumberBase | next);
}

void CTrunkNumberRecords::ListNumbersExcept(std::vector<std::uint16_t>& keys, std::vector<std::string>& texts,
                                            int except) const {
  keys.clear();
  texts.clear();
  for (const auto& tn : Records()) {
    if (except >= 0 && tn->key == static_cast<std::uint16_t>(except)) continue;
    keys.push_back(tn->key);
    texts.push_back(tn->number);
  }
}

bool CTrunkNumberRecords::Add(std::uint16_t key, const PbxText& number, const PbxText& name,
                              const PbxText& description) {
  return Create(key, number, name, description) == store::Creation::Created;
}

store::Creation CTrunkNumberRecords::Create(std::uint16_t key, const PbxText& number, const PbxText& name,
                                            const PbxText& description) {
  store::CreationWrites writes;
  return Create(writes, key, number, name, description);
}

store::Creation CTrunkNumberRecords::Create(store::CreationWrites& writes, std::uint16_t key, const PbxText& number,
                                            const PbxText& name, const PbxText& description) {
  // A key is never created twice. The record with its key only is listed
  // before the first write, so that items the PBX sends for it meanwhile
  // land in it; each text reaches it when its item is applied.
  if (!AddKeyOnly(key)) return store::Creation::KeyTaken;
  if (writes.CreateText(TOKEN_TKN_LINES, key, PbxText()) == store::Creation::Created) {
    writes.Text(TOKEN_TKN_NUMBER, key, number.Cut(CTrunkNumber::kNumberMax));
    writes.Text(TOKEN_TKN_NAME, key, name.Cut(CTrunkNumber::kNameMax));
    writes.Text(TOKEN_TKN_DESCRIPTION, key, description.Cut(CTrunkNumber::kDescriptionMax));
    // The defaults too go on only while the key is the creation's.
    if (FindByKey(key))
      (void)WriteDefaults(key, [&writes](std::uint16_t token, std::uint16_t id, std::uint32_t value) {
        writes.Number(token, id, value);
        return true;
      });
  }
  const store::Creation created = writes.Result();
  if (created != store::Creation::Created) {
    // Refused or taken back: the record goes again, unless the PBX holds
    // items of it.
    if (!HasItemsOfId(key, 0x2100, 0xFF00)) records_.RemoveRecord(key);
    return created;
  }
  return FindByKey(key) ? store::Creation::Created : store::Creation::Stopped;
}

bool CTrunkNumberRecords::EndCreation(store::CreationWrites& writes, std::uint16_t key, bool withdraw) {
  const bool withdrawn = !withdraw || writes.Withdraw();
  if (!HasItemsOfId(key, 0x2100, 0xFF00)) records_.RemoveRecord(key);
  return withdrawn;
}

bool CTrunkNumberRecords::DeleteRecord(std::uint16_t key) {
  // The items first, and what the PBX announced of the number meanwhile; the
  // record is forgotten only once none is left.
  if (!DeleteParamsOfIds(&key, 1, 0x2100, 0xFF00)) {
    // Stopped: the number, still listed, keeps only what is stored of it.
    if (CTrunkNumber* tn = records_.FindToLoad(key)) {
      *tn = CTrunkNumber(key);
      DataMem().ForEach([&](const CDataMemRec& rec) {
        if (rec.Id() == key && (rec.Token() & 0xFF00) == 0x2100)
          tn->SetFieldFromText(rec.Token(), rec.Value(), rec.ValueLength());
      });
    }
    return false;
  }
  records_.RemoveRecord(key);
  return true;
}

bool CTrunkNumberRecords::ClearDestination(std::uint16_t key) {
  // The types 0..6, then the ND destination; each slot is read again after
  // every wait (the number stays put while it exists).
  for (const CTrunkNumber& tn : std::as_const(records_).ByKey()) {
    for (int m : ModesOf(tn)) {
      const auto mode = static_cast<std::size_t>(m);
      for (int t = 0; t < kTrunkDestTypes; ++t)
        if (tn.dest[static_cast<std::size_t>(t)][mode] == key &&
            !DeleteParam(ModeToken(TrunkTypeBaseToken(t), m), tn.key))
          return false;
      if (tn.dest[TDC_ND][mode] == key && !DeleteParam(ModeToken(TOKEN_TKN_ND, m), tn.key)) return false;
    }
  }
  return true;
}

bool CTrunkNumberRecords::ClearDdiTable(std::uint16_t tableKey) {
  for (const CTrunkNumber& tn : std::as_const(records_).ByKey()) {
    for (int m : ModesOf(tn)) {
      if (tn.dest[TDC_DDI_POA][static_cast<std::size_t>(m)] != tableKey) continue;
      // The forget gives the slot what the items left make of it (the POA
      // extension of the mode, when one is stored).
      if (!DeleteParam(ModeToken(TOKEN_TKN_DDI, m), tn.key)) return false;
    }
  }
  return true;
}

bool CTrunkNumberRecords::AddLineToNumber(std::uint16_t numberKey, std::uint16_t lineKey) {
  const CTrunkNumber* tn = FindByKey(numberKey);
  if (!tn) return false;
  // The list is written first; the record takes it from the stored item.
  std::vector<std::uint16_t> lines = tn->lines;
  if (std::find(lines.begin(), lines.end(), lineKey) == lines.end()) lines.push_back(lineKey);
  return SetTextParam(TOKEN_TKN_LINES, numberKey, PbxText::Stored(KeyListText(lines)));
}

bool CTrunkNumberRecords::DeleteLineFromLists(std::uint16_t lineKey) {
  for (const CTrunkNumber& tn : std::as_const(records_).ByKey()) {
    if (std::find(tn.lines.begin(), tn.lines.end(), lineKey) == tn.lines.end()) continue;
    std::vector<std::uint16_t> lines = tn.lines;
    std::erase(lines, lineKey);
    if (!SetTextParam(TOKEN_TKN_LINES, tn.key, PbxText::Stored(KeyListText(lines)))) return false;
  }
  return true;
}

bool CTrunkNumberRecords::DeleteReferencesTo(std::uint16_t key) {
  if (IsExtensionKey(key) || IsGroupKey(key)) return ClearDestination(key);
  if (IsTrunkLineKey(key)) return DeleteLineFromLists(key);
  if (IsDdiTableKey(key)) return ClearDdiTable(key);
  return true;
}

namespace {

// A number's items of one mode, in the order its mode's erase deletes them.
// The maximum duration is among them: a mode created later under the number
// must not take the old timer.
constexpr std::uint16_t kModeItemBases[] = {TOKEN_TKN_POA,       TOKEN_TKN_DESTINATION, TOKEN_TKN_ND,
                                            TOKEN_TKN_FAX_MODEM, TOKEN_TKN_FAX_G4,      TOKEN_TKN_DATA_64K,
                                            TOKEN_TKN_DDI,       TOKEN_TKN_MISSED,      TOKEN_TKN_BUSY,
                                            TOKEN_TKN_GREETINGS, TOKEN_TKN_TIMEOUT_ENTRY, TOKEN_TKN_MAX_DURATION};

}  // namespace

bool CTrunkNumberRecords::HoldsModeItems(std::uint16_t key, int mode) {
  if (mode < 0 || mode >= kTrunkModes) return false;
  return std::any_of(std::begin(kModeItemBases), std::end(kModeItemBases),
                     [&](std::uint16_t base) { return DataMem().Lookup(ModeToken(base, mode), key) != nullptr; });
}

bool CTrunkNumberRecords::DeleteModeItems(std::uint16_t key, int mode, bool storedOnly) {
  if (mode < 0 || mode >= kTrunkModes) return true;
  // The forget of each item puts its field to 0.
  for (std::uint16_t base : kModeItemBases) {
    const std::uint16_t token = ModeToken(base, mode);
    if (storedOnly && !DataMem().Lookup(token, key)) continue;
    if (!DeleteParam(token, key)) return false;
  }
  return true;
}

bool CTrunkNumberRecords::DeleteWorkingModeReferences(std::uint8_t company, int mode) {
  if (mode < 0 || mode >= kTrunkModes) return true;
  for (const CTrunkNumber& tn : std::as_const(records_).ByKey())
    if (tn.company == company && !DeleteModeItems(tn.key, mode, false)) return false;
  return true;
}

bool CTrunkNumberRecords::DeleteCompanyReferences(std::uint8_t company) {
  for (const CTrunkNumber& tn : std::as_const(records_).ByKey())
    if (!MoveToFirstCompany(tn.key, company)) return false;
  return true;
}

bool CTrunkNumberRecords::MoveToFirstCompany(std::uint16_t key, std::uint8_t from) {
  if (from == 0) return true;
  const CTrunkNumber* tn = FindByKey(key);
  return !tn || tn->company != from || SetNumberParam(TOKEN_TKN_COMPANY, key, 0);
}

std::vector<int> CTrunkNumberRecords::ModesOf(const CTrunkNumber& tn) const {
  if (companies_ && companies_->FindByKey(tn.company)) return companies_->ModeNumbers(tn.company);
  std::vector<int> every(kTrunkModes);
  for (int m = 0; m < kTrunkModes; ++m) every[static_cast<std::size_t>(m)] = m;
  return every;
}

bool CTrunkNumberRecords::WriteDefaults(std::uint16_t key, const CTrunkNumber::NumberWriter& write) const {
  const std::vector<int> modes = companies_ ? companies_->ModeNumbers(0) : std::vector<int>();
  // The data calls go to the first extension on the HDLC port, when there is one.
  return CTrunkNumber::WriteDefaults(key, modes, HdlcDataDestination().value_or(0), write);
}

std::optional<std::uint16_t> CTrunkNumberRecords::HdlcDataDestination() const {
  if (!extensions_) return std::nullopt;
  // The extension on the HDLC port whose number comes first, as ListOnPort
  // orders them.
  const CExtension* first = nullptr;
  for (const auto& ext : extensions_->Records())
    if (IsSamePort(ext->port.GetCard(), ext->port.GetPort(), 0xFE, 0xFE) &&
        (!first || NumberSortsBefore(ext->number, first->number)))
      first = ext;
  if (!first) return std::nullopt;
  return first->key;
}
