#pragma once
// The settings of an analogue trunk port: multi-frequency dialling, the
// synchronism priority, and the line's teletax filter, gains and filter
// coefficients (one item). OK validates and writes only the changed groups.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Dialog.h"

class CPortInfo;

class CConfCO : public platform::Dialog {
 public:
  static constexpr int kMultiFrequency = 1503;
  static constexpr int kPriority = 1513;
  static constexpr int kRxGain = 1533;
  static constexpr int kTxGain = 1535;
  static constexpr int kTeletaxLabel = 1530;
  static constexpr int kTeletax = 1531;
  static constexpr int kCoefficients = 1536;
  static constexpr int kPriorityLabel = 3001;
  static constexpr int kRxGainLabel = 3002;
  static constexpr int kTxGainLabel = 3003;
  static constexpr int kCoefficientsLabel = 3004;

  CConfCO(int card, int port, QWidget* parent = nullptr);

  // Reads a coefficient list: eight or ten hexadecimal byte values joined by
  // ","; an empty ninth value ends the list. 0 when valid (the values and
  // their number in `values` and `count`), else the message id to show.
  static unsigned ParseCoefficients(const std::string& text, std::array<std::uint8_t, 10>& values, int& count);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // Writes the changed groups; false when a setter failed (the rest is not
  // written).
  [[nodiscard]] bool SavePortSettings(const std::array<std::uint8_t, 10>& coefficients, int count);
  int card_;
  int port_;
  const CPortInfo* info_ = nullptr;
  int initialising_ = 0;
  int multiFrequencyChanged_ = 0;
  bool multiFrequencyOpened_ = false;  // the box as it stood at opening
  int lineChanged_ = 0;  // teletax, gains and coefficients together
  // Which of the settings item's parts the user changed: the teletax filter,
  // the transmit gain, the receive gain (its first three fields, in that
  // order) and the coefficients (the fields after them).
  std::array<bool, 4> lineFieldChanged_{};
  int priorityChanged_ = 0;
};
