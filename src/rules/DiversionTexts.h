#pragma once
// The texts of diversion slots as the extension and group lists show them:
// a slot's target names a record of another table (an extension, a group,
// the voice mail of the first member).
#include <cstdint>
#include <span>
#include <string>

#include "extensions/Extension.h"

class CCallGroup;

// The one-line text of a table (UTF-8): for each slot with a target, its
// label ("ALL", "TIM", "BUS"), a blank, the target and ",   ". Targets: "E."
// and the extension's number (its name without a number), "?" when missing;
// "G." and the group's number, "?" when missing; "Voice mail" for the
// voice-mail key; "T." and the numbers joined with ",".
std::string FormatDiversions(std::span<const CDiversionEntry> table, const CPair<std::int32_t>& voiceMail);

// The "Diversions" view's summary of the group's three slots (UTF-8): the
// summary of the diversion slots without its final separator, when it has
// one. The voice mail is the one of the group's first member.
std::string GroupDiversionSummary(const CCallGroup& group);
