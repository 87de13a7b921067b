#pragma once
// "System timeout modify": a new length for one system timer, in
// milliseconds: 0 (the timer is off) or 30 to 4294967295. The timer keeps its
// value unless the edit was changed and OK pressed with a valid value (a
// record dialog in modification mode; the timeouts' list is refreshed after
// the write).
#include <cstdint>

#include "kit/RecordDialog.h"

class CModTim : public CRecordDialog {
 public:
  static constexpr int kNameGroup = 1024;   // the timer's name
  static constexpr int kValueLabel = 1021;  // "Value (msec):"
  static constexpr int kValueEdit = 1025;
  static constexpr int kValueMaxChars = 10;
  static constexpr std::uint32_t kMinimumValue = 30;

  explicit CModTim(std::uint16_t number, QWidget* parent = nullptr);

  // Whether the value is one a timer may take: 0, or 30 and above.
  static bool IsValidValue(unsigned long long value);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::uint16_t number_;
  bool changed_ = false;
  std::uint32_t value_ = 0;
};
