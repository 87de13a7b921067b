/*
 * Edits the remote-access settings of the system record: a number, a route and three addresses.
 * Opening fills the controls and clears the changed flags, each edit raises the flag of its field,
 * OnKillActive validates, and OnApply repeats that validation before Save writes the flagged
 * values. The three addresses share one stored item, so they are written or deleted together.
 * kRemAddresses, the record's pbxAddressPool and addressChanged_ are indexed alike and must keep
 * the same order.
 */
#include "system/ui/RemAcc.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>

#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/ValueControls.h"
#include "system/SystemTokens.h"
#include "trunks/RouteRecords.h"
#include "ui_helpers/ui/AddressFields.h"

namespace {

constexpr std::uint16_t kRemoteAccessChangeMask = 2;  // the table-changed notice's mask
constexpr unsigned kRemSelectRoute = 642;             // Select a route!

// Labels, their texts and the constructor's fields pair up by index, one grid row each.
constexpr int kRemLabels[] = {1206, 1208, 1210, 1212, 1214};
constexpr unsigned kRemLabelTexts[] = {637, 638, 639, 640, 641};
constexpr int kRemAddresses[] = {CRemAcc::IDC_PBX_ADDRESS, CRemAcc::IDC_POOL_START, CRemAcc::IDC_POOL_END};

// Lower-case hexadecimal without prefix or leading zeros: 0xC0A80001 gives "c0a80001" and 0 gives
// "0". Eight digits and the terminator fit the 12 bytes.
std::string RemHex(std::uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

}  // namespace

// The profile is read once, here; a later change of profile does not reach a page that already
// exists.
CRemAcc::CRemAcc(QWidget* parent) : CRecordPage({}, parent), addressesLocked_(!IsProfileAboveInstaller()) {
  SetPageCaptionId(this, kCaptionId);
  auto* grid = new QGridLayout;
  const int fields[] = {IDC_NUMBER, IDC_ROUTE, IDC_PBX_ADDRESS, IDC_POOL_START, IDC_POOL_END};
  for (int r = 0; r < 5; ++r) {
    grid->addWidget(AddLabel(kRemLabels[r]), r, 0);
    QWidget* field = nullptr;
    if (fields[r] == IDC_NUMBER) {
      platform::Edit* number = AddEdit(IDC_NUMBER);
      // The same limit is handed to the writer in Save.
      number->SetLimitText(static_cast<int>(CSystemRecord::kNumberMax));
      field = number;
    } else if (fields[r] == IDC_ROUTE) {
      field = AddCombo(IDC_ROUTE);
    } else {
      field = AddIpAddress(fields[r]);
    }
    grid->addWidget(field, r, 1);
  }
  auto* layout = new QVBoxLayout(Body());
  layout->addLayout(grid);
  layout->addStretch(1);
}

void CRemAcc::OnInitDialog() {
  initialising_ = 1;
  SetDlgTextsFromIds(*this, kRemLabels, kRemLabelTexts, true);
  const CSystemRecord& record = TheConfigImage().system.Record();
  SetItemPbxText(IDC_NUMBER, PbxText::Held(record.serviceCentre));
  for (std::size_t i = 0; i < std::size(kRemAddresses); ++i) {
    const auto& value = record.pbxAddressPool[i];
    SetIpCtrlFromOptional(*ControlAs<platform::IpAddressCtrl>(kRemAddresses[i]),
                          {static_cast<std::uint32_t>(value.present), value.value});
  }
  // No row chosen when the stored key is no route.
  FillRouteCombo(ControlAs<QComboBox>(IDC_ROUTE), record.remoteAccessRoute);
  // The addresses stay visible but cannot be edited, so their flags stay clear and Save leaves the
  // stored item alone.
  if (addressesLocked_)
    for (int id : kRemAddresses) EnableControl(id, false);
  // Cleared after the controls are filled, so that every flag starts at zero whatever the filling
  // reported.
  numberChanged_ = routeChanged_ = 0;
  for (int& flag : addressChanged_) flag = 0;
  initialising_ = 0;
}

void CRemAcc::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_NUMBER && notice == platform::Notice::EditChange) {
    MarkPageModified(this, numberChanged_, initialising_);
    return;
  }
  if (id == IDC_ROUTE && notice == platform::Notice::SelChange) {
    MarkPageModified(this, routeChanged_, initialising_);
    return;
  }
  for (std::size_t i = 0; i < std::size(kRemAddresses); ++i) {
    if (id == kRemAddresses[i] && notice == platform::Notice::EditChange) {
      MarkPageModified(this, addressChanged_[i], initialising_);
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

bool CRemAcc::OnKillActive() {
  if (!RefuseIncompleteAddresses(*this)) return false;
  const std::string number = GetItemPbxText(IDC_NUMBER).Bytes();
  // An untouched number is not checked, so an odd stored value does not keep the user on the page.
  // An empty number is accepted as well.
  if (numberChanged_ && !number.empty()) {
    unsigned errorId = 0;
    if (!CheckDialString(number, {}, false, false, errorId)) return RefuseControl(*this, errorId, IDC_NUMBER);
  }
  // A stored key that matches no route leaves the combo without a row, which is refused only once
  // the user has touched it. Since OnApply runs this check first, Save always has a chosen row
  // when routeChanged_ is set.
  if (routeChanged_ && ComboGetCurSel(IDC_ROUTE) < 0) return RefuseControl(*this, kRemSelectRoute, IDC_ROUTE);
  return true;
}

bool CRemAcc::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  numberChanged_ = routeChanged_ = 0;
  for (int& flag : addressChanged_) flag = 0;
  return saved;
}

// Writes in the order number, route, addresses and stops at the first failure; values already
// written are not taken back.
bool CRemAcc::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  std::string number;  // the writer's copy
  if (!Write(WriteTextIfChanged(numberChanged_ != 0, number, CSystemRecord::kNumberMax, GetItemPbxText(IDC_NUMBER),
                                TOKEN_SERVICE_CENTRE, ID_SYSTEM)))
    return false;
  if (routeChanged_) {
    const auto key = static_cast<std::uint16_t>(ComboRowKey(ControlAs<QComboBox>(IDC_ROUTE), ComboGetCurSel(IDC_ROUTE)));
    if (!Write(SetNumberParam(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM, key))) return false;
  }
  // A change of number or route alone ends here, without the notice to the PBX.
  if (!addressChanged_[0] && !addressChanged_[1] && !addressChanged_[2]) return true;
  // Only the addresses the user changed: the others keep what is stored. The
  // item goes when every address ends blank.
  const auto& stored = TheConfigImage().system.Record().pbxAddressPool;
  bool allBlank = true;
  std::vector<store::EditedField> fields;
  for (std::size_t i = 0; i < std::size(kRemAddresses); ++i) {
    auto* control = ControlAs<platform::IpAddressCtrl>(kRemAddresses[i]);
    const bool changed = addressChanged_[i] != 0;
    // An edited address is judged by its control, an untouched one by its stored value. If only
    // the first address is stored and the user blanks it, all three count as blank and the item is
    // deleted; if the pool start is also stored and untouched, the item stays and the first
    // address is written as 0.
    allBlank = allBlank && (changed ? control->IsBlank() : stored[i].value == 0);
    // A blank control stands for 0.0.0.0 beside the others.
    fields.push_back({PbxText::Stored(RemHex(control->GetAddress())), changed});
  }
  if (allBlank) {
    if (!Write(DeleteParam(TOKEN_REMOTE_ADDRESSES, ID_SYSTEM))) return false;
  } else {
    if (!Write(store::SetChangedFieldsOnStored(TOKEN_REMOTE_ADDRESSES, ID_SYSTEM, fields))) return false;
  }
  // While connected the PBX hears that its remote-access addresses changed.
  store::NotifyPbxTableChanged(kRemoteAccessChangeMask, 0);
  return true;
}
