#include "ip/ui/NetworkTables.h"

namespace {
constexpr int R = kRightAligned;
constexpr int L = kLeftAligned;
}  // namespace

CVpnNodeTable::CVpnNodeTable()
    : CTableModule(TK_VPN, TableKindInfo{.rootTextId = 942,  // Virtual private network
                                         .eraseTitleId = 947,
                                         .eraseQuestionId = 948}) {}

std::vector<TabColumnSet> VpnColumnSets() {
  return {MakeColumnSet(TK_VPN, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {129, 50, R}, {132, 180, L}, {945, 210, L}, {460, 105, L}})};
}
