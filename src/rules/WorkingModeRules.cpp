// What a company's working modes change in other tables: a new mode's
// settings in the company's extensions, the erase of a mode or of a company
// and its cascade over every table.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "extensions/Extension.h"
#include "ddi_lcr/IntercallRecords.h"
#include "groups/CompanyRecords.h"
#include "rules/WorkingModeRules.h"

#include <functional>
#include "image/ConfigImage.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/TrunkNumber.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/TimeFormat.h"
#include "extensions/ExtensionTokens.h"
#include "platform/Prompts.h"
#include "store/ConfigState.h"
#include "ui_helpers/LangTexts.h"

namespace {

// The operator a new mode of the company starts with: the company's operator
// of mode 1 (the first company's when there is no such company).
std::uint16_t ReferenceOperator(std::uint8_t company) {
  const CCompanyRecords& companies = TheConfigImage().companies;
  const CCompany* owner = companies.FindByKey(company);
  if (!owner && companies.Count() > 0) owner = companies.Records().front();
  return owner ? owner->operators[1] : 0;
}

// How a settle gives a mode of the company its initial settings: always
// (the record enters the company), or, when it finishes a stopped settle,
// only to a mode in which the record holds no setting at all (what it holds,
// the user's own values among it, is never written over).
enum class Settle { Afresh, Finish };

constexpr std::uint16_t kExtensionModeTokens[] = {TOKEN_EXT_TRUNK_BARRING, TOKEN_EXT_EXTENSION_BARRING,
                                                  TOKEN_EXT_LOCKED_BARRING, TOKEN_EXT_ROUTES};

bool ExtensionHoldsModeItems(std::uint16_t key, int mode) {
  return std::any_of(std::begin(kExtensionModeTokens), std::end(kExtensionModeTokens), [&](std::uint16_t base) {
    return DataMem().Lookup(static_cast<std::uint16_t>(base | mode), key) != nullptr;
  });
}

bool ExtensionIn(std::uint16_t key, std::uint8_t company) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
  return ext && ext->company == company;
}

bool TrunkNumberIn(std::uint16_t key, std::uint8_t company) {
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(key);
  return tn && tn->company == company;
}

// A new mode of the extension's company: route mask 1 and phone-locked
// barring table 1, written while the extension is still in company `holder`
// (looked at again after the first write's wait); the extension takes them
// from their items.
bool InitExtensionMode(std::uint16_t key, int mode, std::uint8_t holder, Settle how = Settle::Afresh,
                       const std::function<bool()>& going = [] { return true; }) {
  if (how == Settle::Finish && ExtensionHoldsModeItems(key, mode)) return true;
  if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_ROUTES | mode), key, 1)) return false;
  if (!ExtensionIn(key, holder) || !going()) return true;
  return SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_LOCKED_BARRING | mode), key, 1);
}

// A new mode of the trunk number's company: the reference operator as its
// destination and, when an extension sits on the HDLC port, that extension
// as its data destination, while the number is still in company `holder`.
bool InitTrunkNumberMode(std::uint16_t key, int mode, std::uint16_t reference, std::optional<std::uint16_t> dataKey,
                         std::uint8_t holder, Settle how = Settle::Afresh,
                         const std::function<bool()>& going = [] { return true; }) {
  if (how == Settle::Finish && CTrunkNumberRecords::HoldsModeItems(key, mode)) return true;
  if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DESTINATION | mode), key, reference)) return false;
  if (!dataKey || !TrunkNumberIn(key, holder) || !going()) return true;
  return SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DATA_64K | mode), key, *dataKey);
}

// Whether a settle clears what the record holds at the mode number: a mode
// `company` lacks, or one of the modes in `cleared` (those of a company being
// erased, which go with it).
bool Clears(int mode, const std::vector<int>& modes, const std::vector<int>& cleared) {
  const auto has = [mode](const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), mode) != list.end();
  };
  return !has(modes) || has(cleared);
}

