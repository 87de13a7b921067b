/*
 * Hands two table modules their kind and text ids through the base constructor, and builds the
 * column set for the web relay list. Neither class adds behaviour of its own.
 */
#include "ip/ui/NetworkTables.h"

namespace {
constexpr int R = kRightAligned;
constexpr int L = kLeftAligned;
}  // namespace

CIpClientServiceTable::CIpClientServiceTable()
    : CTableModule(TK_IP_CLIENT_SERVICES, TableKindInfo{.rootTextId = 927,  // IP client services
                                                        .hasList = false,
                                                        .hasMenus = false}) {}

CWebRelayTable::CWebRelayTable()
    : CTableModule(TK_WEB_RELAY, TableKindInfo{.rootTextId = 1825,  // Web relay
                                               .eraseTitleId = 1828,
                                               .eraseQuestionId = 1829}) {}

std::vector<TabColumnSet> WebRelayColumnSets() {
  // Texts 129, 132, 582 and 1031 also label the relay dialog's fields.
  return {MakeColumnSet(TK_WEB_RELAY, 0, 1, platform::kSortAscending,
                        {kBlankColumn, {129, 60, R}, {132, 140, L}, {582, 100, L}, {1031, 60, L}})};
}
