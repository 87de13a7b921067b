#pragma once
// "IP Phone configuration": the IP telephone of an extension, its vendor and
// model, MAC address, fixed address of the devices that need one, SIP and RTP
// ports, options, ring tone for trunk calls, associated trunk number of a
// gateway and the Snom Vision console of a Snom phone.
//
// This is its creation mode: a modal dialog that extension creation opens for
// an extension that does not exist yet. It writes no item; on OK it hands
// its choices back (Result()) and the creator writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/ExtensionCreate.h"
#include "platform/ui/PropertySheet.h"

class CIpPhone : public platform::PropertyPage {
  Q_OBJECT
 public:
  static constexpr int kTypeLabel = 1204, kVendorCombo = 1016, kModelCombo = 1017;
  static constexpr int kMacLabel = 1205, kMacEdit = 1595;
  static constexpr int kAddressLabel = 1206, kAddressEdit = 1127;
  static constexpr int kPortLabel = 1169, kPortEdit = 1330;
  static constexpr int kSipLabel = 1181, kSipEdit = 1689;
  static constexpr int kRtpLabel = 1183, kRtpEdit = 1690;
  static constexpr int kGainLabel = 1507, kGainCombo = 1508;
  static constexpr int kRingLabel1 = 1614, kRingLabel2 = 1615, kRingEdit = 1784, kRingCombo = 1785;
  static constexpr int kActiveCheck = 1643, kHideMissedCheck = 1640, kWaitCallsCheck = 1641;
  static constexpr int kNoBlfCheck = 1642, kBlindTransferCheck = 1585, kDtmfCheck = 1584;
  static constexpr int kTrunkLabel = 1182, kTrunkCombo = 1509;
  static constexpr int kVisionLabel = 1782, kVisionCombo = 1783;
  static constexpr int kResetButton = 3;
  // The registry value with the type code chosen last.
  static constexpr const char* kLastIpPhoneValue = "Last IP phone";

  // Creation mode for the extension that will get `number`.
  explicit CIpPhone(std::string number, QWidget* parent = nullptr);

  // What the user chose; `accepted` only after OK.
  const IpPhoneDialogResult& Result() const { return result_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void FillVendorAndModel(int code);
  void OnVendorChange();
  // The model change handling for the type now selected.
  void ApplyModel();
  void UpdateVisionCombo(int code);
  void FillRingToneCombo(const char* ringTones, const std::string& select);
  // The type code of the selection: the model's, or the vendor's device code;
  // -1 when no vendor is chosen.
  int GetSelectedModelCode() const;
  std::string GetRingTone() const;
  // The checks of the fields, in order; false after the message of the first
  // that fails, with the focus on its field.
  bool Validate();

  std::string number_;
  IpPhoneDialogResult result_;
  bool filling_ = false;
  bool ringTyped_ = true;  // the ring tone shown came from the free-text field
};
