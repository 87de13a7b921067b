#pragma once
// The controls of a list of typed values (barred numbers, dialling codes,
// MAC addresses): an entry with the Add picture button right of it, the
// Delete picture button under Add, and right of both the list of values, of
// which several rows can be selected. Rows are their own values.
#include <array>

#include "kit/BitmapButtons.h"

class QWidget;
namespace platform {
class Dialog;
class Edit;
class ListBox;
}  // namespace platform

struct ValueListIds {
  int entry;
  int addButton;
  int deleteButton;
  int list;
};

struct ValueListControls {
  platform::Edit* entry;
  platform::ListBox* list;
};

// Lays the controls out in a grid of `container` (the dialog's body or a
// group box in it) and registers each under its id.
ValueListControls LayOutValueList(platform::Dialog& dialog, QWidget* container, const ValueListIds& ids);

// The pictures of Add (an arrow to the list) and Delete, for
// CreateBitmapButtons.
std::array<BitmapButtonSpec, 2> ValueListButtons(const ValueListIds& ids);
