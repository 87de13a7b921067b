#pragma once
// The numbering checks of ui_helpers/NumberingConflicts.h over the numbers
// and codes of the configuration image as they are now.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui_helpers/NumberingConflicts.h"

// The numbers and codes of the configuration image now.
NumberingModel CurrentNumberingModel();

// The checks of NumberingConflicts.h on CurrentNumberingModel().
bool CheckExtensionNumber(std::string_view number, const std::vector<std::uint16_t>& ignoreKeys, bool bothWays,
                          bool interactive, std::vector<std::string>& report);
bool CheckGroupNumber(std::string_view number, int ownKey, bool bothWays, bool interactive,
                      std::vector<std::string>& report);
bool CheckNumberingCodes(bool interactive, std::vector<std::string>& report);
bool CheckAllNumberingConflicts(bool interactive, std::vector<std::string>& report);
