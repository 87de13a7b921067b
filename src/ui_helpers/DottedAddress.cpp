#include "ui_helpers/DottedAddress.h"

std::string FormatIpDotted(std::uint32_t address) {
  return std::to_string(address >> 24 & 0xFF) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}
