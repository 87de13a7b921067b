/*
 * Holds the constant table of model groups and answers lookups in it by family, position, token or
 * model. Each lookup is a linear scan, and the spans and pointers it returns refer to the table
 * itself, so they stay valid for the whole run. The order of the rows matters: a family's rows
 * must be adjacent and in page order, because ProvisioningGroups cuts one run out of the table and
 * FindProvisioningGroup uses the position as an index into that run.
 */
#include "ip/ProvisioningGroups.h"

#include <algorithm>

namespace {

using F = ProvisioningFamily;

// Family, group, firmware item, version item, models, table and index.
constexpr ProvisioningGroup kGroups[] = {
    {F::Thomson, 0, 0x2744, 0x2746, {2}, 1, 1, 0},
    {F::Thomson, 1, 0x2745, 0x2747, {1}, 1, 1, 1},
    {F::Thomson, 2, 0x274E, 0x274F, {1}, 1, 1, 2},  // ST2030 with expansion module

    {F::CiscoLinksys, 0, 0x2740, 0x274A, {6}, 1, 1, 3},
    {F::CiscoLinksys, 1, 0x2741, 0x274B, {9}, 1, 1, 4},
    {F::CiscoLinksys, 2, 0x2742, 0x274C, {5}, 1, 1, 5},
    {F::CiscoLinksys, 3, 0x2743, 0x274D, {4}, 1, 1, 6},
    {F::CiscoLinksys, 4, 0x2753, 0x2754, {14, 15, 33, 41}, 4, 1, 7},
    {F::CiscoLinksys, 5, 0x602C, 0x602D, {57}, 1, 1, 8},
    {F::CiscoLinksys, 6, 0x603C, 0x603D, {67, 68}, 2, 1, 9},

    {F::Grandstream, 0, 0x273D, 0x2748, {31, 7, 8, 13}, 4, 2, 0},
    {F::Grandstream, 1, 0x273E, 0x2749, {10}, 1, 2, 1},
    {F::Grandstream, 2, 0x2750, 0x2751, {32, 11, 12}, 3, 2, 2},
    {F::Grandstream, 3, 0x2775, 0x2776, {30}, 1, 2, 3},
    {F::Grandstream, 4, 0x277B, 0x277C, {38}, 1, 2, 4},
    {F::Grandstream, 5, 0x277D, 0x277E, {39}, 1, 2, 5},
    {F::Grandstream, 6, 0x27F5, 0x27F6, {40}, 1, 2, 6},
    {F::Grandstream, 7, 0x27FA, 0x27FB, {42}, 1, 2, 7},
    {F::Grandstream, 8, 0x27FC, 0x27FD, {43}, 1, 2, 8},
    {F::Grandstream, 9, 0x275B, 0x275C, {46}, 1, 2, 9},
    {F::Grandstream, 10, 0x275D, 0x275E, {47}, 1, 2, 10},
    {F::Grandstream, 11, 0x6024, 0x6025, {51}, 1, 2, 11},
    {F::Grandstream, 12, 0x602A, 0x602B, {55, 64}, 2, 2, 12},

    {F::Snom, 0, 0x2755, 0x2756, {16}, 1, 3, 0},
    {F::Snom, 1, 0x27ED, 0x27EE, {45}, 1, 3, 1},
    {F::Snom, 2, 0x27EB, 0x27EC, {44}, 1, 3, 2},
    {F::Snom, 3, 0x6020, 0x6021, {49}, 1, 3, 3},
    {F::Snom, 4, 0x6022, 0x6023, {50}, 1, 3, 4},
    {F::Snom, 5, 0x6026, 0x6027, {52}, 1, 3, 5},
    {F::Snom, 6, 0x6028, 0x6029, {53}, 1, 3, 6},
    {F::Snom, 7, 0x602E, 0x602F, {58}, 1, 3, 7},
    {F::Snom, 8, 0x6030, 0x6031, {59}, 1, 3, 8},
    {F::Snom, 9, 0x6032, 0x6033, {60}, 1, 3, 9},
    {F::Snom, 10, 0x6034, 0x6035, {61}, 1, 3, 10},
    {F::Snom, 11, 0x6036, 0x6037, {62}, 1, 3, 11},
    {F::Snom, 12, 0x6038, 0x6039, {63}, 1, 3, 12},
    {F::Snom, 13, 0x603A, 0x603B, {66}, 1, 3, 13},
    {F::Snom, 14, 0x603E, 0x603F, {69}, 1, 3, 14},
    {F::Snom, 15, 0x6040, 0x6041, {70}, 1, 3, 15},

    {F::Yealink, 0, 0x2757, 0x2761, {19}, 1, 4, 0},
    {F::Yealink, 1, 0x2758, 0x2762, {20}, 1, 4, 1},
    {F::Yealink, 2, 0x2759, 0x2763, {21}, 1, 4, 2},
    {F::Yealink, 3, 0x275A, 0x2764, {22}, 1, 4, 3},
    {F::Yealink, 4, 0x2770, 0x2771, {28}, 1, 4, 4},
    {F::Yealink, 5, 0x2772, 0x2773, {29}, 1, 4, 5},
    {F::Yealink, 6, 0x6042, 0x6043, {71}, 1, 4, 6},

    {F::Polycom, 0, 0x2765, 0x2768, {23}, 1, 4, 7},
    {F::Polycom, 1, 0x2766, 0x2769, {24}, 1, 4, 8},
    {F::Polycom, 2, 0x2767, 0x276A, {25}, 1, 4, 9},

    {F::Aastra, 0, 0x276C, 0x276E, {26}, 1, 4, 10},
    {F::Aastra, 1, 0x276D, 0x276F, {27}, 1, 4, 11},
};

// Equals the sizes of the four tables of ProvisioningBlock together: 10 + 13 + 16 + 12. A new row
// needs this number and the size of its table raised as well; the check counts rows and does not
// compare their indexes or tokens.
static_assert(std::size(kGroups) == 51, "one group per provisioning selection");

}  // namespace

