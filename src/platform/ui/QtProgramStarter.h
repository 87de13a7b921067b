#pragma once
// The program's way of starting another program: QProcess::startDetached with
// the path and the arguments as given (no shell, no search path).
#include "platform/Programs.h"

namespace platform {

class QtProgramStarter : public ProgramStarter {
 public:
  StartResult StartDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace platform
