#pragma once
// A change of the configuration's system type (6 to 14), and what the new
// type can no longer hold:
// - the type becomes the record's and is written (0x2710), then the cards per
//   unit of the new type (0x3202, id 0);
// - a type other than 6, 9 and 13 has no primary-rate place on the CPU card:
//   what works on port 0/02 goes, and on every other primary-rate port of
//   the plug-in in that place (its card code stays);
// - the positions of the system's own unit from the new card count up to the
//   old one lose their plug-in ports (their card codes stay);
// - becoming an expansion unit (10, 11 or 12) empties the expansion table:
//   each expansion goes with its items and with the positions 4n + 1 ..
//   4n + 3 of its cabinet, which are cleared with their card codes written.
//   The system's own unit keeps its plug-ins and their users.
// False at the first failed write or deletion; what was done stays done.
class CConfigImage;

[[nodiscard]] bool ChangeSystemType(CConfigImage& image, int newType);
