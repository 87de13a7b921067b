/*
 * Forwards to the program's own reset, keeping no list here.
 */
#include "LinkStateReset.h"

#include "shell/ProgramState.h"

namespace testsupport {

void ResetLinkState() { ::ResetProgramState(); }

}  // namespace testsupport
