#pragma once
// "Exclusions list" of one call group: its members split into included and
// excluded ones. RIGHT excludes the chosen included members and LEFT
// includes the chosen excluded ones again, each list in the order of the
// extensions' numbers; at least one member stays included, and at most 100
// are excluded. Rows carry their extension's key. The excluded extensions
// on service ports are hidden below the Administrator profile and kept last.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "groups/ui/GroupPage.h"
#include "kit/BitmapButtons.h"

namespace platform {
class ListBox;
}

class CGrpExtEx : public CGroupPage {
  Q_OBJECT
 public:
  static constexpr int kIncludedLabel = 1030;
  static constexpr int kIncludedList = 1031;
  static constexpr int kExcludedLabel = 1102;
  static constexpr int kExcludedList = 1101;
  static constexpr int kRightButton = 1558;
  static constexpr int kLeftButton = 1559;
  // The most members a group excludes.
  static constexpr int kMaxExcluded = 100;

  explicit CGrpExtEx(std::uint16_t code, QWidget* parent = nullptr);
  ~CGrpExtEx() override;

  // The member page of the same sheet saved a new member list. A page the
  // user has not changed shows the group again; a changed one keeps its
  // pending rows, drops the keys that are no longer members, shows the new
  // members as included, and stays modified so that its own save writes it.
  // A page not yet shown waits for its first showing.
  void ReloadMembers();
  // The exclusion list a save writes: the excluded rows, then the hidden ones.
  std::vector<std::uint16_t> ExcludedToSave() const;
  std::optional<std::vector<std::uint16_t>> PendingExclusions(std::uint16_t code) const override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // Changed exclusions leave one member included among the members the
  // sheet saves.
  bool OnCheckSheet() override;
  bool OnApply() override;

 private:
  void EnableRight();
  void Move(platform::ListBox& from, platform::ListBox& to);
  [[nodiscard]] bool SaveExclusions();

  std::array<BitmapButtonSpec, 2> buttons_;
  platform::ListBox* included_ = nullptr;
  platform::ListBox* excluded_ = nullptr;
  std::vector<std::uint16_t> hidden_;  // hidden excluded members set aside, written back last
  std::vector<std::uint16_t> opened_;  // the exclusions as stored when the page filled: tells what the user changed
  bool hide_ = false;
};
