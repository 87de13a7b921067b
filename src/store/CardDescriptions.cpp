/*
 * Compares configured types with reported ones for cards and plug-ins, and builds a text from
 * string-table entries only when they differ. The text is cleared first, so agreement leaves it
 * empty.
 */
#include "store/CardDescriptions.h"

#include "platform/Texts.h"

namespace {

bool NothingConfigured(int type) { return type == 0 || type == 1; }

}  // namespace

bool FormatCardDescription(int physicalType, int position, int configuredType, std::string& text) {
  text.clear();
  // Reported 5 with configured 1 agrees; reported 5 with configured 7 does not.
  if (NothingConfigured(configuredType) || configuredType == physicalType) return true;
  text = platform::LoadText(617) + " " + std::to_string(position) + " " +  // Card
         platform::LoadText(1799) + ": " + std::to_string(physicalType) + ", " +  // physical
         platform::LoadText(1800) + ": " + std::to_string(configuredType);  // configured
  return false;
}

bool FormatPlugInDescription(int physicalType, int position, int plugIn, int configuredCardType,
                             int configuredPlugInType, std::string& text) {
  text.clear();
  // The card is tested too: while its type is 0 or 1, no plug-in difference is reported.
  if (NothingConfigured(configuredCardType) || NothingConfigured(configuredPlugInType) ||
      configuredPlugInType == physicalType) {
    return true;
  }
  text = platform::LoadText(613) + " " + std::to_string(position) + "-" + std::to_string(plugIn) + " " +  // Plug-in
         platform::LoadText(1799) + ": " + std::to_string(physicalType) + ", " +
         platform::LoadText(1800) + ": " + std::to_string(configuredPlugInType);
  return false;
}

