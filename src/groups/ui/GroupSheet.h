#pragma once
// The group sheet: its page table (kit/PageTable.h) in sheet order, Options,
// Extensions list, Exclusions list, Diversions and Automatic call
// delivering, each offered by the rules of the group menus for the selected
// groups. The base of its pages is groups/ui/GroupPage.h.
#include <cstdint>
#include <string>
#include <vector>

#include "groups/ui/GroupPage.h"
#include "kit/PageTable.h"

// The rows of the built pages.
RecordPageTable GroupSheetPages();

// Whether the page of the command may open for the groups of the keys (those
// still in the image): one group, or several where the page takes several,
// and every group local except for "Options".
bool GroupPageAllows(unsigned command, const std::vector<std::uint16_t>& keys);
