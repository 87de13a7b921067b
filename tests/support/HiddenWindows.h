#pragma once
// Counts the program's windows of one type, such as the monitors that wait
// hidden until a click shows them.
#include <QApplication>
#include <QWidget>

namespace testsupport {

// The hidden windows of type T; -1 when one of them is shown.
template <class T>
int HiddenWindowsOf() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<T*>(w)) n = w->isVisible() || n < 0 ? -1 : n + 1;
  return n;
}

}  // namespace testsupport
