#pragma once
// The base of the group sheet's pages, a record page over the image's
// groups, the sheet's title that the pages show, and the groups selected in
// the group table.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordPage.h"

class CCallGroup;

// "Group" and the label of the one group, or "Groups" and the numbers of all
// joined with "," (UTF-8; codes naming no group are skipped).
std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes);

// The image's group of `code`, or null.
const CCallGroup* FindGroupByCode(std::uint16_t code);
// The image's groups of the codes, in the same order (codes naming no group
// left out).
std::vector<const CCallGroup*> FindGroupsByCodes(const std::vector<std::uint16_t>& codes);

// The groups selected in the group table, in leaf order; none when the
// table is not open. The pages and dialogs of the groups read the selection
// through it, never through the table's own class.
std::vector<const CCallGroup*> SelectedGroups();

class CGroupPage : public CRecordPageOf<CCallGroup, FindGroupByCode> {
 protected:
  explicit CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);
};
