#include "kit/EraseTable.h"

#include "kit/NexaloApp.h"
#include "store/PbxLink.h"
#include "ui_helpers/ui/PageHelpers.h"

// A PBX before generation 5 loads an IP phone's settings only at a restart.
void NoteResetAfterErase(const EraseOutcome& outcome) {
  CNexaloApp& app = theApp();
  if (outcome.resetNeeded && app.PbxGeneration < 5 && PbxLink().IsConnected())
    NoteResetRequired(1201, app.ResetPending);  // The new setting will be effective only after pabx's reset
}
