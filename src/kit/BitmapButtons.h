#pragma once
// Picture buttons of dialogs and pages: each row of a dialog's table names a
// button control, the string id of its tool tip and its four pictures
// (normal, pressed, focused, disabled). The button becomes a tool button with
// an icon that carries the four pictures.
#include <array>
#include <cstddef>
#include <span>
#include <string>

class QToolButton;
class QWidget;
namespace platform {
class Dialog;
}

struct BitmapButtonSpec {
  int controlId = 0;
  unsigned tooltipId = 0;
  // Picture names: normal, selected (pressed), focused, disabled.
  std::array<std::string, 4> bitmaps;
  // Set once the button is made; the dialog owns the widget.
  QToolButton* button = nullptr;
  bool tooltipSet = false;
};

// Makes the buttons of the rows that have none yet: the control with the
// row's id becomes a tool button with the pictures and the tool tip in the
// current language. A second call changes nothing. Rows whose control does
// not exist stay without a button.
void CreateBitmapButtons(std::span<BitmapButtonSpec> table, platform::Dialog& dialog);
// Forgets the buttons (the dialog deletes its widgets).
void DestroyBitmapButtons(std::span<BitmapButtonSpec> table);
// The picture of that name from the program's resources; an empty picture
// when there is none. White is transparent.
class QPixmap LoadMaskedPixmap(const std::string& name);
