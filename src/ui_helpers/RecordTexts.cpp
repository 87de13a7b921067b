/*
 * Builds display texts, name lists and answers for pages from the configuration image and the data
 * memory, changing neither. Records are looked up by key, and a missing one leads to a fallback
 * text or adds nothing rather than raising an error. Record texts are cut while they are still in
 * the PBX's one-byte code page and become UTF-8 when they join the language strings of a message.
 * The key association check builds on the list of key owners, and the port destination rows build
 * on the notice rows.
 */
#include "ui_helpers/RecordTexts.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "store/ConfigImage.h"
#include "store/DataMem.h"
#include "trunks/TrunkCompanies.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr int kSpeedDialService = 47;
constexpr int kDirectSpeedDialService = 50;
constexpr std::size_t kTrunkLabelMax = 200;
constexpr std::size_t kKeyOwnerTextMax = 15;

std::string CutText(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

// Entry numbers may repeat between owners, so an entry is left out only when both its number and
// its owner match. With entryId -1 nothing is left out. Names are appended, so the caller clears
// both lists first.
void CollectNamedList(const NamedList& list, std::uint16_t owner, std::uint16_t ownerKey, int entryId,
                      std::vector<std::string>& all, std::vector<std::string>& own) {
  for (const NamedEntry& entry : list) {
    if (entryId != -1 && entry.number == entryId && owner == ownerKey) continue;
    all.push_back(entry.name);
    if (owner == ownerKey) own.push_back(entry.name);
  }
}

constexpr std::uint16_t TOKEN_NOTICES_PRESENT = 0x276B;
constexpr std::uint16_t ID_SYSTEM_ITEMS = 0x0500;

std::vector<std::string> NoticeRows(bool skipNine) {
  // Option bit 0x20000 raises the count from 9 to 99. Skipping notice 9 leaves 8 or 98 rows, and
  // "10" then follows "8", so a row's position no longer gives its notice number.
  const unsigned count = (TheConfigImage().system.record.options2 & 0x20000) ? 99 : 9;
  std::vector<std::string> rows;
  for (unsigned n = 1; n <= count; ++n)
    if (!(skipNine && n == 9)) rows.push_back(LoadLangString(532) + " " + std::to_string(n));  // Notice n
  return rows;
}

bool SystemHasNotices() {
  // The item's text is hexadecimal and bit 0x8 answers the question: "18" gives yes, "10" gives
  // no. A missing item counts as no.
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_NOTICES_PRESENT, ID_SYSTEM_ITEMS);
  return rec && (ParseHexValue(rec->Value(), rec->ValueLength()) & 0x8) != 0;
}

}  // namespace

std::string FormatTrunkLineList(const std::vector<std::uint16_t>& keys, std::size_t capacity) {
  std::string text;
  for (std::uint16_t key : keys) {
    const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key);
    // Skipped before the separator is added, so a key without a trunk line leaves no stray comma.
    if (!line) continue;
    if (!text.empty()) text += ", ";
    text += line->FormatName(true);
  }
  return CutText(std::move(text), capacity);
}

// Looks for the table in the trunk number's DDI column, one cell per working mode of its company.
// `message` is written only when the answer is false.
bool CheckTrunkUsesDdiTable(std::uint16_t trunkNumberKey, std::uint16_t ddiTableKey, std::string& message) {
  const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(trunkNumberKey);
  if (tn) {
    // An unknown company gives 0 modes and so no match. The second limit in the loop keeps the
    // index inside the column whatever count the company has.
    const int modes = TrunkCompanyModeCount(tn->company).value_or(0);
    const auto& column = tn->dest[TDC_DDI_POA];
    for (int m = 0; m < modes && m < kTrunkModes; ++m)
      if (column[static_cast<std::size_t>(m)] == ddiTableKey) return true;
  }
  // Without a record the key itself is shown with bit 0x0200 cleared, for example 0x0205 as "5".
  // The table key below loses bits 0x0E00 in the same way.
  const std::string trunkText =
      tn ? CutText(tn->FormatName(), kTrunkLabelMax) : std::to_string(trunkNumberKey & 0xFDFF);
  const std::string tableText = TheConfigImage().ddiTables.Label(ddiTableKey).value_or(
      std::to_string(ddiTableKey & 0xF1FF));
  message = LoadLangString(969) + " '" + platform::Cp1252ToUtf8(trunkText) + "'\n" + LoadLangString(1811) + " '" +
            platform::Cp1252ToUtf8(tableText) + "'";
  return false;
}

