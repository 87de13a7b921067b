#include "connection/ui/ConnDlgErrors.h"

#include <cstdio>

#include "connection/ConnSocket.h"
#include "connection/ui/RasDial.h"
#include "platform/Encoding.h"

namespace connection {
namespace {

// Cuts a UTF-8 text to `limit` bytes without splitting a character.
std::string Format(const char* format, int code, const char* name, long value, const char* text = nullptr) {
  char buffer[1024];
  if (text)
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(code), name, value, text);
  else
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(code), name, value);
  return buffer;
}

}  // namespace

const char* ErrorName(int code) {
  switch (code) {
    case kErrSocketCreate: return "Errore in apertura socket";
    case kErrConnect: return "Errore nella creazione del socket";
    case kErrReceiveThread: return "Errore nella creazione del thread";
    case kErrReceiveNotify: return "Errore selezione degli eventi";
    case kRasErrDialParams: return "Errore nella richiesta dei parametri di digitazione";
    case kRasErrProperties: return "Errore nella richiesta delle proprietà";
    case kRasErrDial: return "Errore digitazione";
    case kRasErrProjection: return "Errore nella richiesta dell'indirizzo IP proiettato";
    case kErrBadMode: return "Modalità di connessione non valida";
    case kErrPppoeRefused: return "Errore nella connessione PPPoE";
    default: return "Errore inatteso";
  }
}

std::string FormatConnError(int code, const ConnErrorContext& c) {
  const char* name = ErrorName(code);
  std::string text;
  if (code & kErrGroupSocket) {
    if (c.programmingError != 0)
      text = Format("Errore %08x (%s) nel socket di programmazione: %ld", code, name, c.programmingError);
    else
      text = Format("Errore %08x (%s) nel socket di configurazione: %ld", code, name, c.configurationError);
  } else if (code & kErrGroupDialUp) {
    text = Format("Errore %08x (%s) in accesso remoto: %ld -%s-", code, name, c.dialUpError,
                  platform::CutUtf8(c.dialUpText, 255).c_str());
  } else if (code & kErrGroupMode) {
    text = Format("Errore %08x (%s) in connessione PPPoE: %ld", code, name, c.errorValue);
  } else {
    // A code of no group: only the code and its name are known.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "Errore %08x (%s)", static_cast<unsigned>(code), name);
    text = buffer;
  }
  return platform::CutUtf8(std::move(text), kMaxErrorMessage);
}

}  // namespace connection
