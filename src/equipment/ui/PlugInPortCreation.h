#pragma once
// The asking and showing side of the creation of new card ports: the
// base-number dialogs a new plug-in needs, and what the tree and the user are
// told about what was created.
#include <array>
#include <cstdint>

#include "system/EquipmentModel.h"
#include "rules/PlugInPorts.h"

// Creates the ports of the plug-in just placed in `module` of `position`:
// first the base-number dialogs (analogue, then S0) when its extensions are
// the first of their kind, then the ports with their extensions and trunk
// lines, which the tree then shows. Returns what was made: `stopped` when
// the creation stopped, which the user has been told, with `writeFailed`
// when that was a refused write (the link has ended) rather than a missing
// id or number.
[[nodiscard]] PortCreation AskPortBaseNumbers(int position, int module, int plugInType);

// Asks before ports go with the extensions and trunk lines on them: the
// modules `removed` (plug-in type per module place) of `position` are about
// to be taken out. True, asking nothing, when no extension or trunk line is
// on their ports; else the user's answer to a question that says how many go.
bool ConfirmPlugInRemoval(int position, const std::array<std::int32_t, kModulesPerCard>& removed);

// Shows what a creation made: the new extensions, trunk lines, trunk number
// and operator group become the tree's just-created leaves of their tables;
// a creation that stopped, or went on past a port whose extension another
// user's record overtook, is reported with the ports it left without their
// extension or trunk lines.
void ShowPortCreation(const PortCreation& made);

// The tree shows the table's records as they are now (after ports went with
// what worked on them).
void PostTableRefresh(int kind);

// Whether a module place holds another plug-in once `before` becomes
// `after` (the ports of `before` go); two empty types are the same.
bool PlugInPlaceChanges(std::int32_t before, std::int32_t after);

// After the card code of `position` was written: every module place whose
// plug-in the PBX no longer holds (`before`: the places as they were, on a
// card of `cardType`; every place when the PBX holds another card type)
// loses its ports with what works on them, and the tree drops the leaves of
// the extensions and trunk lines erased. False at the first failed
// deletion (what was erased before stays erased, and leaves the tree).
[[nodiscard]] bool ErasePlugInsNotHeld(int position, int cardType, const std::array<std::int32_t, kModulesPerCard>& before);
