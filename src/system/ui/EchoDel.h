#pragma once
// "Echo suppression", a page of the "Various options" sheet above the
// Installer profile: the two echo-suppression lists of the system record,
// sorted by index. The first list and its button stay hidden. Modify, or a
// double click on a row, opens CModEchoD for the selected row, only while
// bit 31 of options word A is clear.
#include <array>
#include <cstdint>

#include "kit/BitmapButtons.h"
#include "kit/RecordPage.h"

namespace platform {
class ReportList;
}

class CEchoDel : public CRecordPage {
  Q_OBJECT
 public:
  static constexpr unsigned kCaptionId = 1273;  // Echo suppression
  static constexpr int IDC_LIST1 = 1642;
  static constexpr int IDC_MODIFY1 = 1643;
  static constexpr int IDC_LIST2 = 1644;
  static constexpr int IDC_MODIFY2 = 1645;

  explicit CEchoDel(QWidget* parent = nullptr);

  // The list control of list 0 or 1.
  platform::ReportList* List(int list) const { return lists_[static_cast<std::size_t>(list)]; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void FillList(int list);
  void UpdateButton(int list);
  void Modify(int list);

  std::array<platform::ReportList*, 2> lists_{};
  std::array<BitmapButtonSpec, 2> buttons_;
  bool editable_ = false;
};
