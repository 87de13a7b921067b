#pragma once
// The texts that compare a configured card or plug-in with the one the PBX reports.
#include <string>

// Compares the card type the PBX reports at a position with the configured
// one. True when they agree (or nothing particular is configured: type 0 or 1);
// otherwise false and `text` says "Card <position> physical: <a>, configured: <b>".
bool FormatCardDescription(int physicalType, int position, int configuredType, std::string& text);
// The same for plug-in `plugIn` of the card at `position`.
bool FormatPlugInDescription(int physicalType, int position, int plugIn, int configuredCardType,
                             int configuredPlugInType, std::string& text);

