#pragma once
// The rules of the consistency check over a plain model of the
// configuration: each problem that would make the PBX behave unexpectedly
// becomes one text (UTF-8, at most 1000 bytes) in the current language.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui_helpers/ConsistencyModel.h"

namespace consistency {

constexpr std::size_t kProblemMax = 1000;

// Every problem of the model, in the order of the checks: companies, T2
// ports, IP-phone provisioning, shared lines, default routes, trunk numbers,
// groups, routes, trunk lines, DDI tables, numbering plan.
std::vector<std::string> FindProblems(const Model& model);

// ---- The pieces the checks share with other parts of the program ----

// The index in model.companies of the company with that number, or -1.
int FindCompanyIndex(const Model& model, std::uint8_t number);

// The node of a group key (bits 8..12 from generation 6 on, else 6..10).
unsigned GroupNodeOf(std::uint16_t key, unsigned generation);

// Whether the trunk lines that exist sit on ports of one type (15 counts as
// 5); lines or ports not found are skipped, so an empty list passes.
bool HaveSameTrunkPortType(const Model& model, const std::vector<std::uint16_t>& trunkLineKeys);

// Whether, in some working mode of its company, the trunk number has the DDI
// table as its DDI destination. When not, `message` receives "The trunk
// number '<label>'\ndoesn't use as destination the DDI table '<label>'" (the
// number stands for a record that does not exist). A trunk number or company
// that does not exist uses nothing.
bool CheckTrunkUsesDdiTable(const Model& model, std::uint16_t trunkNumberKey, std::uint16_t ddiTableKey,
                            std::string& message);

// The model codes that name the groups of an IP-phone family (family 0..6 in
// the order of Model::provisioning, which is that of the provisioning pages),
// by position.
std::span<const int> PhoneFamilyGroupCodes(int family);
// The group position of a model code in that family (the provisioning pages'
// model slot, ip/ProvisioningGroups.h), or -1.
int PhoneFamilyGroupOf(int family, int modelCode);
// Which vendor pages and model groups the extensions' phones use.
struct PhoneFamiliesInUse {
  // A family whose page is wanted: an extension with an IP phone of that
  // vendor (an Aastra model counts without an IP phone too).
  std::array<bool, kPhoneFamilies> families{};
  // For each family, which of its groups the extensions' phone models use.
  std::array<std::vector<bool>, kPhoneFamilies> groups;
};
PhoneFamiliesInUse IpPhoneFamiliesInUse(const Model& model);
// Appends one problem per used group whose chosen provisioning version is
// empty.
void CheckIpPhoneProvisioning(const ProvisioningFamily& family, const std::vector<bool>& used,
                              std::vector<std::string>& problems);

}  // namespace consistency
