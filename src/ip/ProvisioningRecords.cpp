/*
 * Keeps the provisioning block in memory in step with the stored system items. ApplyItem and
 * ForgetItem set the addresses and the customisation directly, but send a selection's item to
 * RebuildSelectionField, which makes the field again from all the items that feed it. FieldOfToken
 * says which field a token feeds and in which form, and ConvertFile turns the payload into the
 * text kept. A selection field therefore depends on the other items in DataMem as well as on the
 * one being handled.
 */
#include "ip/ProvisioningRecords.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "ip/ProvisioningGroups.h"
#include "store/DataMem.h"
#include "ip/IpTokens.h"
#include "store/RecordText.h"

namespace {


std::string Cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }
PbxText HeldCut(std::string_view text, std::size_t max) { return PbxText::Held(text.substr(0, max)); }

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as it would match at every position without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// Conversions of a firmware-file payload into the selection's file.
enum class FileForm { Label, DotsToSlashes, SecondFieldDots, FileNameOnly, Grandstream, Aastra };

// `old` is the text that earlier items gave the field; the Aastra form alone can return it. A
// payload without fields counts as an empty first field.
std::string ConvertFile(FileForm form, const std::vector<std::string_view>& fields, const std::string& old) {
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  std::string text(first);
  switch (form) {
    case FileForm::Label:
      return Cut(first, ProvisioningSelection::kLabelLength);
    // Thomson items carry the name in the second field, where FirmwareItemBytes wrote its slashes
    // as dots. The fall through turns them back: "a.b" becomes "a/b".
    case FileForm::SecondFieldDots:
      text = fields.size() > 1 ? std::string(fields[1]) : std::string();
      [[fallthrough]];
    case FileForm::DotsToSlashes:
      std::replace(text.begin(), text.end(), '.', '/');
      break;
    case FileForm::FileNameOnly: {
      // Either kind of slash ends the directory: "fw/x.bin" gives "x.bin". A text without one is
      // kept whole.
      const std::size_t slash = text.find_last_of("/\\");
      if (slash != std::string::npos) text = text.substr(slash + 1);
      break;
    }
    case FileForm::Grandstream: {
      // Decoding must come before the search, because the item holds "GS/" as "GS%2F".
      // "s%2FGS%2Fa%2F" becomes "s/GS/a/" and then "a/"; without "GS/" the whole decoded text
      // stays, as for a plain address.
      ReplaceAll(text, "%2F", "/");
      const std::size_t gs = text.find("GS/");
      if (gs != std::string::npos) text = text.substr(gs + 3);
      break;
    }
    case FileForm::Aastra: {
      const std::size_t at = text.find("Aastra/");
      // Keeps what follows the marker's seven characters: "x/Aastra/f.st" gives "f.st". Without
      // the marker the payload changes nothing.
      if (at == std::string::npos) return old;
      text = text.substr(at + 7);
      break;
    }
  }
  return Cut(text, ProvisioningSelection::kFileLength);
}

// The form a family's firmware item is read back in.
FileForm FirmwareFormOf(ProvisioningFamily family) {
  switch (family) {
    case ProvisioningFamily::Thomson: return FileForm::SecondFieldDots;
    case ProvisioningFamily::CiscoLinksys: return FileForm::FileNameOnly;
    case ProvisioningFamily::Grandstream: return FileForm::Grandstream;
    case ProvisioningFamily::Aastra: return FileForm::Aastra;
    case ProvisioningFamily::Snom:
    case ProvisioningFamily::Yealink:
    case ProvisioningFamily::Polycom: return FileForm::DotsToSlashes;
  }
  return FileForm::DotsToSlashes;
}

// The selection at a table's position, or null; `Block` is the block, const
// or not.
template <class Block>
auto SelectionOf(Block& block, int table, int selection) -> decltype(&block.table1[0]) {
  // The tables are arrays of different sizes, hence the generic lambda. The stated return type
  // gives one pointer type for all of them, const when the block is const.
  auto at = [selection](auto& array) -> decltype(&block.table1[0]) {
    return selection >= 0 && static_cast<std::size_t>(selection) < array.size()
               ? &array[static_cast<std::size_t>(selection)]
               : nullptr;
  };
  switch (table) {
    case 1: return at(block.table1);
    case 2: return at(block.table2);
    case 3: return at(block.table3);
    case 4: return at(block.table4);
    default: return nullptr;
  }
}

// The selection field an item feeds, and the form it is read in.
struct FedField {
  // 1 to 4; SelectionOf answers null for the default 0.
  int table = 0;
  int selection = 0;
  bool label = false;
  FileForm form = FileForm::Label;
};

std::optional<FedField> FieldOfToken(std::uint16_t token) {
  // Two older Thomson firmware items, read into the files of groups 0 and 1.
  if (token == TOKEN_THOMSON_OLD_FILE_0 || token == TOKEN_THOMSON_OLD_FILE_1)
    return FedField{1, token == TOKEN_THOMSON_OLD_FILE_0 ? 0 : 1, false, FileForm::DotsToSlashes};
  const ProvisioningGroup* g = FindProvisioningGroupByToken(token);
  if (!g) return std::nullopt;
  // The row was found by one of its two tokens, so a token that is not the version item is the
  // firmware item.
  if (token == g->versionToken) return FedField{g->table, g->selection, true, FileForm::Label};
  return FedField{g->table, g->selection, false, FirmwareFormOf(g->family)};
}

