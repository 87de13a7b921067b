#pragma once
// The configuration transfer of a connection: the whole read after Connect,
// and the write of "Save on Pabx" (announce, upload, end of save, read again).

// Save flag 0: read the configuration (mask ignored). Save flag 1: write the
// parts of the mask (1 configuration, 2 public directory, 4 least-cost
// routing). True on success; on failure the link is down and the
// configuration in memory is kept.
bool TransferConfiguration(bool save, unsigned partMask);

// 0xFF06, awaiting 0xFF14; shows 920 on success, 919 when it did not come.
bool SendEndOfSave();
