// What a company's working modes change in other tables: a new mode's
// settings in the company's extensions, the erase of a mode or of a company
// and its cascade over every table.
#include <algorithm>
#include <vector>

#include "extensions/Extension.h"
#include "groups/CompanyRecords.h"
#include "rules/WorkingModeRules.h"
#include "image/ConfigImage.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/TrunkNumber.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/TimeFormat.h"
#include "extensions/ExtensionTokens.h"

namespace {

// The operator a new mode of the company starts with: the company's operator
// of mode 1 (the first company's when there is no such company).
std::uint16_t ReferenceOperator(std::uint8_t company) {
  const CCompanyRecords& companies = TheConfigImage().companies;
  const CCompany* owner = companies.FindByKey(company);
  if (!owner && companies.Count() > 0) owner = companies.Records().front();
  return owner ? owner->operators[1] : 0;
}

// A new mode of the extension's company: route mask 1 and phone-locked
// barring table 1, written; the extension takes them from their items.
bool InitExtensionMode(std::uint16_t key, int mode) {
  if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_ROUTES | mode), key, 1)) return false;
  return SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_LOCKED_BARRING | mode), key, 1);
}

// A new mode of the trunk number's company: the reference operator as its
// destination and, when an extension sits on the HDLC port, that extension
// as its data destination.
bool InitTrunkNumberMode(std::uint16_t key, int mode, std::uint16_t reference, std::optional<std::uint16_t> dataKey) {
  if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DESTINATION | mode), key, reference)) return false;
  return !dataKey || SetNumberParam(static_cast<std::uint16_t>(TOKEN_TKN_DATA_64K | mode), key, *dataKey);
}

}  // namespace

namespace {

bool EraseCompanyItems(CCompanyRecords& companies, std::uint8_t number) {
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
  // Its extensions and trunk numbers take the settings of company 0's modes,
  // as records of a new mode do, then move to company 0: an erase stopped on
  // the way leaves them in the company, and tried again settles and moves
  // them then.
  std::vector<std::uint16_t> extensions, trunkNumbers;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (ext->company == number) extensions.push_back(ext->key);
  for (const auto& tn : TheConfigImage().trunkNumbers.Records())
    if (tn->company == number) trunkNumbers.push_back(tn->key);
  for (std::uint16_t key : extensions)
    if (!SettleExtensionInModesOf(key, 0)) return false;
  for (std::uint16_t key : trunkNumbers)
    if (!SettleTrunkNumberInModesOf(key, 0)) return false;
  if (!TheConfigImage().DeleteCompanyReferences(number)) return false;
  // Nothing of the company may stay (its name, its modes' and its own
  // items), or it comes back when the items are applied again: what the PBX
  // announced of it meanwhile goes too, before the record is forgotten.
  const std::uint16_t modeId = ModeItemId(number), companyId = CompanyItemId(number);
  const std::uint16_t ids[] = {modeId, companyId, number};
  const bool empty = DeleteItemsWhere(ids, [&](std::uint16_t token, std::uint16_t id) {
    if (id == modeId) return token >= TOKEN_MODE_NAME && token <= 0x27DF;  // modes, switching, announcement
    if (id == companyId) return (token & 0xFF00) == TOKEN_COMPANY_MODE_ITEM;
    return id == number && token == TOKEN_COMPANY_NAME;
  });
  if (!empty) return false;
  companies.RemoveRecord(number);
  return true;
}

}  // namespace

bool EraseCompany(CCompanyRecords& companies, std::uint8_t number) {
  if (EraseCompanyItems(companies, number)) return true;
  // Stopped: the company keeps its modes 0 and 1 in memory, as a read of
  // what is left of it gives them.
  companies.CompleteDefaultModes(number);
  return false;
}