// Every token that feeds a selection field, ascending: the order of a read.
const std::vector<std::uint16_t>& SelectionTokens() {
  static const std::vector<std::uint16_t> tokens = [] {
    std::vector<std::uint16_t> all{TOKEN_THOMSON_OLD_FILE_0, TOKEN_THOMSON_OLD_FILE_1};
    for (const ProvisioningGroup& g : AllProvisioningGroups()) {
      all.push_back(g.firmwareToken);
      all.push_back(g.versionToken);
    }
    // The group table is not in token order: Grandstream's 0x273D comes after CiscoLinksys's
    // 0x603C. RebuildSelectionField relies on the ascending order to decide which item has the
    // last word.
    std::sort(all.begin(), all.end());
    return all;
  }();
  return tokens;
}

}  // namespace

ProvisioningBlock DefaultProvisioningBlock() {
  ProvisioningBlock block;
  block.versionsListAddress = PbxText::FromProgramText(kDefaultProvisioningUrl);
  return block;
}

const ProvisioningSelection* CProvisioningRecords::Selection(ProvisioningFamily family, int group) const {
  const ProvisioningGroup* g = FindProvisioningGroup(family, group);
  return g ? SelectionOf(block_, g->table, g->selection) : nullptr;
}

bool CProvisioningRecords::TakesItem(std::uint16_t token, std::uint16_t id) const {
  // The same token under another id is not a provisioning item, so the id is tested before any
  // token.
  if (id != ID_SYSTEM) return false;
  return token == TOKEN_VERSIONS_LIST_ADDRESS || token == TOKEN_LOCAL_SERVER_ADDRESS ||
         token == TOKEN_YEALINK_CUSTOMISATION || token == TOKEN_THOMSON_OLD_FILE_0 ||
         token == TOKEN_THOMSON_OLD_FILE_1 || FindProvisioningGroupByToken(token) != nullptr;
}

// The three cases of the switch have one item per field and overwrite it directly. Any other token
// goes on with its raw value, and RebuildSelectionField ignores one that feeds no selection. A
// value without fields makes an address empty, not the default.
void CProvisioningRecords::ApplyItem(std::uint16_t token, std::uint16_t /*id*/, const std::uint8_t* value,
                                     std::uint16_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  switch (token) {
    case TOKEN_VERSIONS_LIST_ADDRESS:
      block_.versionsListAddress = HeldCut(first, ProvisioningBlock::kAddressLength);
      return;
    case TOKEN_LOCAL_SERVER_ADDRESS:
      block_.localServerAddress = HeldCut(first, ProvisioningBlock::kAddressLength);
      return;
    case TOKEN_YEALINK_CUSTOMISATION:
      // No second field is no customisation, as a read of the item gives.
      block_.yealinkCustomisation =
          fields.size() > 1 ? HeldCut(fields[1], ProvisioningBlock::kAddressLength) : PbxText();
      return;
    default:
      break;
  }
  RebuildSelectionField(token, value, length);
}

// The versions-list address goes back to the default address, while the local server and the
// customisation become empty.
void CProvisioningRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (id != ID_SYSTEM) return;
  const ProvisioningBlock absent = DefaultProvisioningBlock();
  switch (token) {
    case TOKEN_VERSIONS_LIST_ADDRESS: block_.versionsListAddress = absent.versionsListAddress; return;
    case TOKEN_LOCAL_SERVER_ADDRESS: block_.localServerAddress = absent.localServerAddress; return;
    case TOKEN_YEALINK_CUSTOMISATION: block_.yealinkCustomisation = absent.yealinkCustomisation; return;
    // Null, not merely length 0, marks the item as absent: a value that is present but empty would
    // still be converted and could replace an earlier item's text.
    default: RebuildSelectionField(token, nullptr, 0); return;
  }
}

void CProvisioningRecords::RebuildSelectionField(std::uint16_t token, const std::uint8_t* value,
                                                 std::uint16_t length) {
  const std::optional<FedField> field = FieldOfToken(token);
  if (!field) return;
  ProvisioningSelection* s = SelectionOf(block_, field->table, field->selection);
  if (!s) return;
  // The field as a read makes it: empty, then every item that feeds it in
  // token order (an older Thomson file comes before its group's own); `value`
  // stands for the item `token` (none: it is no longer stored).
  std::string text;
  for (std::uint16_t t : SelectionTokens()) {
    const std::optional<FedField> other = FieldOfToken(t);
    // Table, position and kind must all agree, since a group's label and file are separate fields
    // with separate items.
    if (!other || other->table != field->table || other->selection != field->selection || other->label != field->label)
      continue;
    const std::uint8_t* v = nullptr;
    std::uint16_t n = 0;
    // The item being handled is never looked up, so the result is the same whether DataMem already
    // reflects the change or not.
    if (t == token) {
      v = value;
      n = length;
    } else if (const CDataMemRec* rec = DataMem().Lookup(t, ID_SYSTEM)) {
      v = rec->Value();
      n = rec->ValueLength();
    }
    // Each present item replaces the text so far, so the last in token order wins. With an older
    // Thomson file and the group's own both stored, the own file shows; once that one is
    // forgotten, the older file shows again.
    if (v) text = ConvertFile(other->form, SplitValueFields(v, n), text);
  }
  (field->label ? s->versionLabel : s->firmwareFile) = PbxText::Held(text);
}

void CProvisioningRecords::DescribeRecords(std::string& out) const {
  recordtext::Line line(out, "provisioning", 0);
  line.Text("versions", block_.versionsListAddress.Bytes()).Text("local", block_.localServerAddress.Bytes());
  line.Text("yealink", block_.yealinkCustomisation.Bytes());
  // Selections are written without a number, so their place in the line alone tells them apart,
  // and empty ones are written too.
  auto describe = [&line](const auto& selections) {
    for (const ProvisioningSelection& s : selections)
      line.Text("label", s.versionLabel.Bytes()).Text("file", s.firmwareFile.Bytes());
  };
  describe(block_.table1);
  describe(block_.table2);
  describe(block_.table3);
  describe(block_.table4);
}