// The extension, while it is in company `holder`, takes the modes of
// `company`: what it holds at the other mode numbers (and at those in
// `cleared`) goes, then each mode gets its initial settings. Looked for again
// after every wait: once the PBX has moved it elsewhere (or erased it), it is
// left to that.
bool SettleExtension(std::uint16_t key, std::uint8_t company, std::uint8_t holder, Settle how,
                     const std::vector<int>& cleared = {}) {
  CConfigImage& image = TheConfigImage();
  const std::vector<int> modes = image.companies.ModeNumbers(company);
  for (int mode = 0; mode < kWorkingModeSlots; ++mode) {
    if (!Clears(mode, modes, cleared)) continue;
    for (std::uint16_t base : kExtensionModeTokens) {
      const auto token = static_cast<std::uint16_t>(base | mode);
      if (!ExtensionIn(key, holder)) return true;
      if (!DataMem().Lookup(token, key)) continue;
      if (!DeleteParam(token, key)) return false;
    }
    // The masks follow their items (one the PBX announced again meanwhile
    // keeps its value). A service key switching to a mode the company lacks
    // would switch to whatever mode the company creates later under that
    // number.
    if (!ExtensionIn(key, holder)) return true;
    if (!ClearModeSwitchKeys(*image.extensions.FindByKey(key), mode)) return false;
  }
  for (int mode : modes) {
    if (!ExtensionIn(key, holder)) return true;
    if (!InitExtensionMode(key, mode, holder, how)) return false;
  }
  return true;
}

// The same for a trunk number.
bool SettleTrunkNumber(std::uint16_t key, std::uint8_t company, std::uint8_t holder, Settle how,
                       const std::vector<int>& cleared = {}) {
  CConfigImage& image = TheConfigImage();
  const std::vector<int> modes = image.companies.ModeNumbers(company);
  for (int mode = 0; mode < kTrunkModes; ++mode) {
    if (!Clears(mode, modes, cleared)) continue;
    if (!TrunkNumberIn(key, holder)) return true;
    if (!image.trunkNumbers.DeleteModeItems(key, mode, true)) return false;
  }
  const std::uint16_t reference = ReferenceOperator(company);
  const std::optional<std::uint16_t> dataKey = image.trunkNumbers.HdlcDataDestination();
  for (int mode : modes) {
    if (!TrunkNumberIn(key, holder)) return true;
    if (!InitTrunkNumberMode(key, mode, reference, dataKey, holder, how)) return false;
  }
  return true;
}

}  // namespace

namespace {

constexpr unsigned kCompanyEraseStoppedTextId = 66680;
constexpr std::uint16_t kNoIntercallChannel = 0xFFFF;  // an extension without a channel

// The company's extensions and trunk numbers, as they are now.
struct CompanyMembers {
  std::vector<std::uint16_t> extensions, trunkNumbers;
  bool Empty() const { return extensions.empty() && trunkNumbers.empty(); }
};

CompanyMembers MembersOf(std::uint8_t number) {
  CompanyMembers members;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (ext->company == number) members.extensions.push_back(ext->key);
  for (const auto& tn : TheConfigImage().trunkNumbers.Records())
    if (tn->company == number) members.trunkNumbers.push_back(tn->key);
  return members;
}

// Each extension and trunk number of the company loses what it holds for
// the company's modes, which go with it, and takes the settings of company
// 0's modes, as records of a new mode do; then it moves to company 0. One the
// PBX moved elsewhere meanwhile is left where it is. A stop leaves at most one
// record settled in part, still in the company: tried again, the erase
// settles it anew.
bool MoveMembersToFirstCompany(std::uint8_t number) {
  CConfigImage& image = TheConfigImage();
  const CompanyMembers members = MembersOf(number);
  for (std::uint16_t key : members.extensions)
    if (!SettleExtensionInModesOf(key, 0, number) || !image.extensions.MoveToFirstCompany(key, number)) return false;
  for (std::uint16_t key : members.trunkNumbers)
    if (!SettleTrunkNumberInModesOf(key, 0, number) || !image.trunkNumbers.MoveToFirstCompany(key, number))
      return false;
  return true;
}

// The Intercall destinations of the company: those of the channels its
// extensions carry and no extension of another company does. They go, of
// every mode, before the extensions move: once in company 0 a channel would
// count as that company's.
bool DeleteCompanyIntercallDestinations(std::uint8_t number) {
  CConfigImage& image = TheConfigImage();
  std::vector<std::uint16_t> channels;
  for (const auto& ext : image.extensions.Records())
    if (ext->company == number && ext->intercallChannel != kNoIntercallChannel) channels.push_back(ext->intercallChannel);
  std::erase_if(channels, [&](std::uint16_t channel) {
    for (const auto& ext : image.extensions.Records())
      if (ext->company != number && ext->intercallChannel == channel) return true;
    return false;
  });
  std::sort(channels.begin(), channels.end());
  channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
  for (const std::uint16_t channel : channels)
    if (!image.intercall.DeleteDestinationsTo(IC_FIELD_CHANNEL, channel)) return false;
  return true;
}

// The company's own items: its supervisor, its modes 15..0 with what they
// cascade to, its day items and its name, then whatever the PBX announced of
// it meanwhile, so that nothing brings it back when the items are applied
// again.
bool DeleteCompanyOwnItems(CCompanyRecords& companies, std::uint8_t number) {
  if (companies.FindByKey(number)) {
    if (!DeleteParam(TOKEN_COMPANY_SUPERVISOR, CompanyItemId(number))) return false;
    for (int mode = kMaxWorkingModes - 1; mode >= 0; --mode) {
      if (!companies.FindByKey(number)) break;
      if (!DeleteWorkingMode(number, mode)) return false;
    }
    for (int slot = 0; slot < kDaySlots; ++slot)
      if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_MODE_SWITCHING | slot), ModeItemId(number))) return false;
  }
  if (!DeleteParam(TOKEN_COMPANY_NAME, number)) return false;
  const std::uint16_t modeId = ModeItemId(number), companyId = CompanyItemId(number);
  const std::uint16_t ids[] = {modeId, companyId, number};
  return DeleteItemsWhere(ids, [&](std::uint16_t token, std::uint16_t id) {
    if (id == modeId) return token >= TOKEN_MODE_NAME && token <= 0x27DF;  // modes, switching, announcement
    if (id == companyId) return (token & 0xFF00) == TOKEN_COMPANY_MODE_ITEM;
    return id == number && token == TOKEN_COMPANY_NAME;
  });
}

