#pragma once
// The IP phones' provisioning: where the phones find their firmware and the
// version chosen for each model group (51 selections in four tables). Its
// items are system items (id 0x0500) of class 0x27 and 0x6020..0x60FF; this
// table takes them before the system record, which keeps the others. The
// pages that edit these values write its item; the loader sets the field
// from what was stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ip/IpPhoneModels.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/ProgramSettings.h"

// The firmware chosen for one IP-phone model group.
struct ProvisioningSelection {
  static constexpr std::size_t kLabelLength = 99;
  static constexpr std::size_t kFileLength = 259;
  PbxText versionLabel;
  PbxText firmwareFile;
  bool operator==(const ProvisioningSelection&) const = default;
};

inline constexpr int kProvisioningVendors = 7;

// Where the IP phones find their firmware, and the version chosen for each
// model group: table 1 Thomson 0..2 and Cisco/Linksys 3..9, table 2
// Grandstream, table 3 Snom, table 4 Yealink 0..6, Polycom 7..9, Aastra 10..11.
struct ProvisioningBlock {
  static constexpr std::size_t kAddressLength = 260;
  static constexpr std::size_t kDirectoryLength = 259;
  PbxText versionsListAddress;  // item 0x273F
  std::array<PbxText, kProvisioningVendors> firmwareDirectory;
  PbxText localServerAddress;  // item 0x273A
  std::array<PbxText, kProvisioningVendors> localDirectory;
  PbxText yealinkCustomisation;  // second field of item 0x2774
  std::array<ProvisioningSelection, 10> table1;
  std::array<ProvisioningSelection, 13> table2;
  std::array<ProvisioningSelection, 16> table3;
  std::array<ProvisioningSelection, 12> table4;
  bool operator==(const ProvisioningBlock&) const = default;
};

// The block of a new configuration: the default provisioning address
// (kDefaultProvisioningUrl, a reserved name, so that nothing is fetched from
// an unrelated host until the installer types a server), no
// local server, no directory, no selection.
ProvisioningBlock DefaultProvisioningBlock();

class CProvisioningRecords : public CConfigTable {
 public:
  // The system record's classes; TakesItem keeps only the provisioning items.
  std::vector<TokenRange> TokenRanges() const override { return {{0x2700, 0x27FF}, {0x6020, 0x60FF}}; }
  // A system item (id 0x0500) of a selection, the two server addresses or
  // the Yealink customisation (0x2774).
  bool TakesItem(std::uint16_t token, std::uint16_t id) const override;
  // A version label, a firmware file (each family's payload form converted
  // to the file's path), an address cut to 260 or the customisation (second
  // field). Every group's two items are read back, those of the Polycom,
  // Snom D717 and Yealink T43U groups included.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // An item no longer stored: an address or the customisation goes back to
  // that of a new configuration; a selection's field is what the items still
  // stored make of it.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The addresses, the customisation and every selection (the directories
  // come from a download, not from items).
  void DescribeRecords(std::string& out) const override;
  // Before a load and for a new configuration: the block of a new
  // configuration, in memory only (nothing is written).
  void Clear() override { ResetBlock(); }
  [[nodiscard]] bool ResetToNew() override {
    ResetBlock();
    return true;
  }

  // The block as pages and rules read it; only the loaders change it.
  const ProvisioningBlock& Records() const { return block_; }
  // The selection of a model group: its position on the family's page
  // (ip/ProvisioningGroups.h); null for a group the family does not have.
  const ProvisioningSelection* Selection(ProvisioningFamily family, int group) const;
  // The vendors' directories of the latest versions-list download: on the
  // versions-list server and on the server the phones use. No item holds
  // them, so the download sets them by hand.
  void SetDirectories(const std::array<PbxText, kProvisioningVendors>& firmware,
                      const std::array<PbxText, kProvisioningVendors>& local) {
    block_.firmwareDirectory = firmware;
    block_.localDirectory = local;
  }
  // The block of a new configuration (DefaultProvisioningBlock).
  void ResetBlock() { block_ = DefaultProvisioningBlock(); }

 private:
  // Makes a selection's field again from the items that feed it, in the order
  // of a read; `value` (null: absent) stands for the item `token`.
  void RebuildSelectionField(std::uint16_t token, const std::uint8_t* value, std::uint16_t length);
  ProvisioningBlock block_ = DefaultProvisioningBlock();
};
