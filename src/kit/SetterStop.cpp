#include "kit/SetterStop.h"

#include "platform/ui/PropertySheet.h"

void StopAfterFailedSetter(platform::Dialog& window) {
  auto* page = qobject_cast<platform::PropertyPage*>(&window);
  platform::Dialog* closing = page && page->Sheet() ? page->Sheet() : &window;
  closing->EndDialog(platform::IDCANCEL);
}
