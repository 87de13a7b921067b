#pragma once
// PBXs up to generation 4 need a password on every extension: before a
// configuration is sent or saved, the extensions without one get the
// default password of those generations (a setting, never logged).
class CExtensionRecords;

// Generation above 4: nothing. Else each extension without a password gets
// the default: with `writeThrough` into its record and written (sent when
// connected); without, only stored in the data memory, the record unchanged.
// False when a write failed.
bool SetDefaultExtensionCodes(CExtensionRecords& records, unsigned pbxGeneration, bool writeThrough);
