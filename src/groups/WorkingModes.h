#pragma once
// The working modes of the companies: each company works in one of up to 16
// named modes. Only what the status displays need: the mode lists of the
// configuration by company index and the name lookup of a mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CWorkingMode {
  static constexpr std::size_t kNameLength = 16;
  std::uint16_t id = 0;  // mode number 0..15
  std::string name;      // at most kNameLength characters (Windows-1252)
};

// The modes of one company in list order.
using WorkingModeList = std::vector<CWorkingMode>;

// Mode lists of the configuration, indexed by company index.
std::vector<WorkingModeList>& ConfigWorkingModes();

// A mode record with its name cut to kNameLength characters.
CWorkingMode InitWorkingMode(std::uint16_t id, std::string_view name);
void AppendWorkingMode(WorkingModeList& list, const CWorkingMode& mode);

// The name of mode `mode` of the company at `companyIndex`, or "?[mode]" when
// that company or that mode does not exist.
std::string FormatNameByIndex(int companyIndex, int mode);
