#pragma once
// Dial-up links of the connection component: dials a profile of the system's
// dial-up service (optionally with another number), learns the far end's
// address, and hangs the link up again. At most one dial-up link exists.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/DialUp.h"

// Results of RasDialEntry besides 0: the step that failed.
inline constexpr int kRasErrDialParams = 8193;   // reading the profile
inline constexpr int kRasErrProperties = 8194;   // checking and preparing the profile
inline constexpr int kRasErrDial = 8195;         // dialling (the partial link is hung up)
inline constexpr int kRasErrProjection = 8196;   // reading the far-end address (the link is hung up)

// Dials the profile `entryName` of `kind`. `number`, when given (a book
// number, single-byte text), replaces the profile's own number, also for later
// use of the profile. The link never becomes the default route. Returns 0 with
// the far end's IPv4 address (host order) in `address`, or one of the codes
// above with the service's error number kept for GetRasError. A link dialled
// before is hung up first.
int RasDialEntry(const std::optional<std::string>& number, const std::string& entryName,
                 platform::DialUpKind kind, std::uint32_t& address);

// Hangs up the current dial-up link, if any, and waits (bounded) until it is
// gone. Safe to call at any time; the disconnection calls it.
void RasHangUpConnection();
bool HasRasConnection();

// The service's error number of the last failed step (0 when none).
int GetRasError();
void ClearRasError();
// The service's text for an error number, at most 255 bytes (UTF-8).
std::string GetRasErrorText(int error);

// Test seam: forgets the link and the error without hanging up, between tests.
void ResetRasState();
