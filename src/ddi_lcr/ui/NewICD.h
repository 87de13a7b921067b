#pragma once
// "New destination" / "Modify destination": which extension or call group
// receives one Intercall event on one channel in one working mode (a record
// dialog). Rows carry keys: the event combo the event ids, the destination
// combo the extension or group keys; a row whose record is gone is refused.
// A new destination takes the lowest free entry id; a modification deletes
// and rewrites under the same id. The destination is held by its entry id.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class QComboBox;

class CNewICD : public CRecordDialog {
 public:
  static constexpr int kEventCombo = 1779;
  static constexpr int kExtRadio = 1238;
  static constexpr int kGroupRadio = 1317;
  static constexpr int kDestCombo = 1308;
  static constexpr int kDestGroup = 1095;
  static constexpr int kEventLabel = 1781;
  static constexpr int kChannelLabel = 1780;
  static constexpr unsigned kNoFreeIdRefusalId = 64304;

  // Modification mode edits the destination `entryId`.
  CNewICD(bool creation, std::uint16_t channel, int mode, int entryId, RecordRefresh refresh,
          QWidget* parent = nullptr);


 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  // Class 1 extensions, 2 groups: the combo refilled with `key` chosen (-1:
  // no row) unless the class is shown already.
  void ShowClass(int destClass, int key);
  QComboBox* Combo(int id) const;

  std::uint16_t channel_;
  int mode_;
  int entryId_;
  int destClass_ = 0;
  bool eventChanged_ = false;
  bool destChanged_ = false;
  bool changed_ = false;
  std::uint16_t eventId_ = 0, key_ = 0;
};
