#pragma once
// The listening socket of a loopback server of the tests.
#include <cstdint>

namespace testsupport {

// A socket listening on 127.0.0.1 at a free port (set in `port`); throws,
// naming `who`, when there is none.
int ListenOnLoopback(std::uint16_t& port, const char* who);

// A loopback port nobody listens on now, for a program the test starts to
// listen there; 0 when none could be had.
std::uint16_t FreeLoopbackPort();

}  // namespace testsupport
