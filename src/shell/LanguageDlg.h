#pragma once
// The language dialog: Italian or English for the whole user interface. A
// changed choice is kept in the program's settings ("English Version") and
// the tree is told to rebuild its texts and menus.
#include "platform/ui/Dialog.h"

class CLanguage : public platform::Dialog {
 public:
  static constexpr int kItalianRadio = 1771;
  static constexpr int kEnglishRadio = 1772;

  explicit CLanguage(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
};
