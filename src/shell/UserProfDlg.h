#pragma once
// The user-profile dialog: a password selects the profile (the empty one
// selects User). The typed text is hidden, at most 10 characters, compared
// with the profile passwords and never kept or logged.
#include "platform/ui/Dialog.h"

class CUserProf : public platform::Dialog {
 public:
  static constexpr int kPasswordEdit = 1105;
  static constexpr int kPasswordLabel = 1158;
  static constexpr int kPasswordMax = 10;

  explicit CUserProf(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // The tables whose columns and leaves depend on the profile show it now.
  static void RefreshProfileTables();
};
