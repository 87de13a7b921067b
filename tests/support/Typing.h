#pragma once
// The user's keys, sent to a control as the window system delivers them.
#include <QString>

class QWidget;

namespace testsupport {

// Presses and releases `key`, which types `text`.
void TypeKey(QWidget* widget, int key, const QString& text = {});
// Types each character of `text` (digits and letters).
void TypeText(QWidget* widget, const QString& text);

}  // namespace testsupport
