#pragma once
// "LAN configuration", a page of the Ethernet card sheet: the port's own IP
// address, subnet mask and default gateway, the DNS pair, the register
// service (server or client mode, its address and port), the SNTP server, the
// HTTP server port, the TCP/UDP base port, the VLAN ID and the provisioning
// servers of the IP phones' firmware. Per-port settings are items of class
// 0x33 with the port code as id; the others are system items.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kit/RecordPage.h"
#include "ui_helpers/ParamWriters.h"

class CPortInfo;

class CConfEth1 : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 589;  // LAN configuration
  static constexpr int IDC_IP_ADDRESS = 1171;
  static constexpr int IDC_SUBNET_MASK = 1173;
  static constexpr int IDC_GATEWAY = 1174;
  static constexpr int IDC_DNS_PRIMARY = 1175;
  static constexpr int IDC_DNS_SECONDARY = 1177;
  static constexpr int IDC_SERVER_MODE = 1672;
  static constexpr int IDC_CLIENT_MODE = 1673;
  static constexpr int IDC_REGISTER_ADDRESS = 1185;
  static constexpr int IDC_REGISTER_PORT = 1153;
  static constexpr int IDC_SNTP = 1598;
  static constexpr int IDC_HTTP_PORT = 1154;
  static constexpr int IDC_BASE_PORT = 1156;
  static constexpr int IDC_VLAN = 1158;
  static constexpr int IDC_VERSIONS_LIST = 1639;
  static constexpr int IDC_LOCAL_SERVER = 1640;
  static constexpr int IDC_LOCAL_SERVER_LABEL = 1618;

  // The page of one port, by its port code.
  explicit CConfEth1(std::uint16_t portCode, QWidget* parent = nullptr);
  bool OnKillActive() override;
  bool OnApply() override;
  void OnReset() override;
  // The secondary LAN page's save will erase the gateway: the gateway control
  // is blanked (now, or when the page is first shown), with nothing left to
  // save for it; what else the user typed there stays and is saved as usual.
  void DropGateway();
  // The provisioning servers the vendor pages load from: the one chosen in
  // the combo and not saved yet, else the stored one.
  PbxText VersionsListInUse() const;
  PbxText LocalServerInUse() const;
  // Whether a saved change noted that the PBX needs a reset.
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // No server chosen any more: the stored ones are in use again.
  void DropServerChoices();
  enum Field {
    F_IP,
    F_MASK,
    F_GATEWAY,
    F_DNS,
    F_MODE,
    F_REGISTER_ADDRESS,
    F_REGISTER_PORT,
    F_SNTP,
    F_HTTP_PORT,
    F_BASE_PORT,
    F_VLAN,
    F_VERSIONS,
    F_LOCAL_SERVER,
    F_COUNT
  };

  const CPortInfo* Port() const;
  bool ServerMode() const;
  void OnServerMode();
  void OnClientMode();
  void OnSelChangeVersionsList();
  void OnSelChangeLocalServer();
  void FillProvisioningCombo(int combo, const PbxText& stored);
  void FillSntpCombo();
  // The secondary LAN loses its gateway and address (question 1909, answered
  // Yes when the page was left; the save erases them).
  [[nodiscard]] bool EraseSecondaryLan();
  // The version items of every model group go, with the groups' selections.
  [[nodiscard]] bool DiscardVersions();
  // Reads the versions list of that server anew and fills the vendor pages
  // open in the sheet again (each downloads its own file).
  void RefreshVendorPages(const PbxText& versionsList, const PbxText& localServer);
  bool Save();
  [[nodiscard]] bool SaveSntp();
  void ClearChangeFlags() { changed_.fill(0); }

  std::array<int, F_COUNT> changed_{};
  int initialising_ = 0;
  // The question of a register server at the PBX's own address is asked
  // once while the page is open, also when a save fills the page again.
  int registerQuestionPending_ = 1;
  int resetNoted_ = 0;
  int eraseSecondaryLan_ = 0;  // question 1909 answered Yes: the save erases
  int gatewayDropped_ = 0;     // the secondary LAN page's save erases the gateway
  // The server texts of the system record when the page opened (or last saved).
  PbxText savedVersionsList_;
  PbxText savedLocalServer_;
  // The servers chosen in the combos and not saved yet: they stay in the
  // page, never in the provisioning block, until OK writes them.
  std::optional<PbxText> chosenVersionsList_;
  std::optional<PbxText> chosenLocalServer_;
  // The SNTP server that validation read from the combo, for the save.
  std::optional<ServerAddress> sntpServer_;
};
