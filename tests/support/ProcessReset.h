#pragma once
// The test program runs many tests in one process, in file order or shuffled:
// each test must find the process as the test program's start leaves it,
// whatever ran before it. ResetToStart puts every piece of global state back:
// - what the previous test left pending: Qt events and timers due, objects
//   deleted later, posted messages (delivered, to receivers still alive);
// - the program's state (ResetProgramState: the application and the
//   configuration, the image and the data memory, the links and the reply
//   wait, every hook and registry, the modal-dialog hooks, the extra texts,
//   the tests' table of host names), wired again as start-up wires it;
// - the platform's hosts as the test program installs them (settings store,
//   program starter, name look-up, HTTP client, posted-message wake-up, the
//   reply wait's event loop), no prompter (every box answers its default
//   button), English texts, the dial-up client and its limits;
// - a settings file of its own, empty, in a folder the process removes as it
//   ends (never the user's own file).
// A new piece of global state is put back in ResetProgramState when it is the
// program's, or here when only the test program sets it.
namespace testsupport {

void ResetToStart();

// Has GoogleTest call ResetToStart before the test program's first test and
// after every test (once the fixture is gone), so the tests of one process
// cannot reach each other, with or without a fixture.
void ResetAroundEveryTest();

}  // namespace testsupport
