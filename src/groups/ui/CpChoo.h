#pragma once
// The company choice: which company's working modes a per-mode table view
// shows. The choice becomes the application's current company (an index in
// the company list). The dialog writes no item.
#include "platform/ui/Dialog.h"

class CCpChoo : public platform::Dialog {
 public:
  static constexpr int kCompanyCombo = 1788;
  static constexpr int kLabel = 1021;

  explicit CCpChoo(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
};

// Asks for the company when the configuration holds more than one; nothing
// otherwise.
void ChooseCompanyIfSeveral();
