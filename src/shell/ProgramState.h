#pragma once
// Back to the state of a program just started: the application's and the
// configuration's state, the image and the data memory, the links, the
// request and reply state are cleared, every hook and registry emptied, and
// the program wired again as start-up wires it (WireProgram). Each subsystem
// resets its own part here. Test seam: tests, benchmarks and fuzz targets call
// it between cases.
void ResetProgramState();
