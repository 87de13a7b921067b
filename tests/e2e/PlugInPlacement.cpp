/*
 * Prepares an office in which placing a 4BCA module starts from nothing, and drives the plug-in
 * dialog for that placement. The seeding edits the fake PBX's items directly, so it has to come
 * before the program connects and reads them. The creator resets the program's own records before
 * it opens the dialog, which lets one connected test place the module several times.
 */
#include "PlugInPlacement.h"

#include <vector>

#include "equipment/ui/BaseNum.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "image/ConfigImage.h"
#include "platform/ui/ListBox.h"
#include "rules/ExtensionDelete.h"
#include "rules/GroupRules.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"

namespace linktest::creations {

void SeedOfficeWithoutExtensions(testsupport::FakePbx& fake) {
  for (const auto& item : fake.Items()) {
    // Ids 0x8000 to 0x83FF pass the mask; the token bound spares items of 0x2000 and above under
    // the same ids.
    const bool extensionItem = (item.id & 0xFC00) == 0x8000 && item.token < 0x2000;
    const bool operatorGroupItem = item.id == kOperatorGroupKey && (item.token & 0xFF00) == 0x2400;
    if (extensionItem || operatorGroupItem) fake.RemoveItem(item.token, item.id);
  }
  // The company's operator in both its modes was the group.
  fake.RemoveItem(0x2AF0, 0x0600);
  fake.RemoveItem(0x2AF1, 0x0600);
}

void TakeOutPlacedModule() {
  const CEquipmentModel& model = ConfigEquipment();
  const auto card = static_cast<std::size_t>(kCarrierCard);
  // Copied before the card is written, because the erasure of the ports still needs the type that
  // was placed.
  const int placed = model.plugInType[card][kEmptyPlace];
  if (!IsZeroOrOne(placed)) {
    const int cardType = model.cardType[card];
    auto places = model.plugInType[card];
    places[kEmptyPlace] = PLUGIN_NONE;
    ASSERT_TRUE(WriteCardCode(kCarrierCard, cardType, places[0], places[1], places[2], places[3]));
    ASSERT_TRUE(ErasePlugInPorts(model, kCarrierCard, cardType, kEmptyPlace, placed));
  }
  CConfigImage& image = TheConfigImage();
  // The keys are gathered first because each deletion changes the collection the loop would be
  // walking.
  std::vector<std::uint16_t> keys;
  for (const auto& ext : image.extensions.Records()) keys.push_back(ext->key);
  for (std::uint16_t key : keys) ASSERT_TRUE(DeleteExtension(image.extensions, key)) << std::hex << key;
  if (image.groups.FindByKey(kOperatorGroupKey)) ASSERT_TRUE(EraseGroup(image.groups, kOperatorGroupKey));
}

Creator PlaceAnalogueModule() {
  return [](const std::function<void(platform::Dialog&)>& act) {
    // Hooked before the plug-in dialog opens, as the base-number dialog comes up while that one is
    // still running.
    platform::Dialog::SetModalHook<CBaseNum>([](CBaseNum& d) {
      d.PressButton(platform::IDOK);
      return d.result();
    });
    NewIn<CConfPlug>([] {
      TakeOutPlacedModule();
      OpenPlugInDialog(kCarrierCard, kEmptyPlace);
    })(act);
  };
}

void ChooseAnalogueModule(platform::Dialog& d) {
  auto* list = d.ControlAs<platform::ListBox>(CConfPlug::kList);
  const int row = list->FindStringExact("4BCA");
  ASSERT_GE(row, 0) << "4BCA is not offered";
  list->setCurrentRow(row);
}

}  // namespace linktest::creations
