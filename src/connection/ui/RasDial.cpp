#include "connection/ui/RasDial.h"

#include "platform/Encoding.h"

namespace {

std::optional<platform::DialUpLink> g_current;
int g_rasError = 0;

constexpr std::size_t kRasErrorTextMax = 255;

int Fail(int serviceError, int code) {
  g_rasError = serviceError;
  return code;
}

}  // namespace

int RasDialEntry(const std::optional<std::string>& number, const std::string& entryName,
                 platform::DialUpKind kind, std::uint32_t& address) {
  address = 0;
  RasHangUpConnection();

  // The profile must exist and be one the service dials as this kind.
  if (kind == platform::DialUpKind::Isdn) return Fail(platform::kDialUpNotAvailable, kRasErrDialParams);
  std::string type;
  if (int err = platform::ReadDialUpProfileType(entryName, type)) return Fail(err, kRasErrDialParams);
  if (!platform::IsDialUpType(kind, type)) return Fail(platform::kDialUpWrongType, kRasErrProperties);

  // Keep the link off the default route and put the number into the profile.
  // Without a number a failed change is no reason to stop; with one it is, or
  // the profile's old number would be dialled.
  std::optional<std::string> dialNumber;
  if (number) dialNumber = platform::Cp1252ToUtf8(*number);
  if (int err = platform::PrepareDialUpProfile(entryName, type, dialNumber); err && dialNumber)
    return Fail(err, kRasErrProperties);

  platform::DialUpLink link;
  if (int err = platform::ActivateDialUpProfile(entryName, link)) {
    platform::HangUpDialUp(link);
    return Fail(err, kRasErrDial);
  }
  std::uint32_t peer = 0;
  if (int err = platform::ReadDialUpPeerAddress(link, peer)) {
    platform::HangUpDialUp(link);
    return Fail(err, kRasErrProjection);
  }
  g_current = link;
  address = peer;
  return 0;
}

void RasHangUpConnection() {
  if (!g_current) return;
  platform::HangUpDialUp(*g_current);
  g_current.reset();
}

bool HasRasConnection() { return g_current.has_value(); }

int GetRasError() { return g_rasError; }

void ClearRasError() { g_rasError = 0; }

std::string GetRasErrorText(int error) {
  std::string text = platform::DialUpErrorText(error);
  if (text.size() > kRasErrorTextMax) {
    // Cut before a character whose bytes would not all fit.
    std::size_t cut = kRasErrorTextMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

void ResetRasState() {
  g_current.reset();
  g_rasError = 0;
}
