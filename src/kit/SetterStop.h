#pragma once
// The one rule after a setter returned false. A setter fails only when the
// user, asked after a refused request, chose to stop: the link is ended, the
// modal windows close and the image is reset unless "Config on disconnect"
// is on, so the records the handler was working on may be gone. The handler
// stops at once, touches no record, and its window closes without OK.
namespace platform {
class Dialog;
}

// Closes the window whose handler met the failed setter with Cancel: a page
// inside a sheet closes its sheet, any other dialog (a page running alone
// included) closes itself. The caller returns without touching records.
void StopAfterFailedSetter(platform::Dialog& window);
