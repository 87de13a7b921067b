#pragma once
// "Options" of the selected call groups: "Trunk diversion" (bit 0x04) and
// "Busy on busy" (0x08) as three-state boxes, and the maximum of incoming
// calls (0..255, empty for no limit). Values the groups differ on show as
// undetermined and stay each group's own unless the user sets them. A save
// starts from each group's options word as it stands then, so a save of the
// diversions page in between is kept.
#include <array>
#include <cstdint>
#include <vector>

#include "groups/ui/GroupPage.h"

class QAbstractButton;

class CGrpOpt : public CGroupPage {
 public:
  static constexpr int kTrunkDiversionBox = 1026;
  static constexpr int kBusyOnBusyBox = 1027;
  static constexpr int kMaxCallsLabel = 1775;
  static constexpr int kMaxCallsEdit = 1100;

  explicit CGrpOpt(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  [[nodiscard]] bool SaveOptions();

  std::array<QAbstractButton*, 2> boxes_{};
  std::array<int, 2> clicked_{};  // the boxes the user clicked: only their bits are written
  int optionsChanged_ = 0;
  int maxChanged_ = 0;
  int filling_ = 0;
};
