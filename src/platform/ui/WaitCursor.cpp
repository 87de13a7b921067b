#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

WaitCursor::WaitCursor() : shown_(qGuiApp != nullptr) {
  if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
  // The application of the cursor it set: one gone since shows nothing more.
  if (shown_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
