#include "store/ConfigFileResult.h"

#include <cstdio>
#include <cstring>

#include "platform/Texts.h"
#include "ui_helpers/LangTexts.h"

namespace {

// String-table ids of the descriptions.
constexpr unsigned kLengthTooSmallId = 65520;  // record length below 4
constexpr unsigned kCutShortId = 65521;        // file ends inside a record
constexpr unsigned kBadMarkerId = 65522;       // record without its "@" marker
constexpr unsigned kDamagedRecordId = 65523;   // damaged record
constexpr unsigned kDamagedFileId = 65524;     // Damaged file: %s at byte %d; %d records read
constexpr unsigned kReadErrorId = 65525;       // Read Error %d (%s) at byte %d; %d records read
constexpr unsigned kWriteErrorId = 65526;      // Write Error %d (%s)
constexpr unsigned kStoppedId = 65527;         // Stopped: an item could not be written

unsigned DamageTextId(ConfigFileDamage damage) {
  switch (damage) {
    case ConfigFileDamage::LengthTooSmall: return kLengthTooSmallId;
    case ConfigFileDamage::CutShort: return kCutShortId;
    case ConfigFileDamage::BadMarker: return kBadMarkerId;
    case ConfigFileDamage::None: break;
  }
  return kDamagedRecordId;
}

// The table text of `id` with its numbers, then `inserted` in place of its
// "%s" (the text inserted last, so that nothing in it is read as a format).
std::string Describe(unsigned id, std::initializer_list<long long> numbers, const std::string& inserted = {}) {
  std::string text = FormatTextInts(platform::LoadText(id), numbers);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, inserted);
  return text;
}

}  // namespace

std::string DescribeConfigFileResult(const ConfigFileResult& result) {
  const auto offset = static_cast<long long>(result.offset);
  const auto records = static_cast<long long>(result.records);
  switch (result.status) {
    case ConfigFileStatus::Ok:
      return {};
    case ConfigFileStatus::CannotOpen: {
      char text[40];
      std::snprintf(text, sizeof text, "fopen_s Error %d", result.errorNumber);
      return text;
    }
    case ConfigFileStatus::Damaged:
      return Describe(kDamagedFileId, {offset, records}, platform::LoadText(DamageTextId(result.damage)));
    case ConfigFileStatus::ReadFailed:
      return Describe(kReadErrorId, {result.errorNumber, offset, records}, std::strerror(result.errorNumber));
    case ConfigFileStatus::WriteFailed:
      return Describe(kWriteErrorId, {result.errorNumber}, std::strerror(result.errorNumber));
    case ConfigFileStatus::Stopped:
      return platform::LoadText(kStoppedId);
  }
  return {};
}
