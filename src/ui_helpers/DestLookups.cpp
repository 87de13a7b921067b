#include "ui_helpers/DestLookups.h"

namespace {

template <typename R, typename F, typename... A>
R Ask(const F& entry, R none, A&&... args) {
  return entry ? entry(std::forward<A>(args)...) : none;
}

}  // namespace

DestLookups& DestLookupTable() {
  static DestLookups table;
  return table;
}

void ResetDestLookups() { DestLookupTable() = DestLookups{}; }

std::optional<std::string> LookupGroupLabel(std::uint16_t key) {
  return Ask(DestLookupTable().groupLabel, DestLookups::Text{}, key);
}
std::optional<std::string> LookupGroupNumber(std::uint16_t key) {
  return Ask(DestLookupTable().groupNumber, DestLookups::Text{}, key);
}
std::uint16_t LookupGroupCodeByNumber(const std::string& number) {
  return Ask(DestLookupTable().groupCodeByNumber, std::uint16_t{0}, number);
}
std::optional<std::string> LookupTrunkLineLabel(std::uint16_t key) {
  return Ask(DestLookupTable().trunkLineLabel, DestLookups::Text{}, key);
}
std::optional<std::string> LookupTrunkNumberLabel(std::uint16_t key) {
  return Ask(DestLookupTable().trunkNumberLabel, DestLookups::Text{}, key);
}
std::optional<std::string> LookupTrunkNumberText(std::uint16_t key) {
  return Ask(DestLookupTable().trunkNumberText, DestLookups::Text{}, key);
}
std::optional<std::string> LookupPublicDirLabel(std::uint16_t key) {
  return Ask(DestLookupTable().publicDirLabel, DestLookups::Text{}, key);
}
std::optional<std::string> LookupPublicDirLabelByNumber(const std::string& number) {
  return Ask(DestLookupTable().publicDirLabelByNumber, DestLookups::Text{}, number);
}
std::optional<std::string> LookupDiallingCodeName(std::uint16_t key) {
  return Ask(DestLookupTable().diallingCodeName, DestLookups::Text{}, key);
}
std::optional<std::string> LookupFeatureDialCode(int featureCode) {
  return Ask(DestLookupTable().featureDialCode, DestLookups::Text{}, featureCode);
}
std::string LookupFeatureCodeName(int featureCode) {
  return Ask(DestLookupTable().featureCodeName, std::string{}, featureCode);
}
std::optional<std::string> LookupSpeedDialName(int slot) {
  return Ask(DestLookupTable().speedDialName, DestLookups::Text{}, slot);
}
std::string LookupPrivateDirPrefix() { return Ask(DestLookupTable().privateDirPrefix, std::string{}); }
int LookupPrivateDirDigits() { return Ask(DestLookupTable().privateDirDigits, 0); }
