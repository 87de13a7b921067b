/*
 * Refuses an id field, and replaces an id in use only while the field still holds the dialog's own
 * proposal, so a typed id stays for correction.
 */
#include "ui_helpers/ui/TakenIds.h"

#include "platform/ui/Dialog.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kIdUsedText = 182;  // Id already used!
}

bool RefuseIdField(platform::Dialog& dialog, int control, unsigned errorId, std::string& proposal,
                   const std::function<std::string()>& nextFree) {
  if (errorId == kIdUsedText && !proposal.empty() && dialog.GetItemText(control) == proposal) {
    proposal = nextFree();
    dialog.SetItemText(control, proposal);
  }
  return RefuseControl(dialog, errorId, control);
}
