/*
 * Takes a key out of the application's phone list; an absent key changes nothing.
 */
#include "shell/PhoneResets.h"

#include <algorithm>

#include "shell/NexaloApp.h"

void RemovePhoneReset(std::uint16_t key) { std::erase(theApp().PhoneResetList, key); }
