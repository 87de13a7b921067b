#pragma once
// "SIP configuration", a page of the Ethernet card sheet shown to every
// user: the UDP SIP port (item 0x330D), the RTP base port (0x330E) and the
// most re-transmissions (0x3312: 8, 16, 32 or 64) of one port of the card,
// items of class 0x33 with the port code as id. An absent port item means
// the Ethernet base port + 60 (SIP) or + 200 (RTP), and 8 re-transmissions.
// Saving any of them while connected needs a PBX restart, noted once.
#include <cstdint>

#include "kit/RecordPage.h"

class CPortInfo;

class CConfEthS : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 590;  // SIP configuration
  static constexpr int IDC_SIP_PORT = 1172;
  static constexpr int IDC_RTP_BASE_PORT = 1183;
  static constexpr int IDC_MAX_RETRANSMIT = 1184;

  // The page of the port with that code (card << 8 | port).
  explicit CConfEthS(std::uint16_t portCode, QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;
  // Whether the page noted that the PBX must be restarted.
  bool WroteResetSetting() const override { return resetNoted_ != 0; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // The port's descriptor as the configuration holds it now.
  const CPortInfo* Port() const;
  // The id of the port's items.
  std::uint16_t Code() const { return portCode_; }
  bool Save();
  // Writes one of the two ports: deleted when empty or at its default.
  [[nodiscard]] bool SavePort(int control, std::uint16_t token, unsigned defaultPort);

  std::uint16_t portCode_;
  int sipPortChanged_ = 0;
  int rtpBaseChanged_ = 0;
  int retransmitChanged_ = 0;
  int initialising_ = 0;
  int resetNoted_ = 0;
};
