/*
 * Edits the static routes of one port, holding each route as a row of four address cells in the
 * base page. LoadRows fills the cells from the port, OnKillActive checks every row, and Save
 * writes or deletes the changed ones. Save does not check again, so it relies on OnKillActive
 * having passed. The WAN cell can show a default that is not stored, and wanStored_ remembers
 * which rows really have one.
 */
#include "ip/ui/StcRoute.h"

#include <QLayout>

#include "image/ConfigImage.h"
#include "ip/ui/NetworkValues.h"
#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kRouteLabelId = 1869;       // S.R.
constexpr unsigned kEraseTextId = 1910;        // Erase
constexpr unsigned kGatewayMisfitId = 1872;    // Gateway incompatible with the other network settings!
constexpr unsigned kIncompleteRouteId = 1930;  // Static route wrong or incomplete!
constexpr std::uint32_t kDefaultWanAddress = 0xC0A80080u;  // 192.168.0.128
enum RouteField { kRouteDestination, kRouteMask, kRouteGateway, kRouteWan };
constexpr std::array<CAddressRowsPage::Field, 4> kRouteFields{{
    {CStcRoute::IDC_DESTINATION, 1168, 582},  // IP address
    {CStcRoute::IDC_MASK, 1169, 593},         // Subnet mask
    {CStcRoute::IDC_GATEWAY, 1170, 594},      // Default gateway
    {CStcRoute::IDC_WAN_ADDRESS, 1172, 866},  // IP WAN address
}};

}  // namespace

CStcRoute::CStcRoute(std::uint16_t portCode, QWidget* parent)
    : CAddressRowsPage(portCode, kStaticRouteCount, kRouteLabelId, kRouteFields, parent) {
  SetPageCaptionId(this, kCaptionId);
  platform::PushButton* erase = AddButton(IDC_ERASE);
  // The base constructor must have built the row group and its layout by now; the button is moved
  // into them.
  erase->setParent(Control(IDC_ROW_GROUP));
  Control(IDC_ROW_GROUP)->layout()->addWidget(erase);
}

void CStcRoute::OnInitDialog() {
  SetCtrlTextFromId(Control(IDC_ERASE), kEraseTextId, false);
  CAddressRowsPage::OnInitDialog();
}

void CStcRoute::LoadRows() {
  const CPortInfo* info = Port();
  if (!info) return;
  const FlaggedValue& wan = TheConfigImage().system.Record().wanAddress;
  const std::uint32_t defaultWan = wan.present ? wan.value : kDefaultWanAddress;
  for (int row = 0; row < kStaticRouteCount; ++row) {
    const auto n = static_cast<std::size_t>(row);
    Load(row, kRouteDestination, info->routeDest[n]);
    Load(row, kRouteMask, info->routeMask[n]);
    Load(row, kRouteGateway, info->routeGateway[n]);
    // Kept apart from the cell, which looks the same afterwards whether its value was stored or is
    // the default.
    wanStored_[n] = info->routeWan[n].set != 0;
    Cell& wanCell = At(row, kRouteWan);
    wanCell.value = wanStored_[n] ? info->routeWan[n].value : defaultWan;
    // Even an unused route gets a filled WAN cell, which is why IsEmptyRoute also looks at its
    // changed mark.
    wanCell.blank = false;
  }
}

void CStcRoute::OnCommand(int id, platform::Notice notice) {
  // Erase only blanks the shown fields; the stored route is deleted later by Save, when
  // IsEmptyRoute holds.
  if (id == IDC_ERASE && notice == platform::Notice::Clicked) {
    // The controls' notices mark the four fields changed and blank.
    for (const Field& field : kRouteFields) ControlAs<platform::IpAddressCtrl>(field.control)->Clear();
    return;
  }
  CAddressRowsPage::OnCommand(id, notice);
}

// An unused route passes with its default WAN address showing, and so does one whose other three
// fields were cleared by hand beside an unedited stored WAN address. A WAN address typed alone
// makes the route not empty, and OnKillActive then refuses it as incomplete.
bool CStcRoute::IsEmptyRoute(int row) const {
  const Cell& wan = At(row, kRouteWan);
  return At(row, kRouteDestination).blank && At(row, kRouteMask).blank && At(row, kRouteGateway).blank &&
         (wan.blank || !wan.changed);
}

