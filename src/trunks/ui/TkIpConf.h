#pragma once
// "IP line configuration" of an IP trunk number: the SIP proxy and its port,
// the domain, a separate register server, authentication (user name and a
// masked password) or registration through another trunk number, the
// registration expiry, the suffix digits and the SIP options. Only the
// fields the user changed are checked and written (trunks/TrunkSipWrites.h).
//
// It runs as a page of the trunk-number sheet, or alone as a modal dialog
// right after a new IP number was created: then every field starts at its
// default and counts as changed, its writes are later writes of the number's
// creation (they stop once another user's number took the key, and the
// creation tells how it ended), and the dialog's result is IDOK only after
// its writes; IsStopped() tells a failed write from the user's Cancel.
//
// On PBXs up to generation 3, which take no host names, a server text that
// is no dotted address must resolve; one that does not is refused with 579
// "Specify an IP address!" and nothing is written.
#include <array>
#include <optional>
#include <cstdint>
#include <vector>

#include "store/StoredEdits.h"
#include "trunks/ui/TrunkNumberPage.h"
#include "ui_helpers/ParamWriters.h"

class CTkIpConf : public CTrunkNumberPage {
 public:
  static constexpr int kProxyEdit = 1146;
  static constexpr int kProxyLabel = 1147;
  static constexpr int kProxyPortEdit = 1148;
  static constexpr int kProxyPortLabel = 1149;
  static constexpr int kRegisterEdit = 1150;
  static constexpr int kRegisterLabel = 1151;
  static constexpr int kRegisterPortLabel = 1152;
  static constexpr int kRegisterPortEdit = 1153;
  static constexpr int kDomainLabel = 1154;
  static constexpr int kDomainEdit = 1155;
  static constexpr int kUserLabel = 1156;
  static constexpr int kUserEdit = 1157;
  static constexpr int kPasswordLabel = 1158;
  static constexpr int kPasswordEdit = 1105;
  static constexpr int kLinkLabel = 1159;
  static constexpr int kLinkCombo = 1693;
  static constexpr int kExpiryLabel = 1160;
  static constexpr int kExpiryEdit = 1161;
  static constexpr int kExpiryUnitLabel = 1163;
  static constexpr int kSuffixLabel = 1162;
  static constexpr int kSuffixCombo = 1694;
  static constexpr int kProxyBox = 1502;
  static constexpr int kRegisterBox = 1503;
  static constexpr int kAuthBox = 1504;
  static constexpr int kDifferentCheck = 1580;
  static constexpr int kPrackCheck = 1581;
  static constexpr int kReinviteCheck = 1582;
  static constexpr int kG729Check = 1583;
  static constexpr int kKeepAliveCheck = 1584;
  static constexpr int kRequestedCheck = 1652;
  static constexpr int kActiveCheck = 1653;
  static constexpr int kTlsCheck = 1654;

  enum class Mode { Page, Dialog };

  CTkIpConf(std::vector<std::uint16_t> keys, Mode mode, QWidget* parent = nullptr);
  // The dialog of the new number `key`, written through its creation.
  CTkIpConf(std::uint16_t key, store::CreationWrites& creation, QWidget* parent = nullptr);

  // Whether a save noted that the PBX needs a reset.
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

  // The fields the page tracks, for their changed flags.
  enum Field : int {
    F_PROXY, F_PROXY_PORT, F_REGISTER, F_REGISTER_PORT, F_DOMAIN, F_USER, F_PASSWORD, F_EXPIRY,
    F_PRACK, F_REINVITE, F_TLS, F_G729, F_LINK, F_SUFFIX, F_KEEP_ALIVE, kFieldCount
  };

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  void FillFromNumber();
  void FillDefaults();
  void FillLinkCombo(int key);
  void EnableRegisterFields();
  void CopyProxyToRegister();
  void MarkChanged(Field field);
  bool Changed(Field field) const { return changed_[field] != 0; }
  bool Save();

  Mode mode_;
  store::CreationWrites* creation_ = nullptr;  // the dialog's number's creation
  std::array<int, kFieldCount> changed_{};
  bool initialising_ = false;
  int modified_ = 0;
  int resetNoted_ = 0;
  // The servers the validation accepted, for the save.
  std::array<std::optional<ServerAddress>, 2> servers_;
};