bool EraseCompanyItems(CCompanyRecords& companies, std::uint8_t number) {
  // The records leave the company before any of its items goes: a stop
  // anywhere leaves a company that its stored items still make, with the
  // records that name it. A record the PBX put back in the company
  // meanwhile is moved again (before the items go, when it came back during
  // the moves), until nothing names the company or holds an item of it
  // (bounded, as an erase's passes over the items are).
  for (int pass = 0; pass < kErasePasses; ++pass) {
    if (!DeleteCompanyIntercallDestinations(number) || !MoveMembersToFirstCompany(number)) return false;
    if (!MembersOf(number).Empty()) continue;
    if (!DeleteCompanyOwnItems(companies, number)) return false;
    if (MembersOf(number).Empty()) {
      companies.RemoveRecord(number);
      return true;
    }
  }
  platform::ShowPrompt(LoadLangString(kCompanyEraseStoppedTextId), kAppCaption,
                       platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}

}  // namespace

bool EraseCompany(CCompanyRecords& companies, std::uint8_t number) {
  if (EraseCompanyItems(companies, number)) return true;
  // Stopped: the company is what a read of its stored items gives, with its
  // modes 0 and 1 in memory; none once no item of it is left.
  if (CCompanyRecords::HoldsItemsOf(number))
    companies.CompleteDefaultModes(number);
  else
    companies.RemoveRecord(number);
  return false;
}

bool InitModeSettings(int mode, std::uint8_t company, bool withRecords, const std::function<bool()>& going) {
  if (mode < 0 || mode >= kMaxWorkingModes) return true;
  if (!going()) return true;
  if (!TheConfigImage().companies.InitModeOperator(mode, company)) return false;
  if (!withRecords) return true;
  // Each record is found again when the loop reaches it (the writes wait).
  for (const CExtension& ext : TheConfigImage().extensions.ByKey()) {
    if (!going()) return true;
    if (ext.company == company && !InitExtensionMode(ext.key, mode, company, Settle::Afresh, going)) return false;
  }
  const std::uint16_t reference = ReferenceOperator(company);
  const std::optional<std::uint16_t> dataKey = TheConfigImage().trunkNumbers.HdlcDataDestination();
  for (const CTrunkNumber& tn : TheConfigImage().trunkNumbers.ByKey()) {
    if (!going()) return true;
    if (tn.company == company && !InitTrunkNumberMode(tn.key, mode, reference, dataKey, company, Settle::Afresh, going))
      return false;
  }
  return true;
}

