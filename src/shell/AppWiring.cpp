#include "shell/AppWiring.h"

#include "connection/ConnMode.h"
#include "connection/LinkState.h"
#include "connection/RasDial.h"
#include "store/PbxLinkWindow.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"

void WireSubsystems() {
  store::InstallProgrammingLink();
  connection::SetProgrammingLinkTarget(&store::PbxLinkWindow());
  connection::SetDialUpHangUp([] { RasHangUpConnection(); });
}

void WireMainWindow(QWidget* frame) { store::SetWaitMainWindow(frame); }
