/*
 * Hands a start request to the installed starter, which this code never deletes.
 */
#include "platform/Programs.h"

#include <sys/stat.h>

namespace platform {
namespace {
ProgramStarter* g_starter = nullptr;
}

ProgramStarter* CurrentProgramStarter() { return g_starter; }
void SetProgramStarter(ProgramStarter* starter) { g_starter = starter; }

StartResult StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments) {
  if (g_starter) return g_starter->StartDetached(program, arguments);
  // With no starter, stat only decides the answer: Failed when it finds the path, otherwise
  // Missing.
  struct stat info {};
  return ::stat(program.c_str(), &info) == 0 ? StartResult::Failed : StartResult::Missing;
}

}  // namespace platform
