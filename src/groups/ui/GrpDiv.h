#pragma once
// "Diversions" of the selected call groups: where their calls go "Always",
// "On time" and "On busy" (nowhere, an extension, a group, a list of
// numbers, or the group's voice mail), the two queuing options (bits 0x02
// and 0x01 of the options word) and the timeout of the time diversion.
// Values the groups differ on show as undetermined; only the rows and boxes
// the user sets, or that the user's choices rule out, are written, to every
// selected group. A diversion "Always" rules out the two others and
// queuing; a queuing box keeps "On busy" free.
//
// Each group diverts to its own voice mail (that of its first member), so
// "Voice mail" is offered only when every selected group has one. A save
// starts from each group's options word as it stands then.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "groups/ui/GroupPage.h"

class CGrpDiv : public CGroupPage {
 public:
  static constexpr int kRowCount = 3;  // Always, On time, On busy (the group's slots)
  static constexpr std::array<int, kRowCount> kKindCombos{1239, 1419, 1459};
  static constexpr std::array<int, kRowCount> kTargetCombos{1463, 1464, 1465};
  static constexpr std::array<int, kRowCount> kNumberEdits{1466, 1467, 1468};
  static constexpr std::array<int, kRowCount> kListButtons{1654, 1655, 1656};
  static constexpr int kQueueExtensionBox = 1462;  // options bit 0x02
  static constexpr int kQueueTrunkBox = 1449;      // options bit 0x01
  static constexpr int kTimeoutEdit = 1024;
  // Rows of the kind combos (and their row data).
  enum Kind : int { K_NONE = 0, K_EXTENSION, K_GROUP, K_NUMBER, K_VOICE_MAIL };

  explicit CGrpDiv(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  // A voice-mail row needs a voice mail of the first member each group will
  // have once the sheet saves.
  bool OnCheckSheet() override;
  bool OnApply() override;

 private:
  int RowOfControl(const std::array<int, kRowCount>& controls, int id) const;
  int KindOf(int row) const;
  void SetKind(int row, int kind);
  void FillTargets(int row, int kind, std::uint16_t key);
  // What the row shows for its kind; `refill` empties its target list.
  void ShowKind(int row, bool refill);
  // A new kind in the row, chosen by the user or forced by another choice:
  // the row is marked changed, and "Always" rules the rows below it.
  void ChangeKind(int row);
  // A queuing box was clicked (`clicked`) or is checked at opening.
  void ApplyQueuingRule(int box, bool clicked);
  void EditNumberList(int row);
  std::uint16_t TargetKey(int row) const;
  bool Fail(unsigned messageId, int control);
  [[nodiscard]] bool SaveDiversions();
  void ClearChangedFlags();

  bool voiceMailOffered_ = false;
  std::array<int, kRowCount> changed_{};
  std::array<int, 2> queuingChanged_{};  // extension box, trunk box
  int timeoutChanged_ = 0;
  int filling_ = 0;
};
