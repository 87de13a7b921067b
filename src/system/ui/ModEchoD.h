#pragma once
// "Echo suppression modify": a new value for one entry of an echo-suppression
// list (a record dialog in modification mode). The value is read whole and
// must stay below 0x8000; the entries of the second list also keep their
// limits against each other (the minimum reduction not above the maximum,
// the minimum plus the increase not above 0x7FFF). OK writes every value of
// the list as its item.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CModEchoD : public CRecordDialog {
 public:
  static constexpr unsigned kTitleId = 586;  // Echo suppression modify
  static constexpr int IDC_GROUP = 1007;
  static constexpr int IDC_VALUE = 1025;
  static constexpr int IDC_VALUE_LABEL = 1024;

  // `list` 0 for the first list (item 0x2734), 1 for the second (0x2735);
  // `entryIndex` the index of the entry in that list.
  CModEchoD(int list, std::uint8_t entryIndex, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  int list_;
  std::uint8_t entryIndex_;
  std::uint16_t value_ = 0;
  int changed_ = 0;
  int initialising_ = 0;
};

// Whether `value` may replace the value of entry `entryIndex` of echo list
// `list` (0 or 1) as the record holds it: below 0x8000, and for the second
// list within the limits its neighbours set.
bool IsEchoValueAllowed(int list, std::uint8_t entryIndex, std::uint32_t value);
