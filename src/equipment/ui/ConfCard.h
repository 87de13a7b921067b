#pragma once
// The card of one position: "None" or "Plug-in" (a carrier of four plug-in
// modules). OK writes the position's card code and, when the card changed,
// removes the ports of its plug-ins and renumbers the ports.
#include "platform/ui/Dialog.h"

class CConfCard : public platform::Dialog {
 public:
  static constexpr int kList = 1020;

  explicit CConfCard(int position, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // Before "None" takes out a card's modules: asks when extensions or trunk
  // lines are on their ports; false when the user said No.
  bool ConfirmCardChange() const;
  // Writes the card code and takes out the old card's ports; false when a
  // write failed (nothing more is done).
  [[nodiscard]] bool Save();
  int position_;
  int openingType_ = 0;
  bool changed_ = false;
};
