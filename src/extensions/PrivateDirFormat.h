#pragma once
// How the short number of a private-directory entry is written: the access
// prefix, then the entry index in decimal padded with zeros to two digits.
// The prefix is the default dial string of the "Private directory" service
// ("80"), as the system defaults set it when a configuration is reset or
// read; it does not follow later changes of the numbering plan.
#include <string>

#include "platform/PbxText.h"

// Feature code of the "Private directory" service.
inline constexpr int kPrivateDirServiceCode = 0x13;
// The digits of an entry index in a short number (the width of 29, the
// highest index the entry dialog offers).
inline constexpr int kPrivateDirDigits = 2;

struct CPrivDirEntry;

std::string PrivateDirPrefix();
// An entry's short number (prefix and padded index), and its label as lists
// and keys show it (the short number with the entry's name).
std::string PrivDirShortNumber(const CPrivDirEntry& entry);
PbxText PrivDirLabel(const CPrivDirEntry& entry);
