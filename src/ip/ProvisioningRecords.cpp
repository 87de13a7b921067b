#include "ip/ProvisioningRecords.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "extensions/Extension.h"
#include "store/DataMem.h"

namespace {

constexpr std::uint16_t TOKEN_VERSIONS_LIST_ADDRESS = 0x273F;
constexpr std::uint16_t TOKEN_LOCAL_SERVER_ADDRESS = 0x273A;
constexpr std::uint16_t TOKEN_YEALINK_CUSTOMISATION = 0x2774;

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

// Where a selection token lands: table (1..4), selection, label or file.
struct ProvisioningToken {
  std::uint16_t token;
  int table;
  int selection;
  FileForm form;  // Label: the version label; else the firmware file
};

std::vector<ProvisioningToken> BuildProvisioningTokens() {
  std::vector<ProvisioningToken> t;
  auto run = [&t](std::initializer_list<std::uint16_t> tokens, int table, int first, FileForm form) {
    int s = first;
    for (std::uint16_t token : tokens) t.push_back({token, table, s++, form});
  };
  // Thomson
  run({0x2746, 0x2747, 0x274F}, 1, 0, FileForm::Label);
  run({0x2744, 0x2745, 0x274E}, 1, 0, FileForm::SecondFieldDots);
  run({0x272F, 0x2730}, 1, 0, FileForm::DotsToSlashes);
  // Cisco/Linksys
  run({0x274A, 0x274B, 0x274C, 0x274D}, 1, 3, FileForm::Label);
  run({0x2740, 0x2741, 0x2742, 0x2743}, 1, 3, FileForm::FileNameOnly);
  run({0x2754, 0x602D, 0x603D}, 1, 7, FileForm::Label);
  run({0x2753, 0x602C, 0x603C}, 1, 7, FileForm::FileNameOnly);
  // Grandstream
  run({0x2748, 0x2749, 0x2751, 0x2776, 0x277C, 0x277E, 0x27F6, 0x27FB, 0x27FD, 0x275C, 0x275E, 0x6025, 0x602B}, 2,
      0, FileForm::Label);
  run({0x273D, 0x273E, 0x2750, 0x2775, 0x277B, 0x277D, 0x27F5, 0x27FA, 0x27FC, 0x275B, 0x275D, 0x6024, 0x602A}, 2,
      0, FileForm::Grandstream);
  // Snom
  run({0x2756, 0x27EE, 0x27EC, 0x6021, 0x6023, 0x6027, 0x6029, 0x602F, 0x6031, 0x6033, 0x6035, 0x6037, 0x6039,
       0x603B, 0x603F},
      3, 0, FileForm::Label);
  run({0x2755, 0x27ED, 0x27EB, 0x6020, 0x6022, 0x6026, 0x6028, 0x602E, 0x6030, 0x6032, 0x6034, 0x6036, 0x6038,
       0x603A, 0x603E},
      3, 0, FileForm::DotsToSlashes);
  // Yealink
  run({0x2761, 0x2762, 0x2763, 0x2764, 0x2771, 0x2773}, 4, 0, FileForm::Label);
  run({0x2757, 0x2758, 0x2759, 0x275A, 0x2770, 0x2772}, 4, 0, FileForm::DotsToSlashes);
  // Aastra
  run({0x276E, 0x276F}, 4, 10, FileForm::Label);
  run({0x276C, 0x276D}, 4, 10, FileForm::Aastra);
  return t;
}

const ProvisioningToken* FindProvisioningToken(std::uint16_t token) {
  static const std::vector<ProvisioningToken> table = BuildProvisioningTokens();
  auto it = std::find_if(table.begin(), table.end(), [token](const ProvisioningToken& p) { return p.token == token; });
  return it == table.end() ? nullptr : &*it;
}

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
  block.versionsListAddress = kDefaultProvisioningAddress;
  return block;
}

const ProvisioningSelection* CProvisioningRecords::Selection(ProvisioningFamily family, int slot) const {
  if (slot < 0 || slot >= static_cast<int>(VendorPageModelList(family).size())) return nullptr;
  // Where each family's groups sit in the four tables.
  int table = 0, first = 0;
  switch (family) {
    case ProvisioningFamily::Thomson: table = 1, first = 0; break;
    case ProvisioningFamily::CiscoLinksys: table = 1, first = 3; break;
    case ProvisioningFamily::Grandstream: table = 2, first = 0; break;
    case ProvisioningFamily::Snom: table = 3, first = 0; break;
    case ProvisioningFamily::Yealink: table = 4, first = 0; break;
    case ProvisioningFamily::Polycom: table = 4, first = 7; break;
    case ProvisioningFamily::Aastra: table = 4, first = 10; break;
  }
  return SelectionOf(const_cast<ProvisioningBlock&>(block_), table, first + slot);
}

bool CProvisioningRecords::TakesItem(std::uint16_t token, std::uint16_t id) const {
  if (id != ID_SYSTEM) return false;
  return token == TOKEN_VERSIONS_LIST_ADDRESS || token == TOKEN_LOCAL_SERVER_ADDRESS ||
         token == TOKEN_YEALINK_CUSTOMISATION || FindProvisioningToken(token) != nullptr;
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
  const ProvisioningToken* p = FindProvisioningToken(token);
  if (!p) return;
  if (ProvisioningSelection* s = SelectionOf(block_, p->table, p->selection)) {
    if (p->form == FileForm::Label) {
      s->versionLabel = ConvertFile(p->form, fields, s->versionLabel);
    } else {
      s->firmwareFile = ConvertFile(p->form, fields, s->firmwareFile);
    }
  }
}

void CProvisioningRecords::ClearSelections() {
  for (ProvisioningSelection& selection : block_.table1) selection = {};
  for (ProvisioningSelection& selection : block_.table2) selection = {};
  for (ProvisioningSelection& selection : block_.table3) selection = {};
  for (ProvisioningSelection& selection : block_.table4) selection = {};
}
