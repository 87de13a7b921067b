/*
 * Turns records of the configuration image into short texts and list rows, and answers small
 * questions about them. Each function looks the records up through TheConfigImage() during the
 * call and returns new strings, so no result is kept from one call to the next. The DDI check
 * copies just the trunk number, company and table concerned into a consistency::Model and leaves
 * the verdict to the shared rule. CheckKeyAssociation builds on ExtensionsWithKeysTo and shows its
 * box only when that list has an entry.
 */
#include "rules/RecordTexts.h"

#include <algorithm>

#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "groups/CompanyRecords.h"
#include "rules/TrunkCompanies.h"
#include "trunks/TrunkNumber.h"
#include "rules/ConsistencyRules.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "system/SystemTokens.h"

namespace {

constexpr int kSpeedDialService = 47;
constexpr int kDirectSpeedDialService = 50;
constexpr std::size_t kKeyOwnerTextMax = 15;

// The capacity counts bytes, which are characters in the one-byte PBX texts cut here; the cut can
// fall in the middle of a name.
std::string CutText(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

// The number in a row is the notice's own, not its position. With the option bit clear and
// `skipNine` set the rows are Notice 1 to 8; with the bit set they are 1 to 8 and 10 to 99, 98
// rows in all.
std::vector<std::string> NoticeRows(bool skipNine) {
  const unsigned count = (TheConfigImage().system.Record().options2 & 0x20000) ? 99 : 9;
  std::vector<std::string> rows;
  for (unsigned n = 1; n <= count; ++n)
    if (!(skipNine && n == 9)) rows.push_back(LoadLangString(532) + " " + std::to_string(n));  // Notice n
  return rows;
}

bool SystemHasNotices() {
  // Asked of the item store and not of the image's system record; an absent item counts as no
  // notices.
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_SYSTEM_NOTICES, ID_SYSTEM);
  return rec && (ParseHexValue(rec->Value(), rec->ValueLength()) & 0x8) != 0;
}

}  // namespace

std::string FormatTrunkLineList(const std::vector<std::uint16_t>& keys, std::size_t capacity) {
  std::string text;
  for (std::uint16_t key : keys) {
    const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key);
    // Skipped before the separator is added, so a key without a line leaves no empty place between
    // two commas.
    if (!line) continue;
    if (!text.empty()) text += ", ";
    text += line->FormatName(true);
  }
  return CutText(std::move(text), capacity);
}

bool CheckTrunkUsesDdiTable(std::uint16_t trunkNumberKey, std::uint16_t ddiTableKey, std::string& message) {
  // The consistency check's rule decides, over just what it needs of the
  // image: the trunk number, its company's modes and the table.
  const CConfigImage& image = TheConfigImage();
  consistency::Model model;
  if (const CTrunkNumber* tn = image.trunkNumbers.FindByKey(trunkNumberKey)) {
    consistency::TrunkNumber trunk;
    trunk.key = tn->key;
    trunk.label = tn->FormatName().Bytes();
    trunk.company = tn->company;
    const auto& column = tn->dest[TDC_DDI_POA];
    // Bounded by the shorter of the two arrays; a mode past the end of the column keeps the
    // default destination of the model.
    for (std::size_t m = 0; m < trunk.ddiDestinations.size() && m < column.size(); ++m)
      trunk.ddiDestinations[m] = column[m];
    model.trunkNumbers.push_back(std::move(trunk));
    if (const CCompany* company = image.companies.FindByKey(tn->company)) {
      consistency::Company c;
      c.number = company->number;
      for (const CWorkingMode& mode : company->modes) c.modes.push_back({mode.id, mode.name.Bytes(), 0});
      model.companies.push_back(std::move(c));
    }
  }
  if (const std::optional<std::string> label = image.ddiTables.Label(ddiTableKey))
    model.ddiTables.push_back({ddiTableKey, *label, {}});
  return consistency::CheckTrunkUsesDdiTable(model, trunkNumberKey, ddiTableKey, message);
}

std::optional<std::string> GetSpeedDialCode(bool direct) {
  return TheConfigImage().numberingPlan.DialCode(direct ? kDirectSpeedDialService : kSpeedDialService);
}

std::vector<std::string> ExtensionsWithKeysTo(std::uint16_t extensionKey) {
  std::vector<std::string> texts;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    // The stored count is held to 0..kExtensionKeyWords, so that a negative one reads no key and a
    // larger one stops at the last word.
    const int count = std::clamp(ext->keyCount, 0, kExtensionKeyWords);
    bool found = false;
    for (int k = 0; k < count && !found; ++k) {
      const auto word = static_cast<std::uint32_t>(ext->keys[static_cast<std::size_t>(k)]);
      // The upper half of a word is the key's type and the lower half its target: 0x00018005 is
      // type 1 naming 0x8005 and matches that extension, while 0x00038005 has another type and
      // does not.
      found = ext->keys[static_cast<std::size_t>(k)] != -1 && (word & 0xFFFF0000u) == 0x10000u &&
              (word & 0xFFFFu) == extensionKey;
    }
    if (!found) continue;
    std::string text = CutText(ext->NumberOrName().Bytes(), kKeyOwnerTextMax);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

// The result is 1 with or without the box, so a caller cannot tell from it whether any owner was
// found.
int CheckKeyAssociation(std::uint16_t extensionKey) {
  const std::vector<std::string> owners = ExtensionsWithKeysTo(extensionKey);
  if (owners.empty()) return 1;
  const CExtension* ext = TheConfigImage().extensions.FindByKey(extensionKey);
  std::string joined;
  for (const std::string& owner : owners) {
    if (!joined.empty()) joined += ',';
    joined += owner;
  }
  // The owners are joined as PBX text and converted to UTF-8 once, here, where they meet the UTF-8
  // prompts.
  std::string text = LoadLangString(191) + " " + (ext ? ext->GetLabel() : PbxText::Stored("?")).ToUi() + " " +
                     LoadLangString(1952) + ":\n" + PbxText::Held(joined).ToUi();
  if (text.size() > kMessageTextMax) text.resize(kMessageTextMax);
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONERROR);
  return 1;
}

std::vector<std::string> PortDestRows(int kind) {
  std::vector<std::string> rows;
  if (kind == 1 || kind == 2) {
    rows.push_back(LoadLangString(138));
    if (kind == 2 || SystemHasNotices())
      for (std::string& notice : NoticeRows(false)) rows.push_back(std::move(notice));
    return rows;
  }
  // Reached by kind 0 and by any value other than 1 and 2.
  rows.push_back(LoadLangString(145));
  rows.push_back(LoadLangString(531));  // External port
  for (std::string& notice : NoticeRows(true)) rows.push_back(std::move(notice));
  return rows;
}

