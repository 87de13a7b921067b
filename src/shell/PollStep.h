#pragma once
// The poll cycle of a connection: the frame's timer 10 posts the poll step
// (0x8009) to the application; every eleventh step carries the keep-alive
// request, the others only the diagnostic queries of diagnostic mode.
#include <cstdint>

// The keep-alive exchange (0xFF20, answered by the status 0xFF16). A time-out
// with `retry` sends it once more. False when refused (no link, another
// request in flight), timed out or the link went away.
bool CheckConnection(bool retry);

// One poll step; `keepAliveDue` from the frame's tick counter.
void OnPollTick(bool keepAliveDue);

// The next card position of the shown cabinet after `slot`, skipping empty
// positions (card type 1), at most four steps.
int NextPolledCard(int slot);
// The sub-units of the polled CPU card's primary-rate plug-in (module place
// 2): 2 for type 10, 4 for type 11, else 1.
int PolledCardSubunits();

// Diagnostic call-backs of the port-state and node-state requests; each does
// nothing outside diagnostic mode or without a configuration image.
void RedrawCard(int position);
void MarkPolledUnit(int flag, int subUnit);
void EndPortWatch();

// Arms the frame's poll timer (PollTimerId) for the first step.
void StartPolling();
// Stops it; with `resetTicks` the next step carries a keep-alive.
void StopPolling(bool resetTicks);

// Refreshes status pane 2 and the commands of the toolbar.
void RefreshStatus();

// Installs the handler of 0x8009; a step posted while a reply is awaited runs
// after that wait.
void InstallPollStep();
