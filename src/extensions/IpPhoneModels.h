#pragma once
// The IP-phone models an extension can have: their vendor families, type
// names and the features that depend on the model.
class CExtension;

// True for a model of a family the system does not manage (external PBX,
// gateway, generic, Wi-Fi, 2N, Farfisa, Polycom): such phones are never reset
// by the program.
bool IsUnmanagedPhoneModel(int model);
// The string id of the model's type name; 0 for an unknown model.
unsigned IpPhoneTypeNameId(int model);

// What the lists show of a model: the features that only some models have.
struct IpPhoneModelInfo {
  unsigned typeNameId = 0;
  bool personalRingTone = false;
  bool hideMissedCalls = false;
  bool noBlfEventList = false;
  bool defaultBlindTransfer = false;
};
// The model's record, or null for a code without one.
const IpPhoneModelInfo* FindIpPhoneModel(int model);

// Whether the extension's phone has programmable keys.
bool HasProgrammableKeys(const CExtension& ext);
