#pragma once
// The "Options" page of the trunk-line sheet: three bits of the option word
// (item 0x2004) of the selected lines as three-state boxes ("Enblock
// selection", "G729 compression disabled", "CLID send via SMS"). A box shows
// checked when every line has its bit, unchecked when none has it,
// indeterminate when they differ; a box left indeterminate keeps each line's
// own bit, and the other bits of the word are never changed. A word that
// becomes 0 deletes its item.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/RecordPage.h"
#include "trunks/TrunkLine.h"

class QAbstractButton;

// The image's trunk line of a key; null when there is none.
const CTrunkLine* FindTrunkLineRecord(std::uint16_t key);

class CTkLOpt : public CRecordPageOf<CTrunkLine, FindTrunkLineRecord> {
 public:
  static constexpr int kEnblockBox = 1522;
  static constexpr int kNoG729Box = 1581;
  static constexpr int kClidSmsBox = 1582;

  // The page for the lines of these keys, in selection order.
  explicit CTkLOpt(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnApply() override;

 private:
  // Writes the boxes' bits into every line still in the table, in selection
  // order; false after a failed setter.
  [[nodiscard]] bool SaveOptions();

  std::array<QAbstractButton*, 3> boxes_{};
  int changed_ = 0;
  std::array<int, 3> clicked_{};  // the boxes the user clicked: only their bits are written
};
