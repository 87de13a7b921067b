#pragma once
// The link modes of the connection component: each connect operation opens
// the programming socket (or, for the PPPoE set-up, the configuration socket)
// for one book entry, sets LinkState on success and returns 0 or an error
// code (ConnSocket.h, RasDial.h, ConnDlgErrors.h). On failure the socket's
// error number is kept as the saved error of its slot, the slot is empty and
// a dial-up link is hung up. No user interface here: the caller shows the wait
// cursor and the messages.
#include <cstdint>
#include <string>

#include "connection/ConnBook.h"
#include "platform/Messages.h"

namespace connection {

// Added to the base port of the LAN and WAN modes and to the dial-up base
// port: link type 1 gives 1, 2 gives 8, 3 gives 3, any other 2.
unsigned PortOffsetForLinkType(unsigned linkType);

// The window that handles the programming link once it stands (the main
// window's link handler installs itself here); none by default.
void SetProgrammingLinkTarget(platform::MessageTarget* target);
platform::MessageTarget* ProgrammingLinkTarget();

// Error numbers saved when a socket's connection attempt failed; 0 when none.
int ProgrammingSavedError();
int ConfigurationSavedError();
void ClearSavedSocketErrors();

// Dial-up and PPPoE links reach the PBX on this port plus the offset (40000).
inline constexpr std::uint16_t kDialUpBasePort = 40000;
void SetDialUpBasePort(std::uint16_t port);  // test seam: a fake router's port
// How long the router may take to answer the dial request (10000 ms).
unsigned PppoeReplyTimeoutMs();
void SetPppoeReplyTimeoutMs(unsigned milliseconds);  // test seam: a short wait
// Test seam: back to the defaults: no target, no saved errors, default port and time-out.
void ResetConnModeState();

// LAN and WAN: the entry's address, port = base port + offset (16 bits).
int ConnectLan(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
               unsigned timeoutMessage, unsigned portOffset, unsigned linkType);
int ConnectWan(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
               unsigned timeoutMessage, unsigned portOffset, unsigned linkType);

// Dial-up over ISDN (the entry's ISDN number) or a modem (its analogue
// number) with the profile `rasEntry`, then the far end's address on the
// dial-up base port + offset.
int ConnectRasIsdn(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                   unsigned timeoutMessage, unsigned portOffset, unsigned linkType, const std::string& rasEntry);
int ConnectRasAnalog(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                     unsigned timeoutMessage, unsigned portOffset, unsigned linkType, const std::string& rasEntry);

// First step of PPPoE: the configuration socket to the router (no offset),
// posting to `dialogTarget`, and the dial request with the entry's ISDN
// number; its reply (or the time-out) reaches `dialogTarget`.
int ConnectPppoeConfig(const CConnectionEntry& entry, platform::MessageTarget* dialogTarget, unsigned dataMessage,
                       unsigned timeoutMessage, std::uint32_t routerAddress, std::uint16_t routerPort,
                       unsigned linkType);
// Second step, after the router accepted: dials the PPPoE profile with its own
// number and opens the programming socket to the far end. On failure the
// configuration socket is closed too (close frame first).
int ConnectPppoe(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                 unsigned timeoutMessage, const std::string& pppoeEntry, unsigned portOffset, unsigned linkType);

}  // namespace connection
