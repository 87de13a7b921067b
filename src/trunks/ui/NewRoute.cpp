#include "trunks/ui/NewRoute.h"

#include <QGridLayout>
#include <QLabel>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "trunks/RouteRecords.h"
#include "trunks/ui/RouteTkL.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kNewRouteTitleId = 210;    // New route
constexpr unsigned kNewRouteCreatedId = 201;  // created
constexpr unsigned kNewRouteIdTextId = 129;
constexpr unsigned kNewRouteTypeTextId = 133;
constexpr unsigned kNewRouteIdUsedId = 182;  // Id already used!
constexpr unsigned kRouteTypeTextIds[] = {205, 206};  // Fixed, Sequential: types 1 and 2

// The routes' refresh, which selects the route just created; a Create whose
// route was removed again (no key) refreshes nothing.
RecordRefresh NewRouteRefresh() {
  RecordRefresh refresh = TableRefresh(HostedModule(TK_ROUTES), TreeMessageTarget());
  if (!refresh) return {};
  return [refresh](const std::vector<std::uint32_t>& keys) {
    if (!keys.empty()) refresh(keys);
  };
}

}  // namespace

CNewRoute::CNewRoute(QWidget* parent) : CRecordDialog(true, NewRouteRefresh(), parent) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kNumberLabel), 0, 0);
  platform::Edit* number = AddEdit(kNumberEdit);
  number->SetDigitsOnly();
  number->SetLimitText(5);
  grid->addWidget(number, 0, 1);
  grid->addWidget(AddLabel(kTypeLabel), 1, 0);
  grid->addWidget(AddCombo(kTypeCombo), 1, 1);
}

void CNewRoute::OnInitDialog() {
  SetTitleFromId(this, kNewRouteTitleId);
  SetCtrlTextFromId(Control(kNumberLabel), kNewRouteIdTextId, true);
  SetCtrlTextFromId(Control(kTypeLabel), kNewRouteTypeTextId, true);
  ComboReset(kTypeCombo);
  for (unsigned id : kRouteTypeTextIds) ComboAdd(kTypeCombo, platform::LoadText(id));
  ComboSetCurSel(kTypeCombo, 0);
  created_ = true;
  ProposeNext();
}

bool CNewRoute::Validate() {
  unsigned errorId = 0;
  const std::string text = GetItemText(kNumberEdit);
  // The routes as stored now: the PBX may have made one since the number
  // was proposed.
  std::vector<std::uint32_t> routeKeys;
  for (std::uint16_t key : TheConfigImage().routes.CollectKeys()) routeKeys.push_back(key);
  if (!ValidateNewId(text, routeKeys, kRouteKeyBase, kMaxRoutes - 1, errorId)) return RefuseNumber(errorId);
  typeRow_ = ComboGetCurSel(kTypeCombo);
  if (typeRow_ < 0) {
    return RefuseControl(*this, 507, kTypeCombo);  // Select a route's type!
  }
  key_ = static_cast<std::uint16_t>(kRouteKeyBase | LeadingDecimal(text));
  return true;
}

bool CNewRoute::Write(std::vector<std::uint32_t>& keys) {
  created_ = false;
  // A route the PBX made meanwhile under this id is refused before anything
  // is written: the dialog stays open.
  if (TheConfigImage().routes.FindByKey(key_)) {
    RefuseNumber(kNewRouteIdUsedId);
    return RefuseWrite();
  }
  const store::Creation added =
      platform::UnderWaitCursor([&] { return TheConfigImage().routes.Create(key_, typeRow_ + 1); });
  if (added == store::Creation::Stopped) return false;
  if (added == store::Creation::KeyTaken) {
    RefuseNumber(kNewRouteIdUsedId);
    return RefuseWrite();
  }
  CRouteTkL lines(key_);
  const int result = lines.DoModal();
  if (lines.WriteFailed()) return false;  // not a Cancel: nothing is removed
  if (result != platform::IDOK) {
    // The user gave the route no lines: it goes again with its items. It
    // never was, so what named its number before (an extension's default
    // route and route mask, a carrier's selection ...) is left as it was.
    return TheConfigImage().routes.DeleteRecord(key_);
  }
  created_ = true;
  keys = {key_};
  return true;
}

void CNewRoute::ShowSummary() {
  if (!created_) return;
  ShowNameValueList(platform::LoadText(kNewRouteTitleId) + " " + platform::LoadText(kNewRouteCreatedId),
                    {platform::LoadText(kNewRouteIdTextId), platform::LoadText(kNewRouteTypeTextId)},
                    {std::to_string(key_ & 0xFCFF), platform::LoadText(kRouteTypeTextIds[typeRow_ == 1 ? 1 : 0])});
}

void CNewRoute::ProposeNext() {
  if (created_) {
    proposedNumber_ = std::to_string(TheConfigImage().routes.FreeKey());
    SetItemText(kNumberEdit, proposedNumber_);
  }
  FocusControl(kNumberEdit);
}

bool CNewRoute::RefuseNumber(unsigned errorId) {
  return RefuseIdField(*this, kNumberEdit, errorId, proposedNumber_,
                       [] { return std::to_string(TheConfigImage().routes.FreeKey()); });
}
