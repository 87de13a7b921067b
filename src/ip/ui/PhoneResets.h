#pragma once
// The IP phones that must be restarted to load a changed setting: distinct
// extension keys in the order added (theApp().PhoneResetList).
#include <cstdint>
#include <span>

struct ProvisioningGroup;

// Lists the extension's phone for a reset, unless the extension does not
// exist, its phone model is one the program does not manage or its address is
// 127.0.0.1; refreshes the reset toolbar.
void AddPhoneReset(std::uint16_t key);

// Removes every occurrence of the key (an erased extension, a phone reset
// from its own page).
void RemovePhoneReset(std::uint16_t key);

// Asks (1739 with the phones' labels, default No) and on Yes sends the reset
// of each listed phone (0xFF37) in order with a pause after each, then takes
// the phones asked off the list. During the pauses the windows stay live, a
// small window shows which phone of how many is being reset, and user input
// and commands wait or are refused as during a reply wait. On No the list
// stays; the phones not yet asked (the program closed during the run) and
// those listed while it went on stay listed.
void ResetIpPhones();

// After a vendor page saved its choices, while a link to the PBX is open:
// for each group (ip/ProvisioningGroups.h) whose choice changed, or every
// group with `all`, that has a version chosen (its list row above 0), the
// extensions whose phone is one of the group's models are listed for a reset
// (AddPhoneReset, which leaves out the models the program does not manage).
// `chosenRows` and `changed` hold one entry per group.
void NotifyProvisioningPages(std::span<const ProvisioningGroup> groups, std::span<const int> chosenRows,
                             std::span<const int> changed, bool all);
