#pragma once
// The placement of an analogue extension module (4BCA) in the empty second
// module place of the office's plug-in carrier, as the creation tests drive
// it: the drawing's plug-in dialog, then the base-number dialog that the
// first extensions of their kind raise, then the ports with an extension
// each, the operator group made for the first operator candidate.
#include <cstdint>

#include "CreationCases.h"

namespace linktest::creations {

constexpr int kCarrierCard = 1;
constexpr int kEmptyPlace = 1;
constexpr std::uint16_t kOperatorGroupKey = 0x2000;

// The office without its extensions and without the operator group (nor the
// company's references to it): the placement asks the analogue base and
// makes the operator group.
void SeedOfficeWithoutExtensions(testsupport::FakePbx& fake);

// What the user does before each placement, so that every placement meets
// the office as seeded: the module placed before is taken out with what
// works on its ports, and every extension and the operator group are
// erased (the program's own erasures).
void TakeOutPlacedModule();

// Opens the plug-in dialog of the empty place as the user does (after
// TakeOutPlacedModule); the base-number dialog, when asked, is closed with
// its proposal accepted.
Creator PlaceAnalogueModule();

// Chooses 4BCA in the plug-in dialog.
void ChooseAnalogueModule(platform::Dialog& d);

}  // namespace linktest::creations
