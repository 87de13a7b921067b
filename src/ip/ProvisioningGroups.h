#pragma once
// The model groups of the vendors' firmware pages: for each (page, group)
// the two system items (id 0x0500) that carry the group's choice, the models
// whose phones run it, and where its selection sits in the provisioning
// block's four tables. Every reader of the selections (the pages, the
// configuration check, the firmware reminder, the loader, the discard of the
// version items) goes through this one table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ip/IpPhoneModels.h"

struct ProvisioningGroup {
  ProvisioningFamily family;
  int group;                     // position on the family's page
  std::uint16_t firmwareToken;   // where the phones find the firmware
  std::uint16_t versionToken;    // the chosen version's label
  std::array<int, 4> models;     // type codes of the group's phones
  int modelCount;
  int table;                     // 1..4: ProvisioningBlock::table1..table4
  int selection;                 // index in that table

  std::span<const int> Models() const { return {models.data(), static_cast<std::size_t>(modelCount)}; }
};

// The 51 groups, family by family in the order of the enumeration, each
// family's groups in page order.
std::span<const ProvisioningGroup> AllProvisioningGroups();
// The groups of one family's page, in page order.
std::span<const ProvisioningGroup> ProvisioningGroups(ProvisioningFamily family);
// The group at that position of the family's page; null beyond its groups.
const ProvisioningGroup* FindProvisioningGroup(ProvisioningFamily family, int group);
// The group whose firmware or version item has that token; null for another.
const ProvisioningGroup* FindProvisioningGroupByToken(std::uint16_t token);
// The group whose phones include that model (the first of its page, for the
// Thomson ST2030 that two groups share); null for a model no page lists.
const ProvisioningGroup* FindProvisioningGroupOfModel(int model);
