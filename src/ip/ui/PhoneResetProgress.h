#pragma once
// The small window that says which IP phone of the reset list is being reset
// ("2 of 50" and its label) while the list is worked through. It is shown
// beside the main window, not modally, and has nothing to press: the reset
// list closes it when it is done.
#include <string>

#include "platform/ui/Dialog.h"

class CPhoneResetProgress : public platform::Dialog {
 public:
  static constexpr int kTextId = 1000;

  explicit CPhoneResetProgress(QWidget* parent = nullptr);

  // Shows phone `position` (1 up) of `count`, with its label (UTF-8).
  void ShowPhone(int position, int count, const std::string& label);
  std::string Text() const { return GetItemText(kTextId); }

 protected:
  void OnCancel() override {}  // the list's work closes it, never the user
};
