/*
 * Changes the type and the outgoing-call limit of several routes in one go. OnInitDialog fills
 * both fields from the selected routes and then lowers the two changed flags, which OnCommand
 * raises again when a field is edited. Validate refuses, and Write stores, only fields whose flag
 * is up, so an untouched field leaves each route its own value. Write works route by route and
 * hands back the keys it finished.
 */
#include "trunks/ui/ModRoute.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "trunks/RouteRecords.h"
#include "rules/TrunkDialogRules.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kModRouteTitleId = 510;  // Routes modify
constexpr unsigned kModRouteTypeTextId = 133;
constexpr unsigned kModRouteLimitTextId = 506;  // Max outgoing calls
// The order sets the combo's rows, and Write relies on Sequential being row 1.
constexpr unsigned kModRouteTypeTextIds[] = {205, 206};  // Fixed, Sequential

CTableModule* ModRouteModule() {
  return HostedModule(TK_ROUTES);
}

}  // namespace

CModRoute::CModRoute(std::vector<std::uint16_t> keys, QWidget* parent)
    : CRecordDialog(false, TableRefresh(ModRouteModule(), TreeMessageTarget()), parent), keys_(std::move(keys)) {
  auto* layout = new QGridLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kRoutesGroup, group);
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddLabel(kTypeLabel), 0, 0);
  grid->addWidget(AddCombo(kTypeCombo), 0, 1);
  grid->addWidget(AddLabel(kLimitLabel), 1, 0);
  platform::Edit* limit = AddEdit(kLimitEdit);
  limit->SetDigitsOnly();
  // Three digits make 999 the largest limit that can be typed.
  limit->SetLimitText(3);
  grid->addWidget(limit, 1, 1);
  layout->addWidget(group, 0, 0);
}

void CModRoute::OnInitDialog() {
  SetTitleFromId(this, kModRouteTitleId);
  SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
  SetCtrlTextFromId(Control(kTypeLabel), kModRouteTypeTextId, true);
  SetCtrlTextFromId(Control(kLimitLabel), kModRouteLimitTextId, true);
  ControlAs<QGroupBox>(kRoutesGroup)->setTitle(QString::fromStdString(RouteSelectionTitle(keys_)));
  ComboReset(kTypeCombo);
  for (unsigned id : kModRouteTypeTextIds) ComboAdd(kTypeCombo, platform::LoadText(id));
  std::vector<int> types;
  std::vector<CValue> limits;
  for (std::uint16_t key : keys_) {
    const CRoute* route = TheConfigImage().routes.FindByKey(key);
    if (!route) continue;
    types.push_back(route->type);
    // The flag travels with the number, so a route without a limit stays distinct from one whose
    // limit is 0.
    limits.push_back({route->maxCallsSet, route->maxCalls});
  }
  SelectCommonComboValue(ControlAs<QComboBox>(kTypeCombo), types);
  const std::vector<CValue> lists[] = {limits};
  QWidget* const windows[] = {Control(kLimitEdit)};
  ShowValueLists(lists, windows);
  // Lowered last, since filling the controls above may raise the same notices as an edit by the
  // user.
  typeChanged_ = false;
  limitChanged_ = false;
}

void CModRoute::OnCommand(int id, platform::Notice notice) {
  if (id == kTypeCombo && notice == platform::Notice::SelChange) {
    typeChanged_ = true;
    return;
  }
  if (id == kLimitEdit && notice == platform::Notice::EditChange) {
    limitChanged_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModRoute::Validate() {
  // A combo without a selection passes while the type is untouched, because Write then leaves the
  // types alone.
  if (typeChanged_ && ComboGetCurSel(kTypeCombo) < 0) {
    return RefuseControl(*this, 507, kTypeCombo);  // Select a route's type!
  }
  const std::string limit = GetItemText(kLimitEdit);
  const MarkedField read = ReadMarkedNumberField(Control(kLimitEdit));
  // An empty limit passes, as Write takes it as a request to delete the parameter. A reading that
  // is neither Refuse nor Take passes too, because Write skips it.
  if (limitChanged_ && (read == MarkedField::Refuse || (read == MarkedField::Take && !limit.empty() &&
                                                          !IsNumberInRange(limit, true)))) {
    return RefuseControl(*this, 187, kLimitEdit);  // Invalid number!
  }
  return true;
}

bool CModRoute::Write(std::vector<std::uint32_t>& keys) {
  const int typeRow = ComboGetCurSel(kTypeCombo);
  const std::string limitText = GetItemText(kLimitEdit);
  // Empty text gives 0 here, but that 0 is not stored: the loop tests for empty text first.
  const int limit = static_cast<int>(WholeDecimal(limitText).value_or(0));
  // The mark alone leaves each route its own limit.
  const bool limitWritten = limitChanged_ && ReadMarkedNumberField(Control(kLimitEdit)) == MarkedField::Take;
  for (std::uint16_t key : keys_) {
    if (!TheConfigImage().routes.FindByKey(key)) continue;  // erased meanwhile
    // The setters apply what they stored; a failed write stops here.
    if (typeChanged_) {
      // Fixed is held as the absence of the parameter, so choosing row 0 deletes it and only
      // Sequential is written.
      const bool written = typeRow == 1 ? SetNumberParam(TOKEN_ROUTE_TYPE, key, kRouteTypeSequential)
                                        : DeleteParam(TOKEN_ROUTE_TYPE, key);
      if (!written) return false;
    }
    if (limitWritten) {
      const bool written = limitText.empty()
                               ? DeleteParam(TOKEN_ROUTE_MAX_CALLS, key)
                               : SetNumberParam(TOKEN_ROUTE_MAX_CALLS, key, static_cast<std::uint32_t>(limit));
      if (!written) return false;
    }
    // Added only after the route's writes succeeded, so after a failure the list names the routes
    // finished before it. With no field changed, a route that still exists is listed all the same.
    keys.push_back(key);
  }
  return true;
}
