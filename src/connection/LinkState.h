#pragma once
// The links of the connection component: the programming socket (to the PBX)
// and, during a PPPoE set-up, the configuration socket (to the router), the
// link state, and the two operations the whole program uses: IsConnected and
// Disconnect.
#include <cstdint>
#include <functional>
#include <memory>

#include "connection/ConnSocket.h"

namespace connection {

// Values of LinkState.
constexpr std::uint8_t LINK_NONE = 0xFF;
constexpr std::uint8_t LINK_ETHERNET_LAN = 1;
constexpr std::uint8_t LINK_ETHERNET_WAN = 2;
constexpr std::uint8_t LINK_PPPOE_ISDN = 3;
constexpr std::uint8_t LINK_RAS_ISDN = 4;
constexpr std::uint8_t LINK_RAS_ANALOG = 5;

std::uint8_t LinkState();
// Set by the connect operations once the link stands.
void SetLinkState(std::uint8_t state);

// True while LinkState is not LINK_NONE.
bool IsConnected();

// The two slots; empty or one link. The connect operations fill them.
std::unique_ptr<CConnSocket>& ProgrammingSocket();
std::unique_ptr<CConnSocket>& ConfigurationSocket();

// Ends every link: the close frame and closing of the programming socket, the
// dial-up hang-up, the close frame and closing of the configuration socket;
// then LinkState is LINK_NONE. The caller shows the wait cursor.
void Disconnect();

// How Disconnect hangs up a dial-up link; set by the dial-up module. It is
// called on every Disconnect and does nothing when no dial-up link exists.
// Returns the hook it replaces.
std::function<void()> SetDialUpHangUp(std::function<void()> hangUp);

// Back to no link (tests); the hang-up hook stays.
void ResetLinks();

}  // namespace connection
