#include "equipment/ui/ConfPlug.h"

#include <QVBoxLayout>
#include <array>
#include <string>

#include "connection/LinkState.h"
#include "kit/SetterStop.h"
#include "kit/ViewHooks.h"
#include "platform/ui/ListBox.h"
#include "store/PbxRequests.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"
#include "equipment/ui/PlugInPortCreation.h"
#include "ui_helpers/LangTexts.h"
#include "rules/PortUsers.h"

namespace {
constexpr unsigned kConfPlugCardId = 617;    // Card
constexpr unsigned kModuleId = 618;          // Module
constexpr unsigned kConfPlugCancelId = 384;  // Cancel
constexpr unsigned kSelectTypeId = 619;      // Select a plug-in's type!
constexpr int kPriModule = 2;                // a primary-rate plug-in sits in module 3

bool ValidPosition(int position) { return position >= 0 && position < kCardPositions; }

using PlugIns = std::array<std::int32_t, kModulesPerCard>;

// The position's module places once `chosen` takes place `module`: a
// primary-rate plug-in sits alone, in the third place.
PlugIns PlugInsAfter(PlugIns plugIns, int module, int chosen) {
  if (IsType5_10_11(chosen)) {
    plugIns.fill(PLUGIN_NONE);
    plugIns[kPriModule] = chosen;
  } else {
    plugIns[static_cast<std::size_t>(module)] = chosen;
  }
  return plugIns;
}

// Whether a module place holds another plug-in afterwards (its ports go).
bool PlaceChanges(const PlugIns& before, const PlugIns& after, std::size_t module) {
  return PlugInPlaceChanges(before[module], after[module]);
}
}  // namespace

CConfPlug::CConfPlug(int position, int module, QWidget* parent)
    : platform::Dialog(parent), position_(position), module_(module) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddListBox(kList));
  AddOkCancel();
}

void CConfPlug::OnInitDialog() {
  const CEquipmentModel& model = ConfigEquipment();
  const bool connected = connection::IsConnected();
  if (connected && store::RequestPhysicalEquipment()) TakeReportedEquipment();
  setWindowTitle(QString::fromStdString(LoadLangString(kConfPlugCardId) + " " + std::to_string(position_) + " / " +
                                        LoadLangString(kModuleId) + " " + std::to_string(module_)));
  SetItemText(platform::IDCANCEL, LoadLangString(kConfPlugCancelId));
  auto* list = ControlAs<platform::ListBox>(kList);
  list->ResetContent();
  types_.clear();
  openingType_ = 0;
  int detected = 0;
  if (ValidPosition(position_) && module_ >= 0 && module_ < kModulesPerCard) {
    const auto pos = static_cast<std::size_t>(position_);
    const auto mod = static_cast<std::size_t>(module_);
    cardType_ = model.cardType[pos];
    openingType_ = model.plugInType[pos][mod];
    detected = model.detectedPlugInType[pos][mod];
    if (cardType_ >= 0 && cardType_ < kCardTypeCount) {
      for (const auto& row : model.allowedPlugIns[static_cast<std::size_t>(cardType_)]) {
        const int type = row[mod];
        if (type <= 0 || type >= kPlugInTypeCount) break;
        if (!connected || type == detected || IsZeroOrOne(detected) || type == PLUGIN_NONE) {
          types_.push_back(type);
          list->AddString(model.plugInTypeName[static_cast<std::size_t>(type)]);
        }
      }
    }
  }
  const int selected = IsZeroOrOne(openingType_) ? PLUGIN_NONE : openingType_;
  for (std::size_t i = 0; i < types_.size(); ++i)
    if (types_[i] == selected) list->SelectOnly(static_cast<int>(i));
  changed_ = false;
}

void CConfPlug::OnCommand(int id, platform::Notice notice) {
  if (id == kList && notice == platform::Notice::SelChange) {
    changed_ = true;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CConfPlug::OnOK() {
  if (changed_) {
    const int row = ControlAs<platform::ListBox>(kList)->GetCurSel();
    if (row < 0 || row >= static_cast<int>(types_.size())) {
      MessageBoxId(kSelectTypeId, false);
      return;
    }
    const int chosen = types_[static_cast<std::size_t>(row)];
    // Every module that goes takes its ports' extensions and trunk lines
    // with it: the user confirms first, else the card stays as it was.
    if (ValidPosition(position_) && module_ >= 0 && module_ < kModulesPerCard) {
      const PlugIns& before = ConfigEquipment().plugInType[static_cast<std::size_t>(position_)];
      const PlugIns after = PlugInsAfter(before, module_, chosen);
      PlugIns removed{};
      removed.fill(PLUGIN_NONE);
      for (std::size_t m = 0; m < removed.size(); ++m)
        if (PlaceChanges(before, after, m)) removed[m] = before[m];
      if (!ConfirmPlugInRemoval(position_, removed)) return;
    }
    switch (Save(chosen)) {
      case SaveEnd::WriteFailed: return StopAfterFailedSetter(*this);
      case SaveEnd::CreationStopped:
        // The card and the ports made so far stay; the dialog closes
        // without OK, as after its other refusals.
        EndDialog(platform::IDCANCEL);
        return;
      case SaveEnd::Saved: break;
    }
  }
  EndDialog(platform::IDOK);
}

CConfPlug::SaveEnd CConfPlug::Save(int chosen) {
  if (!ValidPosition(position_) || module_ < 0 || module_ >= kModulesPerCard) return SaveEnd::Saved;
  const CEquipmentModel& model = ConfigEquipment();
  const PlugIns before = model.plugInType[static_cast<std::size_t>(position_)];
  const PlugIns plugIns = PlugInsAfter(before, module_, chosen);
  // A refused card code leaves every port as it is; the model takes the code
  // once the PBX took it (the item is applied).
  if (!WriteCardCode(position_, cardType_, plugIns[0], plugIns[1], plugIns[2], plugIns[3])) return SaveEnd::WriteFailed;
  // The ports follow the code the PBX holds after the write, which may not
  // be the one written (it announced its own meanwhile). Every place that
  // changed loses the old plug-in's ports with what works on them; then the
  // chosen plug-in's ports come into being with their defaults and what
  // works on them (a primary-rate plug-in in the third place whatever place
  // was clicked), if the PBX holds it. A removal that fails creates nothing.
  if (!ErasePlugInsNotHeld(position_, cardType_, before)) return SaveEnd::WriteFailed;
  const PlugIns stored = model.plugInType[static_cast<std::size_t>(position_)];
  const std::size_t placed = IsType5_10_11(chosen) ? kPriModule : static_cast<std::size_t>(module_);
  if (!IsZeroOrOne(chosen) && model.cardType[static_cast<std::size_t>(position_)] == cardType_ &&
      stored[placed] == chosen && PlaceChanges(before, stored, placed)) {
    const PortCreation made = AskPortBaseNumbers(position_, static_cast<int>(placed), chosen);
    if (made.writeFailed) return SaveEnd::WriteFailed;
    if (made.stopped) return SaveEnd::CreationStopped;
  }
  if (chosen == PLUGIN_NONE) PostTreeRebuildMessage(0);
  return SaveEnd::Saved;
}
