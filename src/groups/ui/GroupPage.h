#pragma once
// The base of the group sheet's pages, a record page over the image's
// groups, and the sheet's title that the pages show.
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

class CGroupPage : public CRecordPageOf<CCallGroup, FindGroupByCode> {
 protected:
  explicit CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);
};
