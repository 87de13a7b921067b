#pragma once
// "Trunk lines' list" of one trunk number: the lines still available and the
// lines assigned to the number, with RIGHT and LEFT moving the selected rows
// between them (at most 128 assigned). Only lines of the own nodes (0 and
// 31) are offered, IP lines for an IP number and card lines for the others.
// Every row carries its line's key. Leaving or saving refuses an empty list
// and lines on ports of different types; saving writes the number's line
// item with the assigned keys, so a key whose line is gone is dropped. The
// lines added and removed here merge onto the number's lines as stored at
// the save, which another user may have changed since the page opened.
//
// It runs as a page of the trunk-number sheet, or alone as a modal dialog
// while a new number is created: then its own OK and Cancel show, the window
// is titled with the number, and OK always writes the list, as a later write
// of the number's creation (none once another user's number took the key;
// the creation tells how it ended). The dialog's result is IDOK only after
// its write; IsStopped() tells a failed write from the user's Cancel.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/BitmapButtons.h"
#include "store/StoredEdits.h"
#include "trunks/ui/TrunkNumberPage.h"

class CTkListTk : public CTrunkNumberPage {
 public:
  static constexpr int kAvailableList = 1028;
  static constexpr int kAvailableLabel = 1029;
  static constexpr int kAssignedLabel = 1030;
  static constexpr int kAssignedList = 1031;
  static constexpr int kRightButton = 1558;
  static constexpr int kLeftButton = 1559;
  static constexpr int kMaxLines = 128;

  enum class Mode { Sheet, Creation };

  // The page of the number of the first key.
  CTkListTk(std::vector<std::uint16_t> keys, Mode mode, QWidget* parent = nullptr);
  // The dialog of the new number `key`, written through its creation.
  CTkListTk(std::uint16_t key, store::CreationWrites& creation, QWidget* parent = nullptr);
  ~CTkListTk() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  void EnableMoveButtons();
  // Writes the assigned keys as the number's lines; false after a failed setter.
  [[nodiscard]] bool SaveLines();

  Mode mode_;
  store::CreationWrites* creation_ = nullptr;  // the dialog's number's creation
  std::vector<std::uint16_t> opened_;  // the number's lines as stored when shown, in key order
  std::array<BitmapButtonSpec, 2> buttons_;
  platform::ListBox* available_ = nullptr;
  platform::ListBox* assigned_ = nullptr;
  int changed_ = 0;
};
