#pragma once
// The group sheet: its page table (kit/PageTable.h) in sheet order, Options,
// Extensions list, Exclusions list, Diversions and Automatic call
// delivering, each offered by the rules of the group menus for the selected
// groups, and the base of its pages, a record page over the image's groups.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/PageTable.h"
#include "kit/RecordPage.h"

class CCallGroup;

// The rows of the built pages.
RecordPageTable GroupSheetPages();

// Whether the page of the command may open for the groups of the keys (those
// still in the image): one group, or several where the page takes several,
// and every group local except for "Options".
bool GroupPageAllows(unsigned command, const std::vector<std::uint16_t>& keys);

// "Group" and the label of the one group, or "Groups" and the numbers of all
// joined with "," (UTF-8; codes naming no group are skipped).
std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes);

// The image's group of `code`, or null.
const CCallGroup* FindGroupByCode(std::uint16_t code);

class CGroupPage : public CRecordPageOf<CCallGroup, FindGroupByCode> {
 protected:
  explicit CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);
};
