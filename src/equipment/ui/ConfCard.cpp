#include "equipment/ui/ConfCard.h"

#include <QVBoxLayout>
#include <array>
#include <string>

#include "kit/SetterStop.h"
#include "kit/ViewHooks.h"
#include "platform/ui/ListBox.h"
#include "store/PbxRequests.h"
#include "system/EquipmentModel.h"
#include "equipment/ui/PlugInPortCreation.h"
#include "ui_helpers/LangTexts.h"
#include "rules/PortUsers.h"

namespace {
constexpr unsigned kCardId = 617;                 // Card
constexpr unsigned kConfCardCancelId = 384;       // Cancel
constexpr unsigned kConfCardUnselectedId = 1137;  // Card unselected
constexpr int kNoneRow = 0;
constexpr int kPlugInRow = 1;
}  // namespace

CConfCard::CConfCard(int position, QWidget* parent) : platform::Dialog(parent), position_(position) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddListBox(kList));
  AddOkCancel();
}

void CConfCard::OnInitDialog() {
  // Fresh detected types (nothing happens off line).
  store::RequestPhysicalEquipment();
  const CEquipmentModel& model = ConfigEquipment();
  setWindowTitle(QString::fromStdString(LoadLangString(kCardId) + " " + std::to_string(position_)));
  SetItemText(platform::IDCANCEL, LoadLangString(kConfCardCancelId));
  auto* list = ControlAs<platform::ListBox>(kList);
  list->ResetContent();
  list->AddString(model.cardTypeName[CARD_NONE]);
  list->AddString(model.cardTypeName[CARD_PLUG_IN]);
  openingType_ = position_ >= 0 && position_ < kCardPositions ? model.cardType[static_cast<std::size_t>(position_)] : 0;
  list->SelectOnly(openingType_ == CARD_PLUG_IN ? kPlugInRow : kNoneRow);
  changed_ = false;
}

void CConfCard::OnCommand(int id, platform::Notice notice) {
  if (id == kList && notice == platform::Notice::SelChange) {
    changed_ = true;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CConfCard::OnOK() {
  if (changed_ && ControlAs<platform::ListBox>(kList)->GetCurSel() < 0) {
    MessageBoxId(kConfCardUnselectedId, false);
    return;
  }
  if (changed_ && !ConfirmCardChange()) return;
  if (changed_ && !Save()) return StopAfterFailedSetter(*this);
  EndDialog(platform::IDOK);
}

bool CConfCard::ConfirmCardChange() const {
  if (position_ < 0 || position_ >= kCardPositions) return true;
  const bool plugIn = ControlAs<platform::ListBox>(kList)->GetCurSel() == kPlugInRow;
  if (plugIn || openingType_ == CARD_NONE) return true;
  // "None" takes out every module of the card with what works on its ports.
  return ConfirmPlugInRemoval(position_, ConfigEquipment().plugInType[static_cast<std::size_t>(position_)]);
}

bool CConfCard::Save() {
  if (position_ < 0 || position_ >= kCardPositions) return true;
  const CEquipmentModel& model = ConfigEquipment();
  const auto pos = static_cast<std::size_t>(position_);
  const bool plugIn = ControlAs<platform::ListBox>(kList)->GetCurSel() == kPlugInRow;
  const int type = plugIn ? CARD_PLUG_IN : CARD_NONE;
  const int removedCard = model.cardType[pos];
  const std::array<std::int32_t, kModulesPerCard> removed = model.plugInType[pos];
  std::array<std::int32_t, kModulesPerCard> p = removed;
  if (!plugIn) p.fill(PLUGIN_NONE);
  // The model takes the code once the PBX took it (the item is applied).
  if (!WriteCardCode(position_, type, p[0], p[1], p[2], p[3])) return false;
  // The ports follow the card and the plug-ins the PBX holds after the
  // write (it may have announced its own meanwhile): a card it kept keeps
  // the ports of each plug-in it kept.
  const bool cardGone = model.cardType[pos] != removedCard;
  if (!ErasePlugInsNotHeld(position_, removedCard, removed)) return false;
  if (!plugIn && cardGone) PostTreeRebuildMessage(0);
  return true;
}
