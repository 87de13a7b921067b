#pragma once
// "Music/Greetings", a page of the "System parameters" sheet: the source of
// the wait music and of the greeting music (none, an analogue extension port
// or the AUDIO port, or a recorded notice), the alarm notice and its
// repetitions. A port chosen as a music source carries no extension: the page
// names the extensions on it in one question and, once the user agrees,
// erases exactly those (kept by key; one already gone is passed over).
#include <array>
#include <cstdint>
#include <vector>

#include "kit/RecordPage.h"
#include "system/SystemRecords.h"

class CMusic : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 812;  // Music/Greetings
  static constexpr int IDC_WAIT_KIND = 1030;
  static constexpr int IDC_WAIT_PORT = 1031;
  static constexpr int IDC_GREETING_KIND = 1032;
  static constexpr int IDC_GREETING_PORT = 1033;
  static constexpr int IDC_ALARM_NOTICE = 1034;
  static constexpr int IDC_REPETITIONS = 1035;
  static constexpr int IDC_MINUTES = 1036;
  // Rows of the source kind combos before the notices.
  static constexpr int kNoneRow = 0;
  static constexpr int kExternalPortRow = 1;
  static constexpr std::uint16_t kAudioPort = 0xFEF7;

  explicit CMusic(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // One of the two sources: its controls, item, changed flag and the
  // extensions the user agreed to erase.
  struct Source {
    int kindCombo;
    int portCombo;
    std::uint16_t token;
    int changed = 0;
    std::vector<std::uint16_t> keysToErase;
  };

  void FillSourceCombos(int maxNotice);
  void ShowSource(const Source& source, const MusicSource& stored);
  void EnablePort(const Source& source);
  bool ValidateSource(const Source& source);
  bool ConfirmErase(Source& source);
  [[nodiscard]] bool EraseExtensions(const std::vector<std::uint16_t>& keys, bool& erased);
  [[nodiscard]] bool SaveSource(Source& source);
  bool Save();

  std::array<Source, 2> sources_;
  int alarmChanged_ = 0;
  int repetitionsChanged_ = 0;
  int minutesChanged_ = 0;
  int validate_ = 1;
  int initialising_ = 0;
};
