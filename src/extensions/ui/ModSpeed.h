#pragma once
// "Speed dial modify": the digits of one system speed dial (a record dialog
// in modification mode). OK checks the digits (dial digits with the pause,
// flash and yes characters), then writes them, or deletes the item when the
// digits were emptied; OK with nothing typed writes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModSpeed : public CRecordDialog {
 public:
  static constexpr int kGroup = 1095;
  static constexpr int kDigitsLabel = 1021;
  static constexpr int kDigitsEdit = 1022;
  static constexpr int kMaxDigits = 32;

  // `code` 0..10 and its text as the list shows it.
  CModSpeed(int code, std::string codeText, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  int code_;
  std::string codeText_;
  PbxText digits_;  // checked
  int changed_ = 0;
  int initialising_ = 0;
};