namespace {

// Whether the company lists the mode with a switching time on some day: a
// read of the day items would make the mode again.
bool ModeHasATime(std::uint8_t company, int mode) {
  const CCompany* owner = TheConfigImage().companies.FindByKey(company);
  const CWorkingMode* m = owner ? FindWorkingMode(owner->modes, mode) : nullptr;
  return m && std::any_of(m->day.begin(), m->day.end(), [](const ModeDaySlot& slot) { return slot.HasTime(); });
}

// The day slots written without the mode's field: every slot on which a mode
// has a time, or with `timedOnly` only those on which the mode itself has
// one. Day fields are positional (field k is mode k), so each mode keeps its
// field whatever gaps the numbering has. Each slot is written from the
// company as it is when the loop reaches it: a slot the PBX announced while
// an earlier one waited is neither written over with an older value nor left
// with a field of the erased mode.
bool WriteDaySlotsWithout(std::uint8_t company, int mode, bool timedOnly) {
  const CCompanyRecords& companies = TheConfigImage().companies;
  for (int display = 0; display < kDaySlots; ++display) {
    const int slot = DayToMaskBit(display);
    const auto day = static_cast<std::size_t>(slot);
    const CCompany* now = companies.FindByKey(company);
    if (!now) break;
    bool used = false;
    WorkingModeList remaining;
    for (const CWorkingMode& m : now->modes) {
      const ModeDaySlot& at = m.day[day];
      used |= timedOnly ? m.id == mode && at.HasTime() : at.set != 0;
      if (m.id != mode) remaining.push_back(m);
    }
    if (!used) continue;
    const auto token = static_cast<std::uint16_t>(TOKEN_MODE_SWITCHING | slot);
    const std::string value = FormatDaySlotValue(remaining, slot);
    const bool done = value.empty() ? DeleteParam(token, ModeItemId(company))
                                    : SetTextParam(token, ModeItemId(company), PbxText::Stored(value));
    // The mode, still listed until its name is deleted, keeps of this slot
    // what the written item gives it.
    if (!done) return false;
  }
  return true;
}

}  // namespace

bool DeleteWorkingMode(std::uint8_t company, int mode) {
  // Each item is deleted (or written); its forget (or apply) changes the
  // company, which is found again by its number after each wait. A value is
  // forgotten only when its item is gone: an item the PBX announced again
  // while its delete waited stays, and shows.
  CCompanyRecords& companies = TheConfigImage().companies;
  if (const CCompany* owner = companies.FindByKey(company)) {
    if (owner->userAnnouncement == mode + 1 && !DeleteParam(TOKEN_USER_ANNOUNCEMENT, ModeItemId(company)))
      return false;
    const auto operatorToken = static_cast<std::uint16_t>(TOKEN_COMPANY_OPERATOR | (mode & 0x0F));
    if (!DeleteParam(operatorToken, CompanyItemId(company))) return false;
  }

  const CCompany* owner = companies.FindByKey(company);
  if (owner && FindWorkingMode(owner->modes, mode) && !WriteDaySlotsWithout(company, mode, false)) return false;

  const auto m = static_cast<std::uint16_t>(mode & 0x0F);
  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_MODE_ITEM | m), CompanyItemId(company))) return false;
  if (!TheConfigImage().DeleteWorkingModeReferences(company, mode)) return false;
  // Then the mode's own items (its name last of all by key order), looked
  // for again after the deletes: a name, operator or item the PBX announced
  // meanwhile goes too, so nothing brings the mode back. So does a day slot
  // written already that the PBX announced again with the mode's time: it is
  // written once more, as long as the erase's passes last.
  const std::uint16_t modeId = ModeItemId(company), companyId = CompanyItemId(company);
  const std::uint16_t ids[] = {modeId, companyId};
  const auto ofMode = [&](std::uint16_t token, std::uint16_t id) {
    if (id == modeId) return token == (TOKEN_MODE_NAME | m);
    return id == companyId && (token == (TOKEN_COMPANY_MODE_ITEM | m) || token == (TOKEN_COMPANY_OPERATOR | m));
  };
  bool gone = DeleteItemsWhere(ids, ofMode);
  for (int pass = 0; gone && ModeHasATime(company, mode); ++pass) {
    if (pass == kErasePasses) {
      ShowEraseStopped(TOKEN_MODE_SWITCHING, modeId);
      gone = false;
      break;
    }
    gone = WriteDaySlotsWithout(company, mode, true) && DeleteItemsWhere(ids, ofMode);
  }
  // Forgotten by number once its name is gone and no day gives it a time,
  // with no wait in between; a stopped erase whose name or time is still
  // stored keeps the mode listed.
  if (!DataMem().Lookup(static_cast<std::uint16_t>(TOKEN_MODE_NAME | m), modeId) && !ModeHasATime(company, mode))
    companies.RemoveMode(company, mode);
  return gone;
}

