/*
 * Ends a window after a failed setter: a page is stopped, another dialog is cancelled.
 */
#include "kit/SetterStop.h"

#include "platform/ui/PropertySheet.h"

void StopAfterFailedSetter(platform::Dialog& window) {
  if (auto* page = qobject_cast<platform::PropertyPage*>(&window)) {
    page->Stop();
    return;
  }
  window.EndDialog(platform::IDCANCEL);
}
