#pragma once
// The choice of the configuration document's sections: seven boxes, and for
// the programmable keys the extension whose keys are listed ("All" or one
// extension with programmable keys). OK keeps the choice in the application
// (PrintSections, PrintExtension) and the setting "Pabx print".
#include <cstdint>

#include "platform/ui/Dialog.h"

class CSelPrnDt : public platform::Dialog {
 public:
  static constexpr int kExtensionsBox = 1238;
  static constexpr int kGroupsBox = 1317;
  static constexpr int kTrunkNumbersBox = 1266;
  static constexpr int kRoutesBox = 1312;
  static constexpr int kNumberingPlanBox = 1313;
  static constexpr int kPublicDirectoryBox = 1314;
  static constexpr int kKeysBox = 1315;
  static constexpr int kExtensionCombo = 1774;
  static constexpr int kExtensionLabel = 1435;

  explicit CSelPrnDt(QWidget* parent = nullptr);

  // Empties the combo, adds "All", then every extension with programmable
  // keys that is not on a service port, ordered by number, and selects the
  // row of `key` (none for -1 or a key not listed).
  void FillExtensionCombo(int key);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  void OnKeysClicked();
};
