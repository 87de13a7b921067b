#pragma once
// The commands of the trunk-line table's menus; Options also opens the
// trunk-line sheet.
#include "kit/TableModule.h"

// Menu commands of the trunk-line table.
inline constexpr unsigned kCmdTrunkLineAdd = ID_ADD;
inline constexpr unsigned kCmdTrunkLineErase = ID_ERASE;
inline constexpr unsigned kCmdTrunkLineModify = ID_MODIFY;
inline constexpr unsigned kCmdTrunkLineOptions = 32794;
inline constexpr unsigned kCmdTrunkLineShow = ID_SHOW;
