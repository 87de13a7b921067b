#pragma once
// The renumbering of a prefix of the numbering plan: every service whose
// digits begin with an old prefix gets a new prefix in its place. The new
// plan is made in memory and checked whole (its lengths, then its conflicts
// with the extensions, the groups and the services among themselves) before
// anything is written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui_helpers/NumberingConflicts.h"

// The plan with each code beginning with `oldPrefix` (compared over the
// prefix's length, case counting) given `newPrefix` in place of it; other
// codes unchanged. Entries keep their order and names.
std::vector<NumberingPlanEntry> RenumberPlan(const std::vector<NumberingPlanEntry>& plan, std::string_view oldPrefix,
                                             std::string_view newPrefix);

// The first entry whose new code is longer than `maxDigits`, or null.
const NumberingPlanEntry* FindTooLongCode(const std::vector<NumberingPlanEntry>& plan, std::size_t maxDigits);

// Each code of the model's plan against the extension and group numbers
// (a code beginning with a number, and a number beginning with a code and
// different from it) and against the other codes (two equal codes are one
// warning). Interactive: each conflict is a yes/no question (No refuses and
// ends the check); report mode lists them. True: keep the plan.
bool CheckRenumberedPlan(const NumberingModel& model, bool interactive, std::vector<std::string>& report);
