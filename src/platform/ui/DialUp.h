#pragma once
// Dial-up links through the system's network service (NetworkManager, driven
// by its command-line client). The service's profiles stand for the
// remote-access phone book: PPPoE profiles and modem profiles can be listed,
// dialled (optionally with another number), asked for the far end's address
// and hung up. ISDN dial-up has no service here and fails at once.
//
// The command runs as a process with its arguments as a list, never through a
// shell, so profile names and numbers reach it as they are. Every call waits
// at most its time limit; a command still running then is killed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DialUpKind { Pppoe, Isdn, Modem };

// Error numbers of the dial-up service. A failed command keeps its own exit
// status (1 to 99); the numbers below mark what this layer found itself.
inline constexpr int kDialUpNotStarted = 900;    // the command could not be started
inline constexpr int kDialUpTimedOut = 901;      // the command was stopped at its time limit
inline constexpr int kDialUpCrashed = 902;       // the command ended abnormally
inline constexpr int kDialUpNotAvailable = 903;  // the kind cannot be dialled on this system
inline constexpr int kDialUpBadName = 904;       // empty or over-long profile name
inline constexpr int kDialUpWrongType = 905;     // the profile is no dial-up profile of that kind
inline constexpr int kDialUpNoAddress = 906;     // the link reports no far-end address
inline constexpr int kDialUpBadNumber = 907;     // over-long telephone number
// Exit status of the client for a profile or active link that does not exist.
inline constexpr int kDialUpNotFound = 10;

inline constexpr std::size_t kDialUpMaxNameLength = 256;
inline constexpr std::size_t kDialUpMaxNumberLength = 128;

struct DialUpTimeLimits {
  int queryMs = 10000;   // listing, reading a profile or a link, changing a profile
  int dialMs = 60000;    // bringing the link up
  int hangUpMs = 10000;  // taking it down and waiting until it is gone
};

// The client program; "nmcli" (found on the PATH) unless set.
// Test seam: tests set a stand-in command, limits that suit them, and reset.
void SetDialUpCommand(const std::string& path);
std::string DialUpCommand();
void SetDialUpTimeLimits(const DialUpTimeLimits& limits);
DialUpTimeLimits GetDialUpTimeLimits();
// Back to the default command and limits.
void ResetDialUpService();

// A link that the service brought up.
struct DialUpLink {
  std::string profile;
  std::string activePath;  // the service's handle of the active link; may be empty
};

// The names of the profiles of `kind`, in the service's order.
// Returns 0 or an error number (the list is then empty).
int ListDialUpProfiles(DialUpKind kind, std::vector<std::string>& names);
// The profile's connection type as the service names it ("pppoe", "gsm", ...).
int ReadDialUpProfileType(const std::string& profile, std::string& type);
// Whether profiles of `type` are dialled as `kind`.
bool IsDialUpType(DialUpKind kind, const std::string& type);
// Makes the profile never carry the default route and, when a number is
// given, makes it the profile's number. The change stays in the profile.
int PrepareDialUpProfile(const std::string& profile, const std::string& type,
                         const std::optional<std::string>& number);
// Brings the profile's link up and waits until it stands.
int ActivateDialUpProfile(const std::string& profile, DialUpLink& link);
// The far end's IPv4 address of the link, host order.
int ReadDialUpPeerAddress(const DialUpLink& link, std::uint32_t& address);
// Takes the link down and waits until the service reports it gone.
int HangUpDialUp(const DialUpLink& link);

// The service's text for an error number (UTF-8, in Italian like the rest of
// the connection component).
std::string DialUpErrorText(int error);

}  // namespace platform
