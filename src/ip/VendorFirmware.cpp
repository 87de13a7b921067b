/*
 * Translates the entry a user can choose from a vendor's list into what is kept of it.
 * FirmwareItemValue builds the firmware item's payload and SelectionTextsOf the label and file of
 * the selection, both finding the entry's columns through VendorEntryLayout and TextsOf. The
 * payload forms must match those that ConvertFile in ip/ProvisioningRecords.cpp reads back, so a
 * change to one side needs the other.
 */
#include "ip/VendorFirmware.h"

#include <algorithm>

#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/Validators.h"

// Gives 0 to 6, one place for each of the kProvisioningVendors. The order is not that of the group
// table, where Thomson comes first; here it is 2.
int VendorDirectoryIndex(ProvisioningFamily family) {
  switch (family) {
    case ProvisioningFamily::CiscoLinksys: return 0;
    case ProvisioningFamily::Grandstream: return 1;
    case ProvisioningFamily::Thomson: return 2;
    case ProvisioningFamily::Snom: return 3;
    case ProvisioningFamily::Yealink: return 4;
    case ProvisioningFamily::Polycom: return 5;
    case ProvisioningFamily::Aastra: return 6;
  }
  return 0;
}

EntryLayout VendorEntryLayout(ProvisioningFamily family) {
  switch (family) {
    case ProvisioningFamily::Aastra:
    case ProvisioningFamily::Grandstream: return EntryLayout::A;
    case ProvisioningFamily::CiscoLinksys: return EntryLayout::A2;
    case ProvisioningFamily::Snom: return EntryLayout::B;
    case ProvisioningFamily::Polycom:
    case ProvisioningFamily::Yealink: return EntryLayout::B2;
    case ProvisioningFamily::Thomson: return EntryLayout::B3;
  }
  return EntryLayout::A;
}

namespace {

// The item's bytes: the directory and the entry's texts as downloaded.
std::string FirmwareItemBytes(ProvisioningFamily family, const std::string& localDirectory,
                              const IpPhoneTemplateEntry& entry) {
  const EntryTexts texts = TextsOf(VendorEntryLayout(family));
  const std::string& file = entry.text[static_cast<std::size_t>(texts.file)];
  std::uint32_t address = 0;
  const std::string sep(1, FIELD_SEP);
  switch (family) {
    case ProvisioningFamily::Aastra:
      // A file text that is itself an address stands alone, without the directory in front.
      return ParseDottedIp(file, address) ? file : localDirectory + file;
    case ProvisioningFamily::Grandstream: {
      if (ParseDottedIpOrAuto(file, address)) return file;
      // Every slash is encoded, the directory's too: "s/GS/" with "a/" is stored as
      // "s%2FGS%2Fa%2F", which reads back as "a/".
      return ReplaceAllText(localDirectory + file, "/", "%2F");
    }
    case ProvisioningFamily::CiscoLinksys:
    case ProvisioningFamily::Snom:
      return localDirectory + file;
    case ProvisioningFamily::Polycom:
    case ProvisioningFamily::Yealink:
      // The path must be the first field, the one read back for these families; the second is not
      // used for the file.
      return localDirectory + file + sep + entry.text[1];
    case ProvisioningFamily::Thomson: {
      // A copy, so that the entry keeps its slashes while the item's second field gets dots.
      std::string name = entry.text[0];
      std::replace(name.begin(), name.end(), '/', '.');
      return localDirectory + file + sep + name + sep + entry.text[1] + sep + entry.text[2];
    }
  }
  return {};
}

}  // namespace

PbxText FirmwareItemValue(ProvisioningFamily family, const PbxText& localDirectory,
                          const IpPhoneTemplateEntry& entry) {
  return PbxText::Held(FirmwareItemBytes(family, localDirectory.Bytes(), entry));
}

SelectionTexts SelectionTextsOf(ProvisioningFamily family, const IpPhoneTemplateEntry& entry) {
  const EntryTexts texts = TextsOf(VendorEntryLayout(family));
  SelectionTexts out;
  out.versionLabel = PbxText::Held(entry.text[static_cast<std::size_t>(texts.label)]);
  switch (family) {
    case ProvisioningFamily::Aastra:
    case ProvisioningFamily::Grandstream:
    case ProvisioningFamily::CiscoLinksys:
      out.firmwareFile = PbxText::Held(entry.text[static_cast<std::size_t>(texts.file)]);
      break;
    case ProvisioningFamily::Thomson:
      // Thomson's file is the name in the first text, which the item carries as its second field,
      // and not the layout's file column.
      out.firmwareFile = PbxText::Held(entry.text[0]);
      break;
    // Snom, Yealink and Polycom get a label and leave firmwareFile empty.
    default:
      break;
  }
  return out;
}
