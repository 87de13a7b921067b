#pragma once
// The IP phones that must be restarted to load a changed setting: distinct
// extension keys in the order added (theApp().PhoneResetList).
#include <cstdint>

// Removes every occurrence of the key (an erased extension, a phone reset
// from its own page).
void RemovePhoneReset(std::uint16_t key);
