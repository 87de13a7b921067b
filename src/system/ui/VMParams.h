#pragma once
// The two voice-mail times of one or several extensions: the total
// recording time of the mailbox and the longest notice, each as minutes and
// seconds. The time the extensions may share is shown, not enforced. The
// dialog writes nothing; OK gives the two times in seconds.
#include <cstdint>
#include <vector>

#include "platform/ui/Dialog.h"

class CVMParams : public platform::Dialog {
 public:
  static constexpr int kGroup = 1001;
  static constexpr int kTotalLabel = 1002;
  static constexpr int kTotalMinutes = 1003;
  static constexpr int kTotalSeconds = 1004;
  static constexpr int kNoticeLabel = 1005;
  static constexpr int kNoticeMinutes = 1006;
  static constexpr int kNoticeSeconds = 1007;
  static constexpr int kAvailableLabel = 1008;
  static constexpr int kAvailableValue = 1009;

  enum Mode { NewAssignment, Change };

  // `budget`: the seconds the extensions may share; a preset time of -1
  // leaves its fields empty (only in change mode are presets shown).
  CVMParams(int card, int port, Mode mode, std::vector<std::uint16_t> keys, std::int64_t budget,
            std::int32_t presetTotal, std::int32_t presetNotice, QWidget* parent = nullptr);

  std::int32_t Total() const { return total_; }
  std::int32_t Notice() const { return notice_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // Minutes × 60 + seconds of two fields; empty fields count 0.
  std::int32_t Seconds(int minutesId, int secondsId) const;
  void ShowPreset(std::int32_t seconds, int minutesId, int secondsId);

  int card_;
  int port_;
  Mode mode_;
  std::vector<std::uint16_t> keys_;
  std::int64_t budget_;
  std::int32_t presetTotal_;
  std::int32_t presetNotice_;
  std::int32_t total_ = 0;
  std::int32_t notice_ = 0;
};
