#pragma once
// "New automatic dial entry" / "Modify automatic dial entry": the extension
// (rows keyed by extension key, service ports left out), the time, the days
// and the number dialled (digits, # * a-d and the pause and flash marks).
// Creation takes the lowest free entry id 0..15 and refuses a 17th entry; a
// modify rewrites the entry's item under its own token.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "system/SystemRecords.h"

class CModAutoD : public CRecordDialog {
 public:
  static constexpr int kExtGroup = 1398;
  static constexpr int kExtCombo = 1238;
  static constexpr int kTimeGroup = 1592;
  static constexpr int kTimePicker = 1419;
  static constexpr int kDaysGroup = 1332;
  static constexpr int kDays = 1333;
  static constexpr int kNumberGroup = 1329;
  static constexpr int kNumberEdit = 1423;
  static constexpr unsigned kFullId = 64402;  // There are already 16 automatic dial entries!

  // Creation mode (id unused) or modification of the entry `id`. `refresh`
  // refills the entries' list.
  CModAutoD(bool creation, std::uint8_t id, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  bool RefuseExtension();
  // The entry as the dialog shows it.
  AutoSelectionEntry Shown() const;

  std::uint8_t id_;
  bool changed_ = false;
  bool filling_ = false;
  // What the dialog showed of the entry at opening (modification only): a
  // save writes only the fields that differ from it.
  AutoSelectionEntry opened_;
  // What Write saves.
  std::uint8_t newId_ = 0;
  std::uint16_t extensionKey_ = 0;
  std::string number_;
};
