#pragma once
// Starting another program (the companion print program) without waiting for
// it: the program file by its whole path, its arguments one by one, never
// through a shell. The program installs the Qt starter at start; tests put
// their own in its place, so no test starts a real program.
#include <string>
#include <vector>

namespace platform {

enum class StartResult {
  Started,
  Missing,  // no file at that path
  Failed,   // the file is there but could not be started
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual StartResult StartDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The starter in use. Without one nothing is started: a missing file is
// reported as such, any other as a failed start. Test seam: tests install a
// starter of their own and read the one in use.
ProgramStarter* CurrentProgramStarter();
void SetProgramStarter(ProgramStarter* starter);

// Starts `program` (a whole path, UTF-8) through the current starter.
StartResult StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
