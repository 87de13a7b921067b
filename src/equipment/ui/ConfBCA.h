#pragma once
// The settings of an analogue extension port: line type, amplifier and
// terminal options, audio gains, impedance table and flash duration. OK
// writes only what was changed; a value back at its default deletes its item.
#include "platform/ui/Dialog.h"

class CPortInfo;

class CConfBCA : public platform::Dialog {
 public:
  static constexpr int kTypeGroup = 1204;
  static constexpr int kStandard = 1661;
  static constexpr int kIntertel = 1662;
  static constexpr int kAmplifier = 1504;
  static constexpr int kUniversal = 1505;
  static constexpr int kNoVmNotify = 1506;
  static constexpr int kGainTx = 1535;
  static constexpr int kGainRx = 1533;
  static constexpr int kImpedance = 1534;
  static constexpr int kFlash = 1664;
  static constexpr int kGainTxLabel = 3001;
  static constexpr int kGainRxLabel = 3002;
  static constexpr int kImpedanceLabel = 3003;
  static constexpr int kFlashLabel = 3004;

  CConfBCA(int card, int port, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // Writes what was changed; false when a setter failed (the rest is not
  // written).
  [[nodiscard]] bool SavePortSettings();
  int card_;
  int port_;
  const CPortInfo* info_ = nullptr;
  int initialising_ = 0;
  int typeChanged_ = 0;
  int checkChanged_[3] = {0, 0, 0};
  int gainTxChanged_ = 0;
  int gainRxChanged_ = 0;
  int impedanceChanged_ = 0;
  int flashChanged_ = 0;
};
