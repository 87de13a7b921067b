#pragma once
// One pulse duration of the web relays, in seconds (0.1 to 86400, shown and
// read with '.' in every language): a record dialog in modification mode
// opened by the durations table. 1.0 deletes its item.
#include <cstddef>

#include "kit/RecordDialog.h"

class CModRelayT : public CRecordDialog {
 public:
  static constexpr int kGroup = 1095;
  static constexpr int kDurationLabel = 1021;
  static constexpr int kDurationEdit = 1764;
  static constexpr int kUnitLabel = 1765;

  // Duration `index` (0..7); `refresh` shows the table again after a write.
  CModRelayT(std::size_t index, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return edited_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::size_t index_;
  bool initialising_ = false;
  bool edited_ = false;
  float seconds_ = 1.0f;
};
