#pragma once
// The one rule after a setter returned false (store/ParamSetters.h): the user,
// asked after a refused request, chose to stop. The link is ended already,
// and the image is reset afterwards unless "Config on disconnect" is on, so
// the records the handler was working on may be gone. What was writing stops
// where it is and touches no record more, not even the next one, and its
// window closes without OK.
namespace platform {
class Dialog;
}

// Closes the window whose write failed with Cancel: a property page stops its
// sheet, which validates and applies no page more; a dialog, or a page that
// runs alone, ends itself. The caller returns at once.
void StopAfterFailedSetter(platform::Dialog& window);
