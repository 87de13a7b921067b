#pragma once
// The eight day boxes of the switching-time, scale and automatic-dial
// dialogs, in their dialog order Monday ... Saturday, Sunday, holidays, and
// the day mask they stand for (holidays 0x01, Sunday 0x02, Monday 0x04 ...
// Saturday 0x80).
//
// Setting the mask by code announces nothing; a click on a box by the user
// raises clickNotice, which a dialog maps to Notice::Clicked under the id of
// the whole set. A box can also be registered under an id of its own (Box).
#include <array>
#include <cstdint>

#include <QWidget>

namespace platform {

class CheckBox;

class DayBoxes : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCount = 8;
  // The mask bit of each box, in dialog order.
  static constexpr std::array<std::uint8_t, kCount> kBits{0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x02, 0x01};

  // The boxes in `columns` columns, filled row by row, with the full day names.
  explicit DayBoxes(QWidget* parent = nullptr, int columns = 1);

  // The full names "Monday" ... "Holidays table", or the short ones "Mo" ... "Ho",
  // in the current language.
  void SetDayTexts(bool shortNames = false);

  void SetMask(std::uint8_t mask);
  std::uint8_t Mask() const;
  CheckBox* Box(int index) const;

 signals:
  void clickNotice();

 private:
  std::array<CheckBox*, kCount> boxes_{};
};

}  // namespace platform
