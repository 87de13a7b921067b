#pragma once
// PBXs up to generation 4 need a password on every extension: before a
// configuration is sent or saved, the extensions without one get the
// default password of those generations (a setting, never logged).
#include "platform/PbxText.h"

class CExtensionRecords;

// The password the PBX gives an extension without one of its own: a setting
// of the program's key, one value for PBX generations above 4 and one up to
// 4 (defaults "7305" and "3958"), in the PBX's code page.
PbxText DefaultExtensionPassword(unsigned pbxGeneration);
inline constexpr const char* kDefaultExtPasswordValue = "Default extension password";
inline constexpr const char* kDefaultExtPasswordOldValue = "Default extension password up to generation 4";

// Generation above 4: nothing. Else each extension without a password gets
// the default item, stored in the data memory and applied to the record (a
// saved file carries it); nothing is sent.
void StoreDefaultExtensionCodes(const CExtensionRecords& records, unsigned pbxGeneration);
// Generation above 4: nothing. Else each extension without a password gets
// the default written (sent when connected), which its record then shows.
// False when a write failed.
[[nodiscard]] bool WriteDefaultExtensionCodes(CExtensionRecords& records, unsigned pbxGeneration);
