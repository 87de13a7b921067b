#pragma once
// "Numbering plan modify": new digits for one service. The digits must be a
// dial string, and every extension, group or other service that they begin
// with, or that begins with them, is a warning the user may accept or
// refuse. The service keeps its digits unless the edit was changed and OK
// pressed with digits that passed (a record dialog in modification mode;
// the numbering plan's list is refreshed after the write).
#include <cstdint>
#include <string>

#include "kit/RecordDialog.h"

class CModNumP : public CRecordDialog {
 public:
  static constexpr int kNameText = 1023;     // the service's name
  static constexpr int kDigitsLabel = 1021;  // "Service digits:"
  static constexpr int kDigitsEdit = 1022;
  static constexpr int kDigitsMaxChars = 10;

  explicit CModNumP(std::uint16_t code, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::uint16_t code_;
  bool changed_ = false;
  std::string digits_;
};
