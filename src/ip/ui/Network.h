#pragma once
// "Network", the first page of the Ethernet card sheet: the PBX's own node
// number (item 0x2719), the backup network number (0x2726) and backup route
// (0x2727), the link band (bit 31 of 0x2709) and the VPN server (address
// 0x27F7 or host name 0x27FE, port 0x27F8, quality-of-service byte 0x27FF).
// Its buttons open the learned nodes' list (CNetNodes) and the node settings
// (CNNSet).
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordPage.h"
#include "system/SystemRecords.h"
#include "ui_helpers/ParamWriters.h"

class CNetwork : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 667;  // Network
  static constexpr int IDC_OWN_NODE = 1003;
  static constexpr int IDC_SETTINGS = 1392;
  static constexpr int IDC_NODES_LIST = 1020;
  static constexpr int IDC_BACKUP_NUMBER = 1397;
  static constexpr int IDC_BACKUP_ROUTE = 1398;
  static constexpr int IDC_LOW_SPEED = 1658;
  static constexpr int IDC_HIGH_SPEED = 1659;
  static constexpr int IDC_SERVER_ADDRESS = 1127;
  static constexpr int IDC_SERVER_PORT = 1752;
  static constexpr int IDC_QOS = 1753;

  explicit CNetwork(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  // Only the own node changed while connected needs a PBX reset.
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  enum Field { OWN_NODE, BACKUP_NUMBER, BACKUP_ROUTE, BAND, SERVER_ADDRESS, SERVER_PORT, QOS, FIELD_COUNT };
  bool Save();
  [[nodiscard]] bool SaveOwnNode();
  [[nodiscard]] bool SaveKeyChoice(int combo, std::uint16_t token);
  [[nodiscard]] bool SaveServerAddress();
  void ClearChanged();
  void OnNodesList();

  int changed_[FIELD_COUNT] = {};
  int initialising_ = 0;
  int resetNoted_ = 0;
  // The own node as it stood when the page opened or last saved, and the
  // node ids in use then (node 0 and the own node included).
  FlaggedValue ownAtOpening_;
  std::vector<std::uint32_t> usedIds_;
  // The server a changed address field names, taken when it was checked.
  std::optional<ServerAddress> server_;
};
