#pragma once
// The IP-phone models an extension can have: their vendor families, type
// names and the features that depend on the model.

// True for a model of a family the system does not manage (external PBX,
// gateway, generic, Wi-Fi, 2N, Farfisa, Polycom): such phones are never reset
// by the program.
bool IsUnmanagedPhoneModel(int model);
// The string id of the model's type name; 0 for an unknown model.
unsigned IpPhoneTypeNameId(int model);
