#pragma once
// "Trunk line modify": moves one trunk line (the first selected) to another
// trunk port (a record dialog in modification mode). The port list is
// disabled for an IP line and for a line of a remote node, so OK changes
// nothing for them. OK with a new port asks before a port that carries a
// line already, writes the line's port item, refreshes the trunk lines and
// redraws the equipment.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CModTkL : public CRecordDialog {
 public:
  static constexpr int kPortCombo = 1005;
  static constexpr int kPortLabel = 1011;
  static constexpr int kCaptionLabel = 1095;

  // `refresh` shows the written records in the view that opened the dialog.
  CModTkL(std::uint16_t key, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return portChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::uint16_t key_;
  bool portChanged_ = false;
  std::uint16_t portCode_ = 0;  // validated
};
