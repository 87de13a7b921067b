#pragma once
// "System type", the first page of the "System parameters" sheet, offered only
// off line: nine radios for the system types 6 to 14, named by the equipment
// model. Saving a new type removes what it can no longer hold
// (system/SystemTypeChange.h), shows the system's own cabinet and rebuilds
// the tree.
#include "kit/RecordPage.h"

class CSysType : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1427;  // System type
  static constexpr int kFirstType = 6;
  static constexpr int kLastType = 14;
  // The radio of a system type.
  static int RadioOf(int systemType);

  explicit CSysType(QWidget* parent = nullptr);

  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  int changed_ = 0;
  int initialising_ = 0;
};
