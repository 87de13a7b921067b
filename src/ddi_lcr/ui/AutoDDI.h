#pragma once
// "Automatic generation" of a DDI table: one entry per assigned extension,
// its incoming suffix the extension number fitted to a number of digits and
// its destination the extension. "Delete table" empties the table first,
// "Update table" keeps its entries. The whole generation is planned before
// the first request: a plan that cannot give every assigned extension an
// entry (no free entry number, an extension without a number) is refused
// with nothing deleted or written. Entries with identical incoming suffixes
// are reported afterwards. The table is held by its key; the rows carry the
// extension keys.
#include <cstdint>
#include <vector>

#include "rules/DdiEntryList.h"
#include "kit/BitmapButtons.h"
#include "kit/RecordDialog.h"

class CAutoDDI : public CRecordDialog {
 public:
  static constexpr int kUpdateRadio = 1383;
  static constexpr int kDeleteRadio = 1384;
  static constexpr int kAvailableList = 1128;
  static constexpr int kAssignedList = 1129;
  static constexpr int kAddButton = 1558;
  static constexpr int kRemoveButton = 1559;
  static constexpr int kDigitsEdit = 1380;
  static constexpr int kEqualRadio = 1378;
  static constexpr int kOwnRadio = 1379;
  static constexpr int kOutgoingEdit = 1377;
  static constexpr int kDurationCombo = 1524;
  static constexpr int kGreetingCheck = 1353;
  static constexpr unsigned kCapacityRefusalId = 64301;
  static constexpr unsigned kNoNumberRefusalId = 64302;

  CAutoDDI(std::uint16_t tableKey, RecordRefresh refresh, QWidget* parent = nullptr);
  ~CAutoDDI() override;


 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  void EnableMoveButtons();

  std::uint16_t tableKey_;
  platform::ListBox* available_ = nullptr;
  platform::ListBox* assigned_ = nullptr;
  std::vector<BitmapButtonSpec> buttons_;
  DdiGenerationPlan plan_;
};
