#pragma once
// The rows of the extension list: which records a view shows and the text of
// every cell (UTF-8; the PBX texts of the records are converted here).
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ExtensionKind.h"


// What the rows depend on besides the record: taken once per fill.
struct ExtensionRowContext {
  int profileLevel = 0;
  int intercallEnabled = 0;
  int currentCompany = 0;  // number of the current company
  int modeCount = 0;       // working modes of the current company (at most 16)
  PbxText defaultPassword;
};

// The context of the program's current state.
ExtensionRowContext CurrentRowContext();

// Whether the extension is shown at all: one on a service port only above
// the Installer profile, the Intercall extension only with the Intercall
// table enabled.
bool IsExtensionShown(const CExtension& ext, int profileLevel, int intercallEnabled);
// Whether the view lists the extension (its filter; hidden ones excluded).
bool ViewShowsExtension(const CExtension& ext, int view, const ExtensionRowContext& ctx);

// The number of columns of a view.
int ExtensionViewColumnCount(int view, const ExtensionRowContext& ctx);
// A stored word read unsigned, as the views show it and sort it (an
// available charge goes up to 4294967295).
inline CPair<std::uint32_t> AsUnsigned(const CPair<std::int32_t>& pair) {
  return {pair.set, static_cast<std::uint32_t>(pair.value)};
}

// The text of a cell of the extension's row in the view; empty for column 0
// and for a column the view does not have.
std::string ExtensionCellText(const CExtension& ext, int view, int column, const ExtensionRowContext& ctx);

// The diversions of calls `kind` (0 from extensions, 1 from trunk lines)
// in one line, with "Queuing" at the end when the extension queues those
// calls (UTF-8).
std::string ExtensionDiversionText(const CExtension& ext, int kind);
// Whether the extension queues calls of that kind (option bit 0x2000000 for
// calls from extensions, 0x200 for calls from trunk lines).
bool QueuesCalls(const CExtension& ext, int kind);
// The gain of the IP phone in dB: -6, 0 or +6 for the coarse step, plus the
// fine gain.
int IpPhoneGainDb(const CExtension& ext);
// The numeric value of the extension's number (its leading digits).
long long ExtensionNumberValue(const CExtension& ext);
