#pragma once
// The consistency check: walks the configuration image and collects one text
// per problem into theApp().ProblemList. It only reports: it changes nothing
// and asks nothing.
#include <string>

// Empties theApp().ProblemList and fills it with the problems found now.
void CheckConfiguration();
// Every problem followed by "\n", joined, cut to its first 2000 bytes (at a
// character boundary).
std::string GetProblemText();
