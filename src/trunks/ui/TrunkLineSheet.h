#pragma once
// The trunk-line module's page table: the sheet of the "Options" command,
// which holds the options page of the selected lines (kit/PageTable.h).
#include "kit/PageTable.h"

RecordPageTable TrunkLineSheetPages();
