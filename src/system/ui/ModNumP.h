#pragma once
// "Numbering plan modify": new digits for one service. The digits must be a
// dial string, and every extension, group or other service that they begin
// with, or that begins with them, is a warning the user may accept or
// refuse. The service keeps its digits unless the edit was changed and OK
// pressed with digits that passed.
#include <cstdint>

#include "platform/ui/Dialog.h"

class CModNumP : public platform::Dialog {
  Q_OBJECT
 public:
  static constexpr int kNameText = 1023;     // the service's name
  static constexpr int kDigitsLabel = 1021;  // "Service digits:"
  static constexpr int kDigitsEdit = 1022;
  static constexpr int kDigitsMaxChars = 10;

  explicit CModNumP(std::uint16_t code, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  std::uint16_t code_;
  bool changed_ = false;
};
