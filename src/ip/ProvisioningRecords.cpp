#include "ip/ProvisioningRecords.h"

#include <algorithm>
#include <string_view>

#include "ip/ProvisioningGroups.h"
#include "store/DataMem.h"
#include "ip/IpTokens.h"

namespace {


std::string Cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// Conversions of a firmware-file payload into the selection's file.
enum class FileForm { Label, DotsToSlashes, SecondFieldDots, FileNameOnly, Grandstream, Aastra };

std::string ConvertFile(FileForm form, const std::vector<std::string_view>& fields, const std::string& old) {
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  std::string text(first);
  switch (form) {
    case FileForm::Label:
      return Cut(first, ProvisioningSelection::kLabelLength);
    case FileForm::SecondFieldDots:
      text = fields.size() > 1 ? std::string(fields[1]) : std::string();
      [[fallthrough]];
    case FileForm::DotsToSlashes:
      std::replace(text.begin(), text.end(), '.', '/');
      break;
    case FileForm::FileNameOnly: {
      const std::size_t slash = text.find_last_of("/\\");
      if (slash != std::string::npos) text = text.substr(slash + 1);
      break;
    }
    case FileForm::Grandstream: {
      ReplaceAll(text, "%2F", "/");
      const std::size_t gs = text.find("GS/");
      if (gs != std::string::npos) text = text.substr(gs + 3);
      break;
    }
    case FileForm::Aastra: {
      const std::size_t at = text.find("Aastra/");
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

// Two older Thomson firmware items, read into the files of groups 0 and 1.

ProvisioningSelection* SelectionOf(ProvisioningBlock& block, int table, int selection) {
  auto at = [selection](auto& array) -> ProvisioningSelection* {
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

}  // namespace

ProvisioningBlock DefaultProvisioningBlock() {
  ProvisioningBlock block;
  block.versionsListAddress = kDefaultProvisioningUrl;
  return block;
}

const ProvisioningSelection* CProvisioningRecords::Selection(ProvisioningFamily family, int group) const {
  const ProvisioningGroup* g = FindProvisioningGroup(family, group);
  return g ? SelectionOf(const_cast<ProvisioningBlock&>(block_), g->table, g->selection) : nullptr;
}

ProvisioningSelection* CProvisioningRecords::Selection(ProvisioningFamily family, int group) {
  const ProvisioningGroup* g = FindProvisioningGroup(family, group);
  return g ? SelectionOf(block_, g->table, g->selection) : nullptr;
}

bool CProvisioningRecords::TakesItem(std::uint16_t token, std::uint16_t id) const {
  if (id != ID_SYSTEM) return false;
  return token == TOKEN_VERSIONS_LIST_ADDRESS || token == TOKEN_LOCAL_SERVER_ADDRESS ||
         token == TOKEN_YEALINK_CUSTOMISATION || token == TOKEN_THOMSON_OLD_FILE_0 ||
         token == TOKEN_THOMSON_OLD_FILE_1 || FindProvisioningGroupByToken(token) != nullptr;
}

void CProvisioningRecords::ApplyItem(std::uint16_t token, std::uint16_t /*id*/, const std::uint8_t* value,
                                     std::uint16_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  switch (token) {
    case TOKEN_VERSIONS_LIST_ADDRESS:
      block_.versionsListAddress = Cut(first, ProvisioningBlock::kAddressLength);
      return;
    case TOKEN_LOCAL_SERVER_ADDRESS:
      block_.localServerAddress = Cut(first, ProvisioningBlock::kAddressLength);
      return;
    case TOKEN_YEALINK_CUSTOMISATION:
      if (fields.size() > 1) block_.yealinkCustomisation = Cut(fields[1], ProvisioningBlock::kAddressLength);
      return;
    default:
      break;
  }
  if (token == TOKEN_THOMSON_OLD_FILE_0 || token == TOKEN_THOMSON_OLD_FILE_1) {
    ProvisioningSelection& s = block_.table1[token == TOKEN_THOMSON_OLD_FILE_0 ? 0 : 1];
    s.firmwareFile = ConvertFile(FileForm::DotsToSlashes, fields, s.firmwareFile);
    return;
  }
  const ProvisioningGroup* g = FindProvisioningGroupByToken(token);
  if (!g) return;
  if (ProvisioningSelection* s = SelectionOf(block_, g->table, g->selection)) {
    if (token == g->versionToken) {
      s->versionLabel = ConvertFile(FileForm::Label, fields, s->versionLabel);
    } else {
      s->firmwareFile = ConvertFile(FirmwareFormOf(g->family), fields, s->firmwareFile);
    }
  }
}

void CProvisioningRecords::ClearSelections() {
  for (ProvisioningSelection& selection : block_.table1) selection = {};
  for (ProvisioningSelection& selection : block_.table2) selection = {};
  for (ProvisioningSelection& selection : block_.table3) selection = {};
  for (ProvisioningSelection& selection : block_.table4) selection = {};
}
