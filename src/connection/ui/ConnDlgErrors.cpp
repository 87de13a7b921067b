/*
 * Builds the user's message for a connection error code out of string table texts and the error
 * numbers in the caller's context. FormatConnError picks a message text by the code's group bit,
 * and FormatTexts fills in the hex code, the name from ErrorName and the stored number. A socket
 * error gets a second line with its meaning. Nothing is kept between calls.
 */
#include "connection/ui/ConnDlgErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "connection/ConnSocket.h"
#include "connection/ui/ConnTexts.h"
#include "connection/ui/RasDial.h"
#include "platform/Encoding.h"
#include "platform/Texts.h"

namespace connection {
namespace {

std::string Hex8(int code) {
  char buffer[16];
  // The cast keeps the bit pattern of a negative code; kErrBadMode (16385) gives "00004001".
  std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(code));
  return buffer;
}

// What a socket's error number means to the user: the program's words for
// the common connect errors, the system's text for any other.
std::string SocketErrorWords(long error) {
  switch (error) {
    // No error number means no words, so the caller adds no second line.
    case 0: return {};
    case ECONNREFUSED: return platform::LoadText(kRefusedText);
    case EHOSTUNREACH: return platform::LoadText(kHostUnreachableText);
    case ENETUNREACH: return platform::LoadText(kNetworkUnreachableText);
    case ETIMEDOUT: return platform::LoadText(kTimeoutText);
    default: return std::strerror(static_cast<int>(error));
  }
}

}  // namespace

std::string FormatTexts(const std::string& format, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Only the format is scanned, so a "%s" inside an inserted value stays as text. With the
    // values used up, a placeholder is copied like any other character.
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
        next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string ErrorName(int code) {
  switch (code) {
    case kErrSocketCreate:
    case kErrConnect:
    case kErrReceiveThread:
    case kErrReceiveNotify:
    case kRasErrDialParams:
    case kRasErrProperties:
    case kRasErrDial:
    case kRasErrProjection:
    case kErrBadMode:
    case kErrPppoeRefused:
      // The name's string id is the code itself.
      return platform::LoadText(static_cast<unsigned>(code));
    default: return platform::LoadText(kUnexpectedErrorText);
  }
}

std::string FormatConnError(int code, const ConnErrorContext& c) {
  const std::string hex = Hex8(code);
  const std::string name = ErrorName(code);
  std::string text;
  if (code & kErrGroupSocket) {
    // The programming socket's error wins when both are saved. With neither saved, the
    // configuration text is shown with error 0.
    const bool programming = c.programmingError != 0;
    const long error = programming ? c.programmingError : c.configurationError;
    text = FormatTexts(platform::LoadText(programming ? kProgrammingSocketText : kConfigurationSocketText),
                       {hex, name, std::to_string(error)});
    if (std::string words = SocketErrorWords(error); !words.empty()) text += "\n" + words;
  } else if (code & kErrGroupDialUp) {
    text = FormatTexts(platform::LoadText(kDialUpText),
                       {hex, name, std::to_string(c.dialUpError), platform::CutUtf8(c.dialUpText, 255)});
  } else if (code & kErrGroupMode) {
    text = FormatTexts(platform::LoadText(kPppoeText), {hex, name, std::to_string(c.errorValue)});
  } else {
    // A code of no group: only the code and its name are known.
    text = FormatTexts(platform::LoadText(kNoGroupText), {hex, name});
  }
  // The cut comes last so that the limit also covers the appended words.
  return platform::CutUtf8(std::move(text), kMaxErrorMessage);
}

}  // namespace connection