bool InitModeSettings(int mode, std::uint8_t company, bool withRecords) {
  if (mode < 0 || mode >= kMaxWorkingModes) return true;
  if (!TheConfigImage().companies.InitModeOperator(mode, company)) return false;
  if (!withRecords) return true;
  // Each record is found again when the loop reaches it (the writes wait).
  for (const CExtension& ext : TheConfigImage().extensions.ByKey())
    if (ext.company == company && !InitExtensionMode(ext.key, mode)) return false;
  const std::uint16_t reference = ReferenceOperator(company);
  const std::optional<std::uint16_t> dataKey = TheConfigImage().trunkNumbers.HdlcDataDestination();
  for (const CTrunkNumber& tn : TheConfigImage().trunkNumbers.ByKey())
    if (tn.company == company && !InitTrunkNumberMode(tn.key, mode, reference, dataKey)) return false;
  return true;
}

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
  if (owner && FindWorkingMode(owner->modes, mode)) {
    // Day fields are positional (field k is mode k), so each mode keeps its
    // field whatever gaps the numbering has. Each slot is written from the
    // company as it is when the loop reaches it: a slot the PBX announced
    // while an earlier one waited is neither written over with an older
    // value nor left with a field of the erased mode.
    for (int display = 0; display < kDaySlots; ++display) {
      const int slot = DayToMaskBit(display);
      const CCompany* now = companies.FindByKey(company);
      if (!now) break;
      bool used = false;
      WorkingModeList remaining;
      for (const CWorkingMode& m : now->modes) {
        used |= m.day[static_cast<std::size_t>(slot)].set != 0;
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
  }

  const auto m = static_cast<std::uint16_t>(mode & 0x0F);
  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_COMPANY_MODE_ITEM | m), CompanyItemId(company))) return false;
  if (!TheConfigImage().DeleteWorkingModeReferences(company, mode)) return false;
  // Then the mode's own items (its name last of all by key order), looked
  // for again after the deletes: a name, operator or item the PBX announced
  // meanwhile goes too, so nothing brings the mode back.
  const std::uint16_t modeId = ModeItemId(company), companyId = CompanyItemId(company);
  const std::uint16_t ids[] = {modeId, companyId};
  const bool gone = DeleteItemsWhere(ids, [&](std::uint16_t token, std::uint16_t id) {
    if (id == modeId) return token == (TOKEN_MODE_NAME | m);
    return id == companyId && (token == (TOKEN_COMPANY_MODE_ITEM | m) || token == (TOKEN_COMPANY_OPERATOR | m));
  });
  // Forgotten by number once its name is gone, with no wait in between; a
  // stopped erase whose name is still stored keeps the mode listed.
  if (!DataMem().Lookup(static_cast<std::uint16_t>(TOKEN_MODE_NAME | m), modeId)) companies.RemoveMode(company, mode);
  return gone;
}

bool SettleExtensionInCompany(std::uint16_t extensionKey) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(extensionKey);
  return !ext || SettleExtensionInModesOf(extensionKey, ext->company);
}

bool SettleExtensionInModesOf(std::uint16_t extensionKey, std::uint8_t company) {
  static constexpr std::uint16_t kMaskTokens[] = {TOKEN_EXT_TRUNK_BARRING, TOKEN_EXT_EXTENSION_BARRING,
                                                  TOKEN_EXT_LOCKED_BARRING, TOKEN_EXT_ROUTES};
  CConfigImage& image = TheConfigImage();
  const CExtension* ext = image.extensions.FindByKey(extensionKey);
  if (!ext) return true;
  // The company the extension belongs to meanwhile: one that moved it
  // elsewhere during a wait is left to that move.
  const std::uint8_t holder = ext->company;
  const std::vector<int> modes = image.companies.ModeNumbers(company);
  for (int mode = 0; mode < kWorkingModeSlots; ++mode) {
    if (std::find(modes.begin(), modes.end(), mode) != modes.end()) continue;
    for (std::uint16_t base : kMaskTokens) {
      const auto token = static_cast<std::uint16_t>(base | mode);
      if (!DataMem().Lookup(token, extensionKey)) continue;
      if (!DeleteParam(token, extensionKey)) return false;
    }
    // Found again: the deletes may have waited for the PBX. The masks follow
    // their items (one the PBX announced again meanwhile keeps its value).
    const CExtension* again = image.extensions.FindByKey(extensionKey);
    if (!again) return true;
    // A service key switching to a mode the company lacks would switch to
    // whatever mode the company creates later under that number.
    if (!ClearModeSwitchKeys(*again, mode)) return false;
  }
  for (int mode : modes) {
    const CExtension* still = image.extensions.FindByKey(extensionKey);
    if (!still || still->company != holder) return true;
    if (!InitExtensionMode(extensionKey, mode)) return false;
  }
  return true;
}

bool SettleTrunkNumberInCompany(std::uint16_t numberKey) {
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(numberKey);
  return !tn || SettleTrunkNumberInModesOf(numberKey, tn->company);
}

bool SettleTrunkNumberInModesOf(std::uint16_t numberKey, std::uint8_t company) {
  CConfigImage& image = TheConfigImage();
  const CTrunkNumber* tn = image.trunkNumbers.FindByKey(numberKey);
  if (!tn) return true;
  const std::uint8_t holder = tn->company;
  const std::vector<int> modes = image.companies.ModeNumbers(company);
  for (int mode = 0; mode < kTrunkModes; ++mode)
    if (std::find(modes.begin(), modes.end(), mode) == modes.end() &&
        !image.trunkNumbers.DeleteModeItems(numberKey, mode, true))
      return false;
  const std::uint16_t reference = ReferenceOperator(company);
  const std::optional<std::uint16_t> dataKey = image.trunkNumbers.HdlcDataDestination();
  for (int mode : modes) {
    const CTrunkNumber* still = image.trunkNumbers.FindByKey(numberKey);
    if (!still || still->company != holder) return true;
    if (!InitTrunkNumberMode(numberKey, mode, reference, dataKey)) return false;
  }
  return true;
}
