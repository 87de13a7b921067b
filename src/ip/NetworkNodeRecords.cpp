#include "ip/NetworkNodeRecords.h"

#include <algorithm>
#include <set>

#include "store/ParamSetters.h"

namespace {

constexpr std::uint16_t kVpnItemTokens = 0x3900;  // class 0x39

}  // namespace

void CNetworkNodeRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* /*value*/,
                                    std::uint16_t /*length*/) {
  auto it = std::find_if(records_.begin(), records_.end(), [id](const CNetworkNode& n) { return n.key == id; });
  if (it == records_.end()) {
    records_.push_back(CNetworkNode{id});
    it = records_.end() - 1;
  }
  if ((token & 0xFF00) == kVpnItemTokens) {
    it->hasVpnItems = true;
  } else {
    it->hasNodeItems = true;
  }
}

const CNetworkNode* CNetworkNodeRecords::FindByKey(std::uint16_t key) const {
  auto it = std::find_if(records_.begin(), records_.end(), [key](const CNetworkNode& n) { return n.key == key; });
  return it == records_.end() ? nullptr : &*it;
}

bool CNetworkNodeRecords::NodeExists(std::uint16_t key) const {
  const CNetworkNode* node = FindByKey(key);
  return node && node->hasNodeItems;
}

bool CNetworkNodeRecords::DeleteVpnItems(std::uint16_t key) {
  if (!DeleteParamsOfIds(&key, 1, kVpnItemTokens, 0xFF00)) return false;
  auto it = std::find_if(records_.begin(), records_.end(), [key](const CNetworkNode& n) { return n.key == key; });
  if (it == records_.end()) return true;
  it->hasVpnItems = false;
  if (!it->hasNodeItems) records_.erase(it);
  return true;
}
