#pragma once
// The clock the link's response time-outs run on: the system's steady clock
// plus the time put forward. Only what stands for the outside world (the
// time that passes while a PBX stays silent, in the tests) puts it forward;
// the program only reads it.
#include <chrono>
#include <functional>

namespace platform {

using LinkClockTime = std::chrono::steady_clock::time_point;

LinkClockTime LinkClockNow();

// Puts the clock forward: every open link looks at its armed time-out again.
void PutLinkClockForward(std::chrono::milliseconds by);

// What an open link does when the clock goes forward (wakes its receive
// thread); the returned number takes it off again.
int WatchLinkClock(std::function<void()> wake);
void StopWatchingLinkClock(int watch);

}  // namespace platform
