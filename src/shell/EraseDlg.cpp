/*
 * Answers false for whatever table kind it is given.
 */
#include "shell/EraseDlg.h"

bool RunEraseDialog(int /*kind*/) { return false; }
