#include "ip/ui/LocalNets.h"

#include <array>

#include "ip/ui/NetworkValues.h"
#include "store/ParamSetters.h"
#include "system/PortInfo.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kLocalNetLabelId = 1880;  // L.N.
constexpr unsigned kNoMaskId = 66350;         // Specify a subnet mask!
enum LocalNetField { kNetAddress, kNetMask };
constexpr std::array<CAddressRowsPage::Field, 2> kLocalNetFields{{
    {CLocalNets::IDC_ADDRESS, 1168, 582},  // IP address
    {CLocalNets::IDC_MASK, 1169, 593},     // Subnet mask
}};

}  // namespace

CLocalNets::CLocalNets(std::uint16_t portCode, QWidget* parent)
    : CAddressRowsPage(portCode, kLocalNetCount, kLocalNetLabelId, kLocalNetFields, parent) {
  SetPageCaptionId(this, kCaptionId);
}

void CLocalNets::LoadRows() {
  const CPortInfo* info = Port();
  if (!info) return;
  for (int row = 0; row < kLocalNetCount; ++row) {
    Load(row, kNetAddress, info->localNetAddr[static_cast<std::size_t>(row)]);
    Load(row, kNetMask, info->localNetMask[static_cast<std::size_t>(row)]);
  }
}

bool CLocalNets::OnKillActive() {
  if (!RefusePartialAddresses()) return false;
  for (int row = 0; row < kLocalNetCount; ++row) {
    unsigned errorId = 0;
    const Cell& address = At(row, kNetAddress);
    const Cell& mask = At(row, kNetMask);
    // An address without a mask would make a network of every address.
    if (!address.blank && address.value != 0 && (mask.blank || mask.value == 0)) {
      errorId = kNoMaskId;
    } else if (CheckNetmaskAndGateway(0, mask.value, 0, false, true, false, true, errorId) == 0) {
      continue;
    }
    SelectRow(row);
    return RefuseControl(*this, errorId, IDC_MASK);
  }
  return true;
}

bool CLocalNets::Save() {
  if (!Port()) return true;
  // The port takes each network from its item once written or deleted.
  for (int row = 0; row < kLocalNetCount; ++row) {
    if (!RowChanged(row)) continue;
    Cell& address = At(row, kNetAddress);
    const Cell& mask = At(row, kNetMask);
    const auto token = static_cast<std::uint16_t>(TOKEN_PORT_LOCAL_NET + row);
    if (address.blank && mask.blank) {
      if (!Write(DeleteParam(token, Code()))) return false;
      continue;
    }
    // The port keeps the network itself, not the host typed in it.
    const std::uint32_t network = address.value & mask.value;
    if (!Write(SetTextParam(token, Code(), PbxText::Stored(JoinAddressFields({network, mask.value}))))) return false;
    address.value = network;
  }
  if (ShownRow() >= 0) ShowRow(ShownRow());
  return true;
}
