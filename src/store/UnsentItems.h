#pragma once
// The marks of the user's changes the PBX did not take, kept per item in
// CConfigState::UnsentItems, and of the parts read from a file, kept whole
// in CConfigState::UnsentFileParts; the part marks (UnsentParts) follow from
// both.
// An item the PBX gives for a marked key is not stored over the change,
// except while the change at that key is on its way to the PBX: what the PBX
// announces then is what it holds.
#include <cstdint>

// The parts (ConfigPart) just read from a file: every key of them is unsent.
void NoteUnsentFileParts(unsigned parts);
// A change at the key that the PBX did not take: unsent and modified.
void NoteUnsentItem(std::uint16_t token, std::uint16_t id);
// The PBX took the change at the key: no longer unsent (a part read from a
// file stays so); once nothing is unsent, nothing is modified.
void NoteItemTaken(std::uint16_t token, std::uint16_t id);
// Whether an item the PBX gives for the key is to be left aside.
bool HoldsUnsentChange(std::uint16_t token, std::uint16_t id);
// Every mark dropped: nothing unsent, nothing modified.
void ForgetUnsentMarks();
// The marks of `parts` (ConfigPart) dropped with what they marked; nothing
// modified once nothing is unsent.
void DropUnsentParts(unsigned parts);

// While one lives, the change at its key is on its way to the PBX.
class ChangeInFlight {
 public:
  ChangeInFlight(std::uint16_t token, std::uint16_t id);
  ~ChangeInFlight();
  ChangeInFlight(const ChangeInFlight&) = delete;
  ChangeInFlight& operator=(const ChangeInFlight&) = delete;

 private:
  std::uint32_t previous_;
};
