#pragma once
// The commands of the barring-table list's menus; Modify also opens the
// barring sheet.
#include "kit/TableModule.h"

// Commands of the barring-table menus.
constexpr unsigned kCmdBarringAdd = ID_ADD;
constexpr unsigned kCmdBarringModify = ID_MODIFY;
constexpr unsigned kCmdBarringShow = ID_SHOW;
