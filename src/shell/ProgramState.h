#pragma once
// Back to the state of a program just started: the application's and the
// configuration's state, the image and the data memory, the links, the
// request and reply state, and every hook and registry that start-up
// installs. Each subsystem resets its own part here; tests call it between
// cases, and start-up installs what it needs afresh.
void ResetProgramState();
