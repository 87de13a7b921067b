/*
 * Opens the links of the five connection modes. Ethernet modes connect the programming socket
 * directly; dial-up modes dial first and then connect to the address the dialling gave. PPPoE
 * takes two calls: ConnectPppoeConfig sends the dial request to the router, and ConnectPppoe dials
 * once the router has accepted. OpenSlot does the socket work for all of them and saves the error
 * number of a failed attempt in the shared ModeState, and the link state is set only after the
 * programming socket stands.
 */
#include "connection/ui/ConnMode.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "connection/ConnSocket.h"
#include "connection/LinkState.h"
#include "connection/ui/RasDial.h"

namespace connection {
namespace {

// Settings and saved errors shared by all connect operations. The target is a plain pointer that
// is not owned here, so whoever installs it must replace it before it goes away.
struct ModeState {
  platform::MessageTarget* programmingTarget = nullptr;
  int programmingError = 0;
  int configurationError = 0;
  std::uint16_t dialUpBasePort = kDialUpBasePort;
  unsigned pppoeReplyTimeoutMs = kDialRequestTimeoutMs;
};

ModeState& State() {
  // Created on first use and kept for the life of the program.
  static ModeState state;
  return state;
}

// Opens a fresh socket in `slot`. On failure the socket's error number goes to
// `savedError` and the slot is emptied.
int OpenSlot(std::unique_ptr<CConnSocket>& slot, int& savedError, platform::MessageTarget* target,
             std::uint32_t address, std::uint16_t port, unsigned dataMessage, unsigned timeoutMessage,
             unsigned linkType) {
  // Replacing the slot destroys a socket still in it, without sending a close frame first.
  slot = std::make_unique<CConnSocket>();
  slot->LinkType = linkType;
  int result = slot->Connect(target, address, port, dataMessage, timeoutMessage);
  if (result != 0) {
    // The number must be read while the socket still exists. Success leaves savedError alone, so
    // an older number stays until ClearSavedSocketErrors.
    savedError = slot->LastError();
    slot->Close();
    slot.reset();
  }
  return result;
}

int ConnectEthernet(std::uint32_t address, std::uint16_t basePort, std::uint8_t mode,
                    platform::MessageTarget* target, unsigned dataMessage, unsigned timeoutMessage,
                    unsigned portOffset, unsigned linkType) {
  ModeState& s = State();
  // The dialog offers the mode only with both set; refuse anything else
  // rather than connect to the broadcast address.
  if (address == kAddressNotSet || basePort == kPortNotSet) {
    // No socket is tried here, so an error number is stored by hand to give the message something
    // to explain.
    s.programmingError = EDESTADDRREQ;
    return kErrConnect;
  }
  // The sum is cut to 16 bits: 40000 + 8 gives 40008, but 65534 + 8 wraps to 6.
  auto port = static_cast<std::uint16_t>(basePort + portOffset);
  int result = OpenSlot(ProgrammingSocket(), s.programmingError, target, address, port, dataMessage,
                        timeoutMessage, linkType);
  if (result == 0) SetLinkState(mode);
  return result;
}

// Dials and opens the programming socket to the far end of the dialled link.
int ConnectDialUp(const std::optional<std::string>& number, const std::string& profile, platform::DialUpKind kind,
                  std::uint8_t mode, platform::MessageTarget* target, unsigned dataMessage,
                  unsigned timeoutMessage, unsigned portOffset, unsigned linkType) {
  ModeState& s = State();
  // Every disconnection must hang the dialled link up.
  SetDialUpHangUp(&RasHangUpConnection);
  std::uint32_t address = 0;
  // A failed dial returns its own code before any socket is opened, so the saved socket error is
  // not touched.
  if (int result = RasDialEntry(number, profile, kind, address)) return result;
  auto port = static_cast<std::uint16_t>(s.dialUpBasePort + portOffset);
  int result = OpenSlot(ProgrammingSocket(), s.programmingError, target, address, port, dataMessage,
                        timeoutMessage, linkType);
  if (result != 0) {
    // The dialled link is already up at this point, and without this it would stay up with no
    // socket using it.
    RasHangUpConnection();
    return result;
  }
  SetLinkState(mode);
  return 0;
}

void CloseConfigurationSocket() {
  std::unique_ptr<CConnSocket>& slot = ConfigurationSocket();
  // An empty slot is normal here, so the call can be made whether or not the router connection is
  // still open.
  if (!slot) return;
  // The close frame needs the open socket, so it goes out before Close.
  slot->SendClose();
  slot->Close();
  slot.reset();
}

}  // namespace

unsigned PortOffsetForLinkType(unsigned linkType) {
  switch (linkType) {
    case 1: return 1;
    case 2: return 8;
    case 3: return 3;
    default: return 2;
  }
}

void SetProgrammingLinkTarget(platform::MessageTarget* target) { State().programmingTarget = target; }
platform::MessageTarget* ProgrammingLinkTarget() { return State().programmingTarget; }

int ProgrammingSavedError() { return State().programmingError; }
int ConfigurationSavedError() { return State().configurationError; }
// Clears both numbers together, since the message prefers the programming socket's one and a stale
// value there would hide a newer configuration error.
void ClearSavedSocketErrors() {
  State().programmingError = 0;
  State().configurationError = 0;
}

// Takes effect from the next dial-up or PPPoE connect; a link already open keeps its port.
void SetDialUpBasePort(std::uint16_t port) { State().dialUpBasePort = port; }
unsigned PppoeReplyTimeoutMs() { return State().pppoeReplyTimeoutMs; }
void SetPppoeReplyTimeoutMs(unsigned milliseconds) { State().pppoeReplyTimeoutMs = milliseconds; }

void ResetConnModeState() { State() = ModeState{}; }

int ConnectLan(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
               unsigned timeoutMessage, unsigned portOffset, unsigned linkType) {
  return ConnectEthernet(entry.LanAddress, entry.LanBasePort, LINK_ETHERNET_LAN, target, dataMessage,
                         timeoutMessage, portOffset, linkType);
}

int ConnectWan(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
               unsigned timeoutMessage, unsigned portOffset, unsigned linkType) {
  return ConnectEthernet(entry.WanAddress, entry.WanBasePort, LINK_ETHERNET_WAN, target, dataMessage,
                         timeoutMessage, portOffset, linkType);
}

int ConnectRasIsdn(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                   unsigned timeoutMessage, unsigned portOffset, unsigned linkType, const std::string& rasEntry) {
  return ConnectDialUp(entry.IsdnNumber, rasEntry, platform::DialUpKind::Isdn, LINK_RAS_ISDN, target,
                       dataMessage, timeoutMessage, portOffset, linkType);
}

int ConnectRasAnalog(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                     unsigned timeoutMessage, unsigned portOffset, unsigned linkType, const std::string& rasEntry) {
  return ConnectDialUp(entry.AnalogNumber, rasEntry, platform::DialUpKind::Modem, LINK_RAS_ANALOG, target,
                       dataMessage, timeoutMessage, portOffset, linkType);
}

// Returning 0 means only that the request was handed to the socket. The router's answer comes
// later through dialogTarget, and the link state is not changed here.
int ConnectPppoeConfig(const CConnectionEntry& entry, platform::MessageTarget* dialogTarget, unsigned dataMessage,
                       unsigned timeoutMessage, std::uint32_t routerAddress, std::uint16_t routerPort,
                       unsigned linkType) {
  ModeState& s = State();
  std::unique_ptr<CConnSocket>& slot = ConfigurationSocket();
  int result = OpenSlot(slot, s.configurationError, dialogTarget, routerAddress, routerPort, dataMessage,
                        timeoutMessage, linkType);
  if (result != 0) return result;
  // The response time-out is armed before the request goes out, so a refused
  // send ends in the time-out too; a request that cannot even be built fails here.
  std::vector<std::uint8_t> frame = BuildDialRequestFrame(entry.IsdnNumber.value_or(std::string()));
  // An entry without an ISDN number is passed on as an empty text. An empty frame means no request
  // could be built, so the socket just opened is closed again and the error saved by hand.
  if (frame.empty()) {
    s.configurationError = EMSGSIZE;
    slot->Close();
    slot.reset();
    return kErrConnect;
  }
  slot->SendWithTimeout(frame.data(), frame.size(), s.pppoeReplyTimeoutMs);
  return 0;
}

int ConnectPppoe(const CConnectionEntry& entry, platform::MessageTarget* target, unsigned dataMessage,
                 unsigned timeoutMessage, const std::string& pppoeEntry, unsigned portOffset, unsigned linkType) {
  (void)entry;  // the PPPoE profile dials its own number
  // Without a number, the profile's own one is used. The router's address plays no part: the
  // programming socket goes to the far end of the dialled link.
  int result = ConnectDialUp(std::nullopt, pppoeEntry, platform::DialUpKind::Pppoe, LINK_PPPOE_ISDN, target,
                             dataMessage, timeoutMessage, portOffset, linkType);
  // On success the configuration socket stays open beside the programming socket. On failure it is
  // closed whether the dial or the programming socket failed, so a new attempt has to start again
  // with ConnectPppoeConfig.
  if (result != 0) CloseConfigurationSocket();
  return result;
}

}  // namespace connection
