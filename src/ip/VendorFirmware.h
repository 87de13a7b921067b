#pragma once
// What a vendor firmware page writes for a chosen version: the firmware item
// (where the phones find the file, for some vendors with further fields
// joined by FIELD_SEP) built from the vendor's local directory and the
// chosen entry, and the texts the group's selection keeps afterwards. The
// downloaded files' texts are in the PBX's code page, as its items hold them.
#include <optional>
#include <string>

#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningCsv.h"
#include "platform/PbxText.h"

// The longest firmware item value a page writes; a longer one is refused.
inline constexpr std::size_t kFirmwareValueMax = 260;

// The vendor's index in the versions list ("IpPhones.csv") and in the
// provisioning block's directories.
int VendorDirectoryIndex(ProvisioningFamily family);
// The layout of the vendor's file rows.
EntryLayout VendorEntryLayout(ProvisioningFamily family);

// The firmware item value for `entry` (an entry of the family's layout):
// - Aastra: the file as it stands when it is a dotted address, else the
//   directory followed by the file;
// - Grandstream: the file as it stands when it begins with 'f' or is a dotted
//   address, else the directory and the file with every '/' as "%2F";
// - Cisco/Linksys and Snom: the directory and the file;
// - Polycom and Yealink: the directory and the file, then the second value;
// - Thomson: the directory and the file, the firmware name with '/' as '.',
//   then the two further values.
PbxText FirmwareItemValue(ProvisioningFamily family, const PbxText& localDirectory,
                          const IpPhoneTemplateEntry& entry);

// The label and the file a group's selection keeps once the chosen entry is
// written (Snom, Polycom and Yealink keep no file: nullopt leaves it).
struct SelectionTexts {
  PbxText versionLabel;
  std::optional<PbxText> firmwareFile;
};
SelectionTexts SelectionTextsOf(ProvisioningFamily family, const IpPhoneTemplateEntry& entry);
