#pragma once
// Error codes of the connection component and the messages built from them.
// A code tells which part failed by its high bit: 0x1000 a socket, 0x2000 the
// dial-up service, 0x4000 the connection mode or the PPPoE set-up. The message
// adds the stored error number of that part and, for a socket, what that
// number means. Every text is the string table's, in the interface language.
#include <initializer_list>
#include <string>

namespace connection {

// Codes of the connection mode and the PPPoE set-up (the socket codes are in
// ConnSocket.h, the dial-up codes in RasDial.h).
inline constexpr int kErrBadMode = 16385;       // a mode value outside 1 to 5
inline constexpr int kErrPppoeRefused = 16386;  // the router refused the dial request

inline constexpr int kErrGroupSocket = 0x1000;
inline constexpr int kErrGroupDialUp = 0x2000;
inline constexpr int kErrGroupMode = 0x4000;

// The longest message text, in bytes.
inline constexpr std::size_t kMaxErrorMessage = 511;

// The name of a code (string 66952 "Unexpected error" for a code that has none).
std::string ErrorName(int code);

// A table text with every "%s" or "%d" replaced, in order, by the next value;
// one without a value left stays as it is. Table texts never reach printf.
std::string FormatTexts(const std::string& format, std::initializer_list<std::string> values);

// What the message of a code shows besides the code and its name.
struct ConnErrorContext {
  long programmingError = 0;    // saved error of the programming socket
  long configurationError = 0;  // saved error of the configuration socket
  long dialUpError = 0;         // stored error of the dial-up service
  std::string dialUpText;       // the service's text for it
  long errorValue = 0;          // rejected mode or the router's status
};

// The message of `code` (UTF-8, at most kMaxErrorMessage bytes).
std::string FormatConnError(int code, const ConnErrorContext& context);

}  // namespace connection
