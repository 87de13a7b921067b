/*
 * Binds the shared private-directory text functions to one prefix and one index width, so entry 5
 * under prefix 80 reads 8005.
 */
#include "extensions/PrivateDirFormat.h"

#include "extensions/Extension.h"
#include "system/NumberingPlanRecords.h"

std::string PrivateDirPrefix() { return FeatureCodeDefault(kPrivateDirServiceCode); }

std::string PrivDirShortNumber(const CPrivDirEntry& entry) {
  return PrivDirNumberText(entry, PrivateDirPrefix(), kPrivateDirDigits);
}

PbxText PrivDirLabel(const CPrivDirEntry& entry) {
  return PrivDirEntryLabel(entry, PrivateDirPrefix(), kPrivateDirDigits);
}
