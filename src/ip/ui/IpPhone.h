#pragma once
// "IP Phone configuration": the IP telephone of an extension, its vendor and
// model, MAC address, fixed address of the devices that need one, SIP and RTP
// ports, gain, options, ring tone for trunk calls, associated trunk number of
// a gateway and the Snom Vision console of a Snom phone.
//
// One class, two modes:
// - creation mode: a modal dialog that extension creation opens for an
//   extension that does not exist yet. It writes no item; on OK it hands its
//   choices back (Result()) and the creator writes them.
// - page mode: the page of the extension sheet for one extension with an IP
//   phone or a pre-registered one. It writes the changed settings of that
//   extension (ApplyIpPhoneSettings) and resets the phone on request.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/ui/ExtensionPage.h"
#include "rules/ExtensionCreate.h"

class CIpPhone : public CExtensionPage {
 public:
  static constexpr unsigned kCommand = 32854;  // the page's menu command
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
  // The option boxes in the order of IpPhoneDialogResult::options.
  static constexpr std::array<int, 6> kOptionBoxes = {kActiveCheck,        kHideMissedCheck, kWaitCallsCheck,
                                                      kNoBlfCheck,         kBlindTransferCheck, kDtmfCheck};
  // The registry value with the type code chosen last.
  static constexpr const char* kLastIpPhoneValue = "Last IP phone";

  // Creation mode for the extension that will get `number`.
  explicit CIpPhone(std::string number, QWidget* parent = nullptr);
  // Page mode for the first of the extensions of these keys.
  explicit CIpPhone(std::vector<std::uint16_t> extensionKeys, QWidget* parent = nullptr);

  // What the user chose; `accepted` only after OK (creation mode).
  const IpPhoneDialogResult& Result() const { return result_; }
  // Whether a save noted that the PBX must be restarted.
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The change flags, one per group of settings.
  enum Flag {
    kMacChanged,
    kTypeChanged,
    kAddressChanged,
    kPortChanged,
    kRingChanged,
    kOptionsAChanged,  // Active, No BLF event list, Default blind transfer, DTMF in-band
    kOptionsBChanged,  // Hide missed calls, Enable wait calls
    kGainChanged,
    kSipChanged,
    kRtpChanged,
    kTrunkChanged,
    kVisionChanged,
    kFlagCount
  };

  // Gateway interfaces and outside PBXs have an address of their own.
  static bool TakesFixedAddress(int code);
  bool IsPageMode() const { return pageMode_; }
  // Page mode: the extension the page edits, or null (none selected, or
  // erased since): the page then shows, does and writes nothing.
  const CExtension* Extension() const { return pageMode_ ? Record() : nullptr; }
  // The labels' texts in the current language.
  void SetLabelTexts();
  void InitCreation();
  void InitPage(const CExtension& ext);
  // Page mode, a pre-registered phone: only the model, the addresses and
  // ports, the associated trunk, Snom Vision and Reset are shown.
  void ShowPreRegistered();
  // Page mode while connected with an unmanaged type: the settings the
  // program cannot send to such a device are disabled.
  void ApplyConnectionRule(int code);
  void EnableResetButton(int code);

  void FillVendorAndModel(int code);
  void OnVendorChange();
  // The model change handling for the type now selected.
  void ApplyModel();
  void UpdateVisionCombo(int code);
  void FillRingToneCombo(const char* ringTones, const std::string& select);
  // The gain list of a type: "-6", "0", "6" for Grandstream, else "-9".."9";
  // each row carries its dB value; the row of `db` (else 0 dB) is selected.
  void FillGainCombo(int code, int db);
  int SelectedGainDb() const;
  // The type code of the selection: the model's, or the vendor's device code;
  // -1 when no vendor is chosen.
  int GetSelectedModelCode() const;
  // The tone shown (the list row's value or the typed text), and as the PBX
  // takes it.
  std::string RingToneText() const;
  PbxText GetRingTone() const;
  void Mark(Flag flag);
  bool AnyChanged() const;
  // The checks of the changed fields, in order; false after the message of
  // the first that fails, with the focus on its field.
  bool Validate();
  bool CheckMacUnique(const std::string& mac);
  // Page mode: writes the changed settings and runs the steps after a save.
  [[nodiscard]] bool SavePage();
  // After a save of type `code`: the notice that "Call waiting" only mirrors
  // a generic phone, when its box was changed and is checked while connected.
  void NoticeWaitCalls(int code);
  // After a save: the "IP Phones" view of the extension list shows it.
  static void RefreshIpPhonesView();
  // The Reset button: asks, then sends the phone's reset.
  void OnResetPhone();

  bool pageMode_ = false;
  std::string number_;
  IpPhoneDialogResult result_;
  int filling_ = 0;
  bool ringTyped_ = true;  // the ring tone shown came from the free-text field
  // The ring-tone list the combo shows: its rows are read against it, also
  // while a model change is about to refill it with another model's list.
  const char* ringTonesShown_ = nullptr;
  std::array<int, kFlagCount> changed_{};
  bool phoneSettingsChanged_ = false;
  bool resetAsked_ = false;
  int resetNoted_ = 0;
  bool preRegistered_ = false;
  bool gainGrandstream_ = false;  // the gain list shown is the 3-entry one
};
