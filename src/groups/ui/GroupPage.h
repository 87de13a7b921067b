#pragma once
// The base of the group sheet's pages, a record page over the image's
// groups, the sheet's title that the pages show, and the groups selected in
// the group table.
#include <cstdint>
#include <optional>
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

// The members the group will have once the sheet it is edited in saves: the
// pending list of the sheet's changed members page, else the stored members.
std::vector<std::uint16_t> MembersTheSheetSaves(const platform::PropertySheet* sheet, const CCallGroup& group);
// Whether a page of the sheet has changed the group's exclusions.
bool SheetChangesExclusions(const platform::PropertySheet* sheet, std::uint16_t code);
// Whether some member is not excluded (true for no members).
bool KeepsOneIncluded(const std::vector<std::uint16_t>& members, const std::vector<std::uint16_t>& excluded);
// "At least one extension of the list must stay included!"
constexpr unsigned kAllExcludedId = 66701;

class CGroupPage : public CRecordPageOf<CCallGroup, FindGroupByCode> {
 public:
  // The member or exclusion list the page will save for the group, when it
  // edits that list and the user changed it.
  virtual std::optional<std::vector<std::uint16_t>> PendingMembers(std::uint16_t /*code*/) const { return {}; }
  virtual std::optional<std::vector<std::uint16_t>> PendingExclusions(std::uint16_t /*code*/) const { return {}; }

 protected:
  explicit CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent = nullptr);
};
