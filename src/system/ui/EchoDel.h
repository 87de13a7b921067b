#pragma once
// "Echo suppression", a page of the "Various options" sheet above the
// Installer profile: the two echo-suppression lists of the system record,
// sorted by index, each a record list with Modify alone. The first list and
// its button stay hidden. Modify, or a double click on a row, opens
// CModEchoD for the selected row, only while bit 31 of options word A is
// clear; a failed write in it stops the sheet.
#include <array>
#include <memory>

#include "kit/RecordPage.h"

namespace platform {
class ReportList;
}

class CEchoDel : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 1273;  // Echo suppression
  static constexpr int IDC_LIST1 = 1642;
  static constexpr int IDC_MODIFY1 = 1643;
  static constexpr int IDC_LIST2 = 1644;
  static constexpr int IDC_MODIFY2 = 1645;

  explicit CEchoDel(QWidget* parent = nullptr);
  ~CEchoDel() override;

  // The list control of list 0 or 1.
  platform::ReportList* List(int list) const;

 protected:
  void OnInitDialog() override;

 private:
  class EchoList;  // one list, its records and its Modify button
  std::array<std::unique_ptr<EchoList>, 2> lists_;
  bool editable_ = false;
};
