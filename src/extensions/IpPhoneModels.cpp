#include "extensions/IpPhoneModels.h"

// Placeholders until the model table is built.
bool IsUnmanagedPhoneModel(int) { return false; }
unsigned IpPhoneTypeNameId(int) { return 0; }
const IpPhoneModelInfo* FindIpPhoneModel(int) { return nullptr; }
bool HasProgrammableKeys(const CExtension&) { return true; }
