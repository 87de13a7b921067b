#pragma once
// "Trunk lines' list" of one route: the trunk lines the route takes, in the
// order it tries them. The available list holds every other trunk line in
// key order; Add appends the chosen lines at the end of the assigned list
// (at most 128), Erase puts them back at their place, and "Move up" and
// "Move down" move the one chosen assigned line. Every row carries its
// line's key. OK refuses an empty list and, when something changed, writes
// the route's trunk-line item with the keys in list order. When another user
// changed the route's lines since the dialog opened, the lines added and
// erased here merge onto the route's lines as stored; a list reordered here
// is then refused and the dialog shows the stored list.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/BitmapButtons.h"
#include "platform/ui/Dialog.h"

class CRouteTkL : public platform::Dialog {
 public:
  static constexpr int kAvailableList = 1028;
  static constexpr int kAvailableLabel = 1029;
  static constexpr int kAssignedLabel = 1030;
  static constexpr int kAssignedList = 1031;
  static constexpr int kMoveUpButton = 1034;
  static constexpr int kMoveDownButton = 1035;
  static constexpr int kAddButton = 1558;
  static constexpr int kEraseButton = 1559;
  // The most lines a route holds.
  static constexpr int kMaxLines = 128;

  explicit CRouteTkL(std::uint16_t routeKey, QWidget* parent = nullptr);
  ~CRouteTkL() override;

  // Whether the dialog ended because a write failed (the user chose to stop
  // after a refused request), not because the user cancelled.
  bool WriteFailed() const { return writeFailed_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // Fills both lists from the route's lines as stored.
  void ShowStoredLines();
  void EnableMoveButtons();
  void EnableAddButton();

  std::uint16_t routeKey_;
  std::array<BitmapButtonSpec, 4> buttons_;
  platform::ListBox* available_ = nullptr;
  platform::ListBox* assigned_ = nullptr;
  std::vector<std::uint16_t> opened_;  // the route's lines as stored when shown
  bool changed_ = false;
  bool writeFailed_ = false;
};
