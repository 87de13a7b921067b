#pragma once
// The consistency check: walks the configuration image and collects one text
// per problem into theApp().ProblemList. It only reports: it changes nothing
// and asks nothing. The rules themselves are in ConsistencyRules.h.
#include <string>

#include "ui_helpers/ConsistencyModel.h"

// Empties theApp().ProblemList and fills it with the problems found now.
void CheckConfiguration();
// Every problem followed by "\n", joined, cut to its first 2000 bytes (at a
// character boundary).
std::string GetProblemText();
// After a check: true when it found nothing, else the user's answer to "the
// following problems have been detected ... Do you want to continue?"
// (default No).
bool AcceptProblemsFound();

// What the check reads of the configuration image now.
consistency::Model CurrentConsistencyModel();

// Registers the command Check configuration (it shows the problems, or that
// there are none) and makes the file commands run this check.
void InstallCheckCommands();
