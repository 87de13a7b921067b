#pragma once
// The diversions page of the extension property sheet: where the calls of
// the selected extensions go. Six slots (calls from extensions and from trunk
// lines, each "Always", "On time" and "On busy"), each empty or pointing at an
// extension, a group, the extension's own voice mail or a list of numbers;
// "Queuing" for both kinds of call; "Follow me"; the timeout of the time
// diversion. With several extensions selected every control shows the common
// value or that they differ, and only what the user changes is written, to
// every selected extension.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class CExtension;

class CExtDiv : public CExtensionPage {
 public:
  static constexpr int kSlotCount = 6;  // slot 3 * column + row
  // Per slot: the kind combo, the target combo and the numbers edit (stacked
  // on one spot) and the "..." button of the list-of-numbers editor.
  static constexpr std::array<int, kSlotCount> kKindCombos{1440, 1442, 1444, 1441, 1443, 1445};
  static constexpr std::array<int, kSlotCount> kTargetCombos{1450, 1452, 1454, 1451, 1453, 1455};
  static constexpr std::array<int, kSlotCount> kNumberEdits{1456, 1457, 1458, 1459, 1460, 1461};
  static constexpr std::array<int, kSlotCount> kListButtons{1655, 1656, 1657, 1658, 1659, 1660};
  // The slots' items: target key and list of numbers.
  static constexpr std::array<std::uint16_t, kSlotCount> kTargetTokens{0x408, 0x40C, 0x40A, 0x401, 0x405, 0x403};
  static constexpr std::array<std::uint16_t, kSlotCount> kListTokens{0x409, 0x40D, 0x40B, 0x402, 0x406, 0x404};
  static constexpr int IDC_QUEUING_EXTENSION = 1446;  // bit 0x2000000 of 0x111
  static constexpr int IDC_QUEUING_TRUNK = 1447;      // bit 0x200 of 0x111
  static constexpr int IDC_FOLLOW_ME = 1448;
  static constexpr int IDC_FOLLOW_ME_TARGET = 1449;
  static constexpr int IDC_TIMEOUT = 1024;
  // Rows of the kind combos (and their row data).
  enum Kind : int { K_NONE = 0, K_EXTENSION, K_GROUP, K_NUMBER, K_VOICE_MAIL };

  // The page for the extensions of these keys, in selection order.
  explicit CExtDiv(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // Checks the changed fields; the first failure is shown and keeps the page.
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  int SlotOf(const std::array<int, kSlotCount>& controls, int id) const;
  int KindOf(int slot) const;
  void SetKind(int slot, int kind);
  void ShowRowTargets(int slot, bool combo, bool numbers);
  // What a row shows for its kind, with no target list refilled.
  void ShowRow(int slot);
  // What the selected extensions hold for a slot now: its kind (-1 when
  // they differ), the common target key and numbers text.
  struct StoredRow {
    int kind = -1;
    std::uint16_t key = 0;
    std::string numbers;
    bool sameValue = true;
  };
  StoredRow Stored(int slot) const;
  // Shows a row as the selected extensions hold it now.
  void ShowStored(int slot);
  // Sets a row to None because a choice of the user rules it out.
  void RuleOut(int slot);
  // The extensions or groups of a slot's target combo, with no row chosen.
  void FillTargetCombo(int slot, int kind, std::uint16_t key);
  void FillFollowMeCombo(std::uint16_t key);
  // The rules that follow a kind: what the row shows and what the other rows
  // of its column may be. `user`: the user chose the kind.
  void RunRowRules(int slot, bool user);
  // The queuing rule of both columns; `clicked` is the box the user just
  // clicked (0 while the page opens).
  void ApplyQueuingRule(int clicked);
  void ApplyFollowMeRule(bool checked);
  void EditNumberList(int slot);
  // The key that the chosen row of a target combo carries; 0 when none is chosen.
  std::uint16_t TargetKey(int combo) const;
  bool Fail(unsigned messageId, int control);
  // Whether a save writes the row: the user chose it, or one of the user's
  // own choices rules it to None. A row the user left alone keeps each
  // extension's own diversion, even while another rule only shows it as None.
  bool Writes(int slot) const;
  void ClearChangedFlags();
  [[nodiscard]] bool SaveDiversions();

  bool voiceMailOffered_ = false;
  // The row shows the user's own choice of kind, target or numbers.
  std::array<int, kSlotCount> changed_{};
  // The user ticked the column's Queuing box (it is checked now).
  std::array<int, 2> queuingTicked_{};
  int queuingChanged_ = 0;
  int followMeChanged_ = 0;  // the box or the target
  int followMeTicked_ = 0;   // the box itself
  int timeoutChanged_ = 0;
  int filling_ = 0;
};
