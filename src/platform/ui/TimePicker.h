#pragma once
// A time of day shown "HH:mm", valued as hour x 256 + minute. A stored value
// with an hour above 23 or a minute above 59 shows nothing and reads back as
// it was until the user changes the picker (see DateTimePicker.h).
#include <cstdint>

#include "platform/ui/DateTimePicker.h"

namespace platform {

class TimePicker : public DateTimePicker {
  Q_OBJECT
 public:
  // Starts at 00:00.
  explicit TimePicker(QWidget* parent = nullptr);

  // Set by code: no change notice.
  void SetValue(std::uint16_t value);
  // The value shown, or the stored value the picker could not show.
  std::uint16_t Value() const { return value_; }

 protected:
  void TakeShown(const QDateTime& shown) override;

 private:
  std::uint16_t value_ = 0;
};

}  // namespace platform