bool CStcRoute::GatewayFits(int row) const {
  const Cell& gateway = At(row, kRouteGateway);
  const CPortInfo* info = Port();
  const CSystemRecord& record = TheConfigImage().system.Record();
  const std::uint32_t lan2 = record.lan2Address.present ? record.lan2Address.value : 0;
  unsigned errorId = 0;
  auto fits = [&](std::uint32_t address, std::uint32_t mask) {
    return CheckNetmaskAndGateway(address, mask, gateway.value, true, true, gateway.changed != 0, gateway.blank,
                                  errorId) == 0;
  };
  // Fitting one of the two networks is enough. Without port data only the secondary LAN is tried.
  // The errorId of either test is dropped, as the caller shows one text for both.
  return (info && fits(info->ipAddress, info->subnetMask)) || fits(lan2, record.lan2Mask);
}

bool CStcRoute::OnKillActive() {
  if (!RefusePartialAddresses()) return false;
  for (int row = 0; row < kStaticRouteCount; ++row) {
    // A gateway of 0 skips this test and is left to the completeness test below.
    if (At(row, kRouteGateway).value != 0 && !GatewayFits(row)) {
      // Routes are shown one at a time, so the refused one must be brought up before the focus
      // goes to its field.
      SelectRow(row);
      return RefuseControl(*this, kGatewayMisfitId, IDC_GATEWAY);
    }
    unsigned errorId = 0;
    // Address and gateway are passed as 0, so this call judges the mask by itself, on empty rows
    // too.
    if (CheckNetmaskAndGateway(0, At(row, kRouteMask).value, 0, false, true, false, true, errorId) != 0) {
      SelectRow(row);
      return RefuseControl(*this, errorId, IDC_MASK);
    }
    auto given = [&](int field) { return !At(row, field).blank && At(row, field).value != 0; };
    const bool complete = given(kRouteDestination) && given(kRouteMask) && given(kRouteGateway);
    if (!IsEmptyRoute(row) && !complete) {
      SelectRow(row);
      return RefuseControl(*this, kIncompleteRouteId, IDC_DESTINATION);
    }
  }
  return true;
}

bool CStcRoute::Save() {
  if (!Port()) return true;
  // The port takes each route from its item once written or deleted.
  for (int row = 0; row < kStaticRouteCount; ++row) {
    if (!RowChanged(row)) continue;
    const auto n = static_cast<std::size_t>(row);
    // The items are consecutive: row 0 is 0x33F0 and row 15 is 0x33FF.
    const auto token = static_cast<std::uint16_t>(TOKEN_PORT_STATIC_ROUTE + row);
    if (IsEmptyRoute(row)) {
      // A failed delete or write ends the save; rows already handled stay done and later ones are
      // not tried.
      if (!Write(DeleteParam(token, Code()))) return false;
      wanStored_[n] = false;
      continue;
    }
    const std::uint32_t destination = At(row, kRouteDestination).value;
    const std::uint32_t mask = At(row, kRouteMask).value;
    const std::uint32_t gateway = At(row, kRouteGateway).value;
    const Cell& wan = At(row, kRouteWan);
    // The WAN address goes with the route when the route has one stored or
    // the user gave one; the page's default alone is left out.
    const bool withWan = !wan.blank && wan.value != 0 && (wan.changed || wanStored_[n]);
    // Only the fields the user changed go onto the route as stored; the
    // others keep what the PBX holds.
    const auto field = [&](std::uint32_t value, int cell) {
      return store::EditedField{PbxText::Stored(JoinAddressFields({value})), At(row, cell).changed != 0};
    };
    // The order is that of the stored item, gateway before mask, unlike the page's cells. The WAN
    // address is at index 3 in both, so kRouteWan can also name the field to drop.
    std::vector<store::EditedField> fields = {field(destination, kRouteDestination), field(gateway, kRouteGateway),
                                              field(mask, kRouteMask)};
    if (withWan) fields.push_back(field(wan.value, kRouteWan));
    // The WAN address taken out: the route as stored loses its last field.
    const bool saved = wan.changed && !withWan
                           ? store::SetChangedFieldsOnStored(token, Code(), fields, kRouteWan)
                           : store::SetChangedFieldsOnStored(token, Code(), fields);
    if (!Write(saved)) return false;
    // Updated only after the write succeeded, so the next save of this row knows whether a WAN
    // address is stored.
    wanStored_[n] = withWan;
  }
  return true;
}
