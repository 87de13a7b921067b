#pragma once
// "Greetings": per working mode, the welcome and the repetitive notice
// played to callers on the selected numbers, and a timeout entry in
// milliseconds (0 or at least 30; at most 2147483647). Where the numbers
// differ a notice shows no row and the timeout the mixed mark; what the user
// leaves alone stays each number's own. The per-mode lists of the numbers'
// timeout entries are the page's, built at each opening.
#include <cstdint>
#include <string>
#include <vector>

#include "trunks/ui/TkNModePage.h"
#include "rules/TrunkDestinations.h"
#include "ui_helpers/ui/PageHelpers.h"

class CTrunkMsg : public CTkNModePage {
 public:
  static constexpr int kTimeoutEdit = 1024;
  static constexpr int kModeBox = 1095;
  static constexpr int kWelcomeLabel = 1362;
  static constexpr int kRepetitiveLabel = 1363;
  static constexpr int kWelcomeCombo = 1364;
  static constexpr int kTimeoutLabel = 1365;
  static constexpr int kUnitLabel = 1366;
  static constexpr int kRepetitiveCombo = 1367;

  explicit CTrunkMsg(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;
  void ShowMode(int m) override;

 private:
  PerMode<int> greetingChanged_{};
  // Which half of a mode's pair the user chose: the other keeps each
  // number's own value as stored when the pair is written.
  PerMode<int> welcomeChosen_{};
  PerMode<int> repetitiveChosen_{};
  PerMode<int> timeoutChanged_{};
  PerMode<int> welcome_{};     // the row (notice number); -1 where the numbers differ
  PerMode<int> repetitive_{};
  PerMode<long long> timeout_{};  // what the user typed, as a number
  PerMode<std::string> typed_{};  // what the user typed, as text
  PerMode<MarkedField> timeoutRead_{};  // how that text reads (the mark alone, a value, neither)
  PerMode<std::vector<CValue>> entries_{};  // per mode, one entry per number
  int modified_ = 0;
};
