#pragma once
// "Extensions list" of one call group: the member extensions in the order
// calls are offered to them. The available list holds every other
// extension by number; RIGHT appends the chosen ones to the assigned list
// (at most 100), LEFT puts them back at their place, UP and DOWN move the
// one chosen member. Rows carry their extension's key. The extensions on
// service ports are hidden below the Administrator profile and keep their
// stored place: they are no part of the order the user gives the rows.
//
// One class, two modes: a page of the group sheet, or the modal dialog that
// the new-group dialog runs for the group it has just created (OK refuses
// an empty list; the dialog starts modified, so OK always writes).
//
// Saving writes the member list: the members added and removed here merge
// onto the members as stored, which another user may have changed since the
// page opened; a list reordered here is then refused and the page shows the
// stored members. When members were removed, the exclusions that are no
// longer members go too. The exclusions page of the same sheet
// then shows the new members, keeping its own pending changes.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "groups/ui/GroupPage.h"
#include "kit/BitmapButtons.h"

namespace platform {
class ListBox;
}

class CGrpListE : public CGroupPage {
 public:
  static constexpr int kDialogMode = 0;
  static constexpr int kSheetMode = 1;
  static constexpr int kAvailableList = 1028;
  static constexpr int kAvailableLabel = 1029;
  static constexpr int kAssignedLabel = 1030;
  static constexpr int kAssignedList = 1031;
  static constexpr int kMoveUpButton = 1034;
  static constexpr int kMoveDownButton = 1035;
  static constexpr int kRightButton = 1558;
  static constexpr int kLeftButton = 1559;
  // The most members a group has.
  static constexpr int kMaxMembers = 100;

  CGrpListE(std::uint16_t code, int mode, QWidget* parent = nullptr);
  ~CGrpListE() override;

  int Mode() const { return mode_; }
  std::optional<std::vector<std::uint16_t>> PendingMembers(std::uint16_t code) const override;
  // The member list a save writes: the assigned rows, each hidden member
  // after the key that preceded it as read.
  std::vector<std::uint16_t> MembersToSave() const;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // An emptied list is refused.
  bool OnKillActive() override;
  // With the exclusions as stored (the sheet's exclusions page unchanged),
  // one member stays included.
  bool OnCheckSheet() override;
  bool OnApply() override;

 private:
  void MarkChanged();
  void EnableButtons();
  [[nodiscard]] bool SaveMembers();

  int mode_;
  std::array<BitmapButtonSpec, 4> buttons_;
  platform::ListBox* available_ = nullptr;
  platform::ListBox* assigned_ = nullptr;
  std::vector<std::uint16_t> opened_;  // the members as stored when shown
  std::vector<std::uint16_t> hidden_;  // hidden members set aside, written back in place
  bool hide_ = false;
  bool removed_ = false;  // LEFT was used
};
