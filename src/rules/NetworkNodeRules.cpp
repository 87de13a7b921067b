// The members of the network-node table (ip/NetworkNodeRecords.h) whose work
// reaches other tables through the image: the other nodes are those that are
// not the system record's own node.
#include <set>

#include "image/ConfigImage.h"
#include "ip/NetworkNodeRecords.h"

namespace {
constexpr std::uint16_t kNodeKeyBase = 0x1000;
}  // namespace

std::vector<unsigned> CNetworkNodeRecords::OtherNodeNumbers() const {
  const FlaggedValue& own = TheConfigImage().system.record.ownNode;
  const long ownKey = own.present ? static_cast<long>(own.value) : -1;
  std::set<unsigned> numbers;
  for (const CNetworkNode& node : records_) {
    if ((node.key & 0xF000) != kNodeKeyBase || node.key == ownKey) continue;
    numbers.insert(node.key & 0xEFFFu);
  }
  return {numbers.begin(), numbers.end()};
}
