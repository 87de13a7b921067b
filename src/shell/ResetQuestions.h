#pragma once
// The questions about pending resets when the user disconnects or quits: the
// PBX reset first, then the IP phones that must load a changed setting.

// Asks for the PBX reset when one is pending (the reset dialog on Yes), else
// offers the IP-phone reset when phones are listed; refreshes the reset
// toolbar.
void AskResets();
