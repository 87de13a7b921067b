#pragma once
// The questions about pending resets when the user disconnects or quits: the
// PBX reset first, then the IP phones that must load a changed setting.

// Whether the command that asks has already asked about the changes the PBX
// never received (an immediate PBX reset ends the link, and they go with it).
enum class UnsentLoss { NotAsked, Asked };

// Asks for the PBX reset when one is pending (the reset dialog on Yes), else
// offers the IP-phone reset when phones are listed; refreshes the reset
// toolbar. Off line, or once the link is lost while a question is open,
// nothing (more) is asked.
void AskResets(UnsentLoss unsent);