void CollectOtherEntryNames(std::uint16_t ownerKey, std::vector<std::string>& all, std::vector<std::string>& own,
                            int entryId) {
  all.clear();
  own.clear();
  // Extension keys and group codes are compared with the same ownerKey, so one value must not
  // stand for both an extension and a group.
  for (const auto& ext : TheConfigImage().extensions.Records())
    CollectNamedList(ext->acdNumbers, ext->key, ownerKey, entryId, all, own);
  for (const auto& group : TheConfigImage().groups.Records())
    CollectNamedList(group->acdNumbers, group->code, ownerKey, entryId, all, own);
}

std::optional<std::string> GetSpeedDialCode(bool direct) {
  return TheConfigImage().numberingPlan.DialCode(direct ? kDirectSpeedDialService : kSpeedDialService);
}

std::vector<std::string> ExtensionsWithKeysTo(std::uint16_t extensionKey) {
  std::vector<std::string> texts;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    // The stored count is clamped because it limits the index into the fixed key array.
    const int count = std::clamp(ext->keyCount, 0, kExtensionKeyWords);
    bool found = false;
    for (int k = 0; k < count && !found; ++k) {
      // A key points to an extension when its upper half is 1 and its lower half is that
      // extension's key: 0x00010012 matches key 0x0012. The search stops at the first match, so an
      // extension with several such keys is listed once.
      const auto word = static_cast<std::uint32_t>(ext->keys[static_cast<std::size_t>(k)]);
      found = ext->keys[static_cast<std::size_t>(k)] != -1 && (word & 0xFFFF0000u) == 0x10000u &&
              (word & 0xFFFFu) == extensionKey;
    }
    if (!found) continue;
    std::string text = CutText(ext->NumberOrName(), kKeyOwnerTextMax);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

// Only informs: the result is 1 with or without owners, so a caller cannot use it to tell whether
// the box was shown.
int CheckKeyAssociation(std::uint16_t extensionKey) {
  const std::vector<std::string> owners = ExtensionsWithKeysTo(extensionKey);
  if (owners.empty()) return 1;
  const CExtension* ext = TheConfigImage().extensions.FindByKey(extensionKey);
  std::string joined;
  for (const std::string& owner : owners) {
    if (!joined.empty()) joined += ',';
    joined += owner;
  }
  std::string text = LoadLangString(191) + " " + platform::Cp1252ToUtf8(ext ? ext->GetLabel() : "?") + " " +
                     LoadLangString(1952) + ":\n" + platform::Cp1252ToUtf8(joined);
  if (text.size() > kMessageTextMax) text.resize(kMessageTextMax);
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONERROR);
  return 1;
}

int KeyCodeFromName(std::string_view text, std::uint8_t companyNumber) {
  std::vector<std::pair<int, std::string>> modes;
  // An unknown company leaves the mode list empty, and the name is then matched without working
  // modes.
  if (const CCompany* company = TheConfigImage().companies.FindByKey(companyNumber))
    for (const CWorkingMode& mode : company->modes) modes.emplace_back(mode.id, mode.name);
  return KeyCodeFromName(text, modes);
}

std::vector<std::string> PortDestRows(int kind) {
  std::vector<std::string> rows;
  if (kind == 1 || kind == 2) {
    rows.push_back(LoadLangString(138));
    // Kind 2 lists the notices unconditionally, while kind 1 needs the system's notice bit and
    // otherwise has just its first row.
    if (kind == 2 || SystemHasNotices())
      for (std::string& notice : NoticeRows(false)) rows.push_back(std::move(notice));
    return rows;
  }
  rows.push_back(LoadLangString(145));
  rows.push_back(LoadLangString(531));  // External port
  for (std::string& notice : NoticeRows(true)) rows.push_back(std::move(notice));
  return rows;
}

