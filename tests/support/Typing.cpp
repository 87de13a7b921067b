/*
 * Types into a widget with sendEvent, so each key has been handled when the call returns.
 */
#include "support/Typing.h"

#include <QApplication>
#include <QKeyEvent>

namespace testsupport {

void TypeKey(QWidget* widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

void TypeText(QWidget* widget, const QString& text) {
  // Qt's codes for letter keys are those of the capitals: "a" goes out as key 0x41 with the text
  // "a".
  for (QChar c : text) TypeKey(widget, c.toUpper().unicode(), QString(c));
}

}  // namespace testsupport
