#pragma once
// The opening of a port's configuration dialog: the port's record, the
// title naming the port and its type, the texts of the controls and the
// text of Cancel.
#include <initializer_list>

class CPortInfo;
namespace platform {
class Dialog;
}

// A control and the string that is its text; `colon` for a label.
struct PortControlText {
  int control;
  unsigned textId;
  bool colon;
};

// Sets the dialog's title ("Port configuration <label> (<type name>)"), the
// texts of the controls in the order given and Cancel's text. Returns the
// port's record; null when the port has none.
CPortInfo* StartPortDialog(platform::Dialog& dialog, int card, int port, unsigned typeNameId,
                           std::initializer_list<PortControlText> texts);
