#include "shell/ConsistencyCheck.h"

#include "shell/FileCommands.h"
#include "shell/NexaloApp.h"

// The rules come with the tables they read; until then the check finds nothing.
void CheckConfiguration() { theApp().ProblemList.clear(); }

std::string GetProblemText() { return ProblemListText(); }
