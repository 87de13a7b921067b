#pragma once
// The common frame of the trunk-number pages that edit one value or more per
// working mode: the list of the working modes of the first selected number's
// company, the mode shown (at opening the PBX's current mode), and the
// showing of another mode when the user picks it. A number whose company
// does not exist gives the page no modes: an empty list and nothing shown.
#include <cstdint>
#include <vector>

#include "trunks/ui/TrunkNumberPage.h"

class CTkNModePage : public CTrunkNumberPage {
  Q_OBJECT
 public:
  static constexpr int kModeList = 1471;

  // The working mode shown (its row in the mode list); -1 when none.
  int ShownMode() const { return mode_; }

 protected:
  CTkNModePage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // Fills the mode list and returns the number of modes (0..16).
  int FillModes();
  // Shows the mode the list chose (after FillModes), or mode m.
  void ShowChosenMode();
  void SelectMode(int m);
  // Shows the values of mode m (0 <= m < ModeCount()) in the controls.
  virtual void ShowMode(int m) = 0;
  int ModeCount() const { return modeCount_; }

  void OnCommand(int id, platform::Notice notice) override;

  // Set while the page fills its controls: their notices are not the user's.
  bool filling_ = false;

 private:
  int modeCount_ = 0;
  int mode_ = -1;
};
