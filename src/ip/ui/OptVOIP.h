#pragma once
// "VOIP", the second page of the "Various options" sheet: the VoIP switches
// held as bits of the two system option words (silence and echo suppression
// in word A, item 0x270A; symmetric RTP, IP-phone plug and play, T38 and the
// IP-phone conference in word B, item 0x2709), the RTP payload type of DTMF
// (0x27F0, 96 to 127, 101 by default) and the RTP payload time (0x27F3,
// index 0 for 40 ms, 1 for 20 ms). Both words are written whole, with the
// bits of the other pages as the system record holds them.
#include "kit/RecordPage.h"

class COptVOIP : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 659;  // VOIP
  static constexpr int IDC_NO_SILENCE_SUPPRESSION = 1213;
  static constexpr int IDC_NO_ECHO_SUPPRESSION = 1214;
  static constexpr int IDC_SYMMETRIC_RTP = 1215;
  static constexpr int IDC_PLUG_AND_PLAY = 1219;
  static constexpr int IDC_NO_T38 = 1220;
  static constexpr int IDC_CONFERENCE = 1221;
  static constexpr int IDC_DTMF_PAYLOAD = 1216;
  static constexpr int IDC_PAYLOAD_TIME = 1692;

  explicit COptVOIP(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  bool Save();
  void ClearChangedFlags();

  // The boxes' bits of each word as shown at opening (or at the last save).
  std::uint32_t openedA_ = 0, openedB_ = 0;
  int wordAChanged_ = 0;
  int wordBChanged_ = 0;
  int plugAndPlayChanged_ = 0;
  int conferenceChanged_ = 0;
  int dtmfChanged_ = 0;
  int payloadTimeChanged_ = 0;
  int initialising_ = 0;
  int resetNoted_ = 0;
};
