#include "store/ConfigFileResult.h"

#include <cstdio>
#include <cstring>

namespace {

const char* DamageText(ConfigFileDamage damage) {
  switch (damage) {
    case ConfigFileDamage::LengthTooSmall: return "record length below 4";
    case ConfigFileDamage::CutShort: return "file ends inside a record";
    case ConfigFileDamage::BadMarker: return "record without its \"@\" marker";
    case ConfigFileDamage::None: break;
  }
  return "damaged record";
}

}  // namespace

std::string DescribeConfigFileResult(const ConfigFileResult& result) {
  char text[200];
  const unsigned long long offset = result.offset;
  switch (result.status) {
    case ConfigFileStatus::Ok:
      return {};
    case ConfigFileStatus::CannotOpen:
      std::snprintf(text, sizeof text, "fopen_s Error %d", result.errorNumber);
      break;
    case ConfigFileStatus::Damaged:
      std::snprintf(text, sizeof text, "Damaged file: %s at byte %llu; %zu records read", DamageText(result.damage),
                    offset, result.records);
      break;
    case ConfigFileStatus::ReadFailed:
      std::snprintf(text, sizeof text, "Read Error %d (%s) at byte %llu; %zu records read", result.errorNumber,
                    std::strerror(result.errorNumber), offset, result.records);
      break;
    case ConfigFileStatus::WriteFailed:
      std::snprintf(text, sizeof text, "Write Error %d (%s)", result.errorNumber, std::strerror(result.errorNumber));
      break;
    case ConfigFileStatus::Stopped:
      std::snprintf(text, sizeof text, "Stopped: an item could not be written");
      break;
  }
  return text;
}