namespace {

constexpr SettledRecord kSettledExtension = SettledRecord::Extension;
constexpr SettledRecord kSettledTrunkNumber = SettledRecord::TrunkNumber;

// A settle of the record in `company` ran: a stop is kept in mind, a
// completed one forgets any earlier stop.
bool NoteSettle(SettledRecord kind, std::uint16_t key, std::uint8_t company, bool done) {
  auto& stopped = TheConfigState().StoppedSettles;
  if (done)
    stopped.erase(SettledKey(kind, key));
  else
    stopped[SettledKey(kind, key)] = company;
  return done;
}

// Whether a stop is kept for the record and it is still in that company; a
// record erased or moved elsewhere meanwhile loses the stop.
bool SettleStopped(SettledRecord kind, std::uint16_t key, const std::optional<std::uint8_t>& company) {
  auto& stopped = TheConfigState().StoppedSettles;
  const auto at = stopped.find(SettledKey(kind, key));
  if (at == stopped.end()) return false;
  if (company && *company == at->second) return true;
  stopped.erase(at);
  return false;
}

// The record settled in the modes of the company it is in, the run noted
// as stopped or complete.
bool SettleExtensionInItsCompany(std::uint16_t extensionKey, Settle how) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(extensionKey);
  if (!ext) return true;
  const std::uint8_t company = ext->company;
  return NoteSettle(kSettledExtension, extensionKey, company, SettleExtension(extensionKey, company, company, how));
}

bool SettleTrunkNumberInItsCompany(std::uint16_t numberKey, Settle how) {
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(numberKey);
  if (!tn) return true;
  const std::uint8_t company = tn->company;
  return NoteSettle(kSettledTrunkNumber, numberKey, company, SettleTrunkNumber(numberKey, company, company, how));
}

constexpr unsigned kSettleFinishedTextId = 66825;

void TellSettleFinished() {
  platform::ShowPrompt(LoadLangString(kSettleFinishedTextId), kAppCaption,
                       platform::MB_OK | platform::MB_ICONINFORMATION);
}

}  // namespace

bool FinishStoppedExtensionSettle(std::uint16_t extensionKey) {
  if (!ExtensionSettleStopped(extensionKey)) return true;
  if (!FinishExtensionSettle(extensionKey)) return false;
  TellSettleFinished();
  return true;
}

bool FinishStoppedTrunkNumberSettle(std::uint16_t numberKey) {
  if (!TrunkNumberSettleStopped(numberKey)) return true;
  if (!FinishTrunkNumberSettle(numberKey)) return false;
  TellSettleFinished();
  return true;
}

bool SettleExtensionInCompany(std::uint16_t extensionKey) {
  return SettleExtensionInItsCompany(extensionKey, Settle::Afresh);
}

bool ExtensionSettleStopped(std::uint16_t extensionKey) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(extensionKey);
  return SettleStopped(kSettledExtension, extensionKey,
                       ext ? std::optional<std::uint8_t>(ext->company) : std::nullopt);
}

bool FinishExtensionSettle(std::uint16_t extensionKey) {
  return SettleExtensionInItsCompany(extensionKey, Settle::Finish);
}

bool SettleExtensionInModesOf(std::uint16_t extensionKey, std::uint8_t company, std::uint8_t holder) {
  return SettleExtension(extensionKey, company, holder, Settle::Afresh,
                         TheConfigImage().companies.ModeNumbers(holder));
}

bool SettleTrunkNumberInCompany(std::uint16_t numberKey) {
  return SettleTrunkNumberInItsCompany(numberKey, Settle::Afresh);
}

bool TrunkNumberSettleStopped(std::uint16_t numberKey) {
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(numberKey);
  return SettleStopped(kSettledTrunkNumber, numberKey, tn ? std::optional<std::uint8_t>(tn->company) : std::nullopt);
}

bool FinishTrunkNumberSettle(std::uint16_t numberKey) {
  return SettleTrunkNumberInItsCompany(numberKey, Settle::Finish);
}

bool SettleTrunkNumberInModesOf(std::uint16_t numberKey, std::uint8_t company, std::uint8_t holder) {
  return SettleTrunkNumber(numberKey, company, holder, Settle::Afresh, TheConfigImage().companies.ModeNumbers(holder));
}