std::span<const ProvisioningGroup> AllProvisioningGroups() { return kGroups; }

// Finds the family's first row, then the first row after it of another family. CiscoLinksys gives
// the seven rows that follow Thomson's three. For a family without rows both searches end at the
// table's end, and the span is empty.
std::span<const ProvisioningGroup> ProvisioningGroups(ProvisioningFamily family) {
  const auto first = std::find_if(std::begin(kGroups), std::end(kGroups),
                                  [family](const ProvisioningGroup& g) { return g.family == family; });
  // Starts at the family's first row, since from the table's beginning it would stop at once for
  // any family but the first. Rows of the family after a gap would be left out.
  const auto last = std::find_if(first, std::end(kGroups),
                                 [family](const ProvisioningGroup& g) { return g.family != family; });
  return {first, last};
}

const ProvisioningGroup* FindProvisioningGroup(ProvisioningFamily family, int group) {
  const std::span<const ProvisioningGroup> groups = ProvisioningGroups(family);
  // The position is the index; the row's own group number is not compared. CiscoLinksys 4 is the
  // fifth row of its run, with models 14, 15, 33 and 41.
  return group >= 0 && static_cast<std::size_t>(group) < groups.size() ? &groups[static_cast<std::size_t>(group)]
                                                                        : nullptr;
}

const ProvisioningGroup* FindProvisioningGroupByToken(std::uint16_t token) {
  const auto it = std::find_if(std::begin(kGroups), std::end(kGroups), [token](const ProvisioningGroup& g) {
    // Either item finds the row, so a caller that must tell them apart compares the token again,
    // as FieldOfToken does. 0x2753 and 0x2754 both give CiscoLinksys 4.
    return g.firmwareToken == token || g.versionToken == token;
  });
  return it == std::end(kGroups) ? nullptr : &*it;
}

// Models() spans modelCount codes, so the zeros that fill up a shorter list never match and model
// 0 gives null. Model 1 stands in Thomson groups 1 and 2, and the table's order makes group 1 the
// answer.
const ProvisioningGroup* FindProvisioningGroupOfModel(int model) {
  for (const ProvisioningGroup& g : kGroups)
    for (int code : g.Models())
      if (code == model) return &g;
  return nullptr;
}

