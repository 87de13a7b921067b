#pragma once
// The opening of a port's configuration dialog: the port's record, the
// title naming the port and its type, the texts of the controls and the
// text of Cancel; and the synchronism priority field of the CO and the
// ISDN ports' dialogs.
#include <initializer_list>
#include <string>

class CPortInfo;
namespace platform {
class Dialog;
class Edit;
}  // namespace platform

// A control and the string that is its text; `colon` for a label.
struct PortControlText {
  int control;
  unsigned textId;
  bool colon;
};

// "Port configuration <label> (<type name>)": the title of the port dialogs.
std::string PortDialogTitle(unsigned card, unsigned port, unsigned typeNameId);

// Sets the dialog's title ("Port configuration <label> (<type name>)"), the
// texts of the controls in the order given and Cancel's text. Returns the
// port's record; null when the port has none.
const CPortInfo* StartPortDialog(platform::Dialog& dialog, int card, int port, unsigned typeNameId,
                           std::initializer_list<PortControlText> texts);

// The synchronism priority field: up to three digits, the caller lays it out.
platform::Edit* AddSyncPriorityEdit(platform::Dialog& dialog, int id);
// Whether the field holds a priority (0..255); otherwise it is refused
// ("Invalid number!", the focus back on it), for `return` in a check.
bool CheckSyncPriority(platform::Dialog& dialog, int id);
