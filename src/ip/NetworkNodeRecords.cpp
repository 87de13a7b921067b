#include "ip/NetworkNodeRecords.h"

#include <algorithm>
#include <set>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"
#include "ip/IpTokens.h"
#include "store/RecordText.h"

namespace {


std::uint32_t HexField(std::string_view text) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// "192.168.0.1": the address as the node lists show it.
bool IsRouteOrTrunkLineKey(std::uint16_t key) {
  return (key & 0xC000) == 0x4000 || ((key & 0xC000) == 0 && (key & 0xFF00) == 0x0300);
}

}  // namespace

void CNetNodeRec::LoadParam(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  const std::string first(fields.empty() ? std::string_view() : fields[0]);
  switch (token) {
    case TOKEN_VPN_NAME: name = PbxText::Held(first.substr(0, kNameMax)); break;
    case TOKEN_VPN_PHONE: phone = first.substr(0, kPhoneMax); break;
    case TOKEN_VPN_SELECTION: selection = static_cast<std::uint16_t>(HexField(first)); break;
    case TOKEN_NODE_REGISTER_SERVER: registerServer = HexField(first); break;
    case TOKEN_NODE_ADDRESSES:
      // Address, number, address, number ...; a last address without its
      // number gets 0; an empty field ends the list, which replaces the one
      // held.
      addresses.clear();
      numbers.clear();
      for (std::size_t i = 0; i < fields.size() && !fields[i].empty(); i += 2) {
        addresses.push_back(HexField(fields[i]));
        numbers.push_back(i + 1 < fields.size() ? HexField(fields[i + 1]) : 0);
      }
      break;
    default: break;
  }
}

std::string CNetNodeRec::FormatAddressList() const {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const std::uint32_t number = i < numbers.size() ? numbers[i] : 0;
    entries.push_back(FormatIpDotted(addresses[i]) + " (" + std::to_string(static_cast<std::int32_t>(number)) + ")");
  }
  return JoinList(entries, true);
}

std::string CNetNodeRec::FormatRegisterServer() const { return FormatIpDotted(registerServer); }

PbxText CNetNodeRec::FormatLabel() const { return PbxText::Stored(std::to_string(GetNumber()) + "-") + name; }

void CNetworkNodeRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                    std::uint16_t length) {
  CNetNodeRec& node = records_.FindOrAdd(id);
  if (ClassOfToken(token) == 0x39) node.vpn = true;
  node.LoadParam(token, value, length);
}

bool CNetworkNodeRecords::DeleteReferencesTo(std::uint16_t key) {
  if (!IsRouteOrTrunkLineKey(key)) return true;
  // The ids first: a delete may wait for the PBX, and the list must not be
  // walked across it.
  std::vector<std::uint16_t> using_;
  for (const CNetNodeRec* node : Records())
    if (node->vpn && node->selection == key) using_.push_back(node->id);
  for (std::uint16_t id : using_)
    if (FindByKey(id) && !DeleteParam(TOKEN_VPN_SELECTION, id)) return false;
  return true;
}

std::vector<const CNetNodeRec*> CNetworkNodeRecords::VpnNodes() const {
  std::vector<const CNetNodeRec*> nodes;
  for (const CNetNodeRec* node : Records())
    if (node->vpn) nodes.push_back(node);
  return nodes;
}

std::vector<const CNetNodeRec*> CNetworkNodeRecords::LearnedNodes() const {
  std::vector<const CNetNodeRec*> nodes;
  for (const CNetNodeRec* node : Records())
    if (!node->vpn && !node->ownNode) nodes.push_back(node);
  return nodes;
}

void CNetworkNodeRecords::AddOwnNode(std::uint16_t id) {
  ClearOwnNode(id);
  records_.FindOrAdd(id).ownNode = true;
}

void CNetworkNodeRecords::ClearOwnNode(std::uint16_t except) {
  for (std::uint16_t other : records_.Ids()) {
    CNetNodeRec* node = records_.FindToLoad(other);
    if (other == except || !node->ownNode) continue;
    node->ownNode = false;
    if (!HoldsItems(other)) records_.RemoveRecord(other);
  }
}

bool CNetworkNodeRecords::HoldsItems(std::uint16_t id) {
  for (std::uint16_t token : {TOKEN_VPN_NAME, TOKEN_VPN_PHONE, TOKEN_VPN_SELECTION, TOKEN_NODE_REGISTER_SERVER, TOKEN_NODE_ADDRESSES})
    if (DataMem().Lookup(token, id)) return true;
  return false;
}

void CNetworkNodeRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  CNetNodeRec* node = records_.FindToLoad(id);
  if (!node) return;
  switch (token) {
    case TOKEN_VPN_NAME: node->name = {}; break;
    case TOKEN_VPN_PHONE: node->phone.clear(); break;
    case TOKEN_VPN_SELECTION: node->selection = 0; break;
    case TOKEN_NODE_REGISTER_SERVER: node->registerServer = 0; break;
    case TOKEN_NODE_ADDRESSES:
      node->addresses.clear();
      node->numbers.clear();
      break;
    default: break;
  }
  node->vpn = DataMem().Lookup(TOKEN_VPN_NAME, id) || DataMem().Lookup(TOKEN_VPN_PHONE, id) ||
              DataMem().Lookup(TOKEN_VPN_SELECTION, id);
  // Nobody holds a node across a write (the pages find it by id): with no
  // item left, and not the own node, it goes as a read would not make it.
  if (!node->ownNode && !HoldsItems(id)) records_.RemoveRecord(id);
}

void CNetworkNodeRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t id : recordtext::SortedKeys(records_.Ids())) {
    const CNetNodeRec& n = *FindByKey(id);
    recordtext::Line line(out, "node", id);
    line.Num("own", n.ownNode).Num("vpn", n.vpn).Text("name", n.name.Bytes()).Text("phone", n.phone);
    line.Num("selection", n.selection).Num("register", n.registerServer);
    for (std::size_t i = 0; i < n.addresses.size(); ++i)
      line.Num("address", n.addresses[i]).Num("number", i < n.numbers.size() ? n.numbers[i] : 0);
  }
}

std::vector<std::uint32_t> CNetworkNodeRecords::CollectIds(bool includeOwn) const {
  std::vector<std::uint32_t> ids{kNetNodeIdBase};
  for (const CNetNodeRec* node : Records())
    if (includeOwn || !node->ownNode) ids.push_back(node->id);
  return ids;
}

int CNetworkNodeRecords::CountNotOwn() const {
  return static_cast<int>(std::count_if(Records().begin(), Records().end(), [](const CNetNodeRec* n) { return !n->ownNode; }));
}

std::vector<unsigned> CNetworkNodeRecords::OtherNodeNumbers() const {
  std::set<unsigned> numbers;
  for (const CNetNodeRec* node : Records())
    if (!node->ownNode && (node->id & 0xF000) == kNetNodeIdBase) numbers.insert(node->GetNumber());
  return {numbers.begin(), numbers.end()};
}

unsigned CNetworkNodeRecords::FreeVpnNumber() const {
  std::vector<std::uint32_t> used = CollectIds(true);
  const unsigned number = FindFirstFreeId(used, kNetNodeIdBase, kMaxVpnNodeNumber);
  return number == 0 ? 1 : number;
}

std::optional<PbxText> CNetworkNodeRecords::Label(std::uint16_t id) const {
  const CNetNodeRec* node = FindByKey(id);
  if (!node || !node->vpn) return std::nullopt;
  return node->FormatLabel();
}

store::Creation CNetworkNodeRecords::AddVpnNode(unsigned number, const PbxText& name, const PbxText& phone,
                                                std::uint16_t selection) {
  const auto id = static_cast<std::uint16_t>(kNetNodeIdBase | (number & 0xFF));
  // A node is listed while an item of it is stored.
  if (FindByKey(id)) return store::Creation::KeyTaken;
  ListNewVpnNode(id);
  store::CreationWrites writes;
  if (writes.CreateText(TOKEN_VPN_NAME, id, name.Cut(CNetNodeRec::kNameMax)) == store::Creation::Created) {
    // A new node has no phone item to delete: an empty phone writes none.
    const PbxText number = phone.Cut(CNetNodeRec::kPhoneMax);
    if (!number.empty()) writes.Text(TOKEN_VPN_PHONE, id, number);
    writes.Number(TOKEN_VPN_SELECTION, id, selection);
  }
  const store::Creation created = writes.Result();
  // Refused or taken back: the new node goes again, unless the PBX holds
  // items of it.
  if (created != store::Creation::Created && !HasItemsOfId(id, 0, 0)) records_.RemoveRecord(id);
  return created;
}

// Each setter writes; the loader changes the node once the PBX took it.
bool CNetworkNodeRecords::SetVpnName(std::uint16_t id, const PbxText& name) {
  return SetTextParam(TOKEN_VPN_NAME, id, name.Cut(CNetNodeRec::kNameMax));
}

bool CNetworkNodeRecords::SetVpnPhone(std::uint16_t id, const PbxText& phone) {
  return SetTextParamOrDelete(TOKEN_VPN_PHONE, id, phone.Cut(CNetNodeRec::kPhoneMax));
}

bool CNetworkNodeRecords::SetVpnSelection(std::uint16_t id, std::uint16_t selection) {
  return SetNumberParam(TOKEN_VPN_SELECTION, id, selection);
}

bool CNetworkNodeRecords::DeleteVpnItems(std::uint16_t id) {
  // Stopped or not, the node keeps the fields whose items are still stored:
  // each delete forgot its own.
  return DeleteParamsOfIds(&id, 1, TOKEN_VPN_ITEM, 0xFF00);
}

bool CNetworkNodeRecords::DeleteRecord(std::uint16_t id) {
  // The items first (and what the PBX announced of it meanwhile), the
  // record once none is left. The learned items (class 0x3A) stay stored:
  // with any of them left the node stays, a learned node, as a read makes it.
  if (!DeleteVpnItems(id)) return false;
  if (!HoldsItems(id)) records_.RemoveRecord(id);
  return true;
}
