#pragma once
// The common frame of the trunk-number pages that edit one value or more per
// working mode: the list of the working modes of the first selected number's
// company, the mode shown (at opening the PBX's current mode), and the
// showing of another mode when the user picks it. A number whose company
// does not exist gives the page no modes: an empty list and nothing shown.
// Modes are addressed by their numbers, which need not be 0 to n-1: each
// row of the list carries its mode's number.
#include <cstdint>
#include <string>
#include <vector>

#include "trunks/ui/TrunkNumberPage.h"

class CTkNModePage : public CTrunkNumberPage {
 public:
  static constexpr int kModeList = 1471;

  // The number of the working mode shown; -1 when none.
  int ShownMode() const { return mode_; }

 protected:
  CTkNModePage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // Fills the mode list and returns the numbers of the modes, in list order.
  const std::vector<int>& FillModes();
  // Shows the mode the list chose (after FillModes), else the first listed.
  void ShowChosenMode();
  // Shows mode number m with its row chosen; nothing is shown when m is not
  // one of the page's modes.
  void SelectMode(int m);
  // Shows the values of mode number m (one of Modes()) in the controls.
  virtual void ShowMode(int m) = 0;
  const std::vector<int>& Modes() const { return modes_; }
  // The text of the shown mode's row; empty when none is shown.
  std::string ShownModeText() const;

  void OnCommand(int id, platform::Notice notice) override;

  // Set while the page fills its controls: their notices are not the user's.
  bool filling_ = false;

 private:
  std::vector<int> modes_;
  int mode_ = -1;
};
