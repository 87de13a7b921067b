#pragma once
// The commands of the Pabx menu that work on the link (Connect, Disconnect,
// Refresh, Reset, Save on Pabx, Table reset, Date/Time), Diagnostic, the
// reset toolbar button, and the application messages that open a port's
// T0 or S0 monitor.
#include <cstdint>

class CConnDlg;

void OnConnect();
void OnDisconnect();
void OnRefresh();
void OnReset();
void OnSaveOnPbx();
void OnTableReset();
void OnDateTime();
void OnDiagnostic();
void OnResetPending();

// Runs the connect dialog bound to the programming link window; true when it
// ended with OK and the link stands.
bool RunConnectDialog();

// Registers the commands above and the handlers of 0x8001 and 0x8002.
void InstallPbxCommands();
