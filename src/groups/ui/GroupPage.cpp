/*
 * Resolves group codes to the image's groups and answers what an open group sheet is about to
 * save. Codes that name no group drop out, so a result can be shorter than its input. Questions
 * across pages go through PendingOfSheet, which asks the sheet's pages for unsaved lists;
 * MembersTheSheetSaves falls back to the stored members when there is none.
 */
#include "groups/ui/GroupPage.h"

#include <algorithm>
#include <utility>

#include "groups/CallGroup.h"
#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/ui/PropertySheet.h"
#include "platform/PbxText.h"
#include "ui_helpers/LangTexts.h"

std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes) {
  const std::vector<const CCallGroup*> groups = FindGroupsByCodes(codes);
  // The wording follows the groups found, not the codes given: two codes of which one is unknown
  // still get the single-group title.
  std::string title = LoadLangString(groups.size() == 1 ? 398 : 399) + " ";  // Group, Groups
  if (groups.size() == 1) return title + groups.front()->GetText().ToUi();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) title += ',';
    title += PbxText::Held(groups[i]->number).ToUi();
  }
  return title;
}

const CCallGroup* FindGroupByCode(std::uint16_t code) { return TheConfigImage().groups.FindByKey(code); }

std::vector<const CCallGroup*> FindGroupsByCodes(const std::vector<std::uint16_t>& codes) {
  std::vector<const CCallGroup*> groups;
  for (std::uint16_t code : codes)
    if (const CCallGroup* group = FindGroupByCode(code)) groups.push_back(group);
  return groups;
}

std::vector<const CCallGroup*> SelectedGroups() {
  const CTableModule* table = HostedModule(TK_GROUPS);
  return table ? FindGroupsByCodes(table->SelectedKeys()) : std::vector<const CCallGroup*>{};
}

namespace {

// The first pending list a page of the sheet gives for the group.
template <class Ask>
std::optional<std::vector<std::uint16_t>> PendingOfSheet(const platform::PropertySheet* sheet, Ask ask) {
  // A null sheet gives nothing, and pages of another type or not yet initialised are passed over.
  // An empty pending list still counts as an answer, so a group whose members were all removed
  // does not fall back to its stored ones.
  for (int i = 0; sheet && i < sheet->PageCount(); ++i)
    if (const auto* page = dynamic_cast<const CGroupPage*>(sheet->Page(i)))
      if (page->IsInitialised())
        if (auto pending = ask(*page)) return pending;
  return std::nullopt;
}

}  // namespace

std::vector<std::uint16_t> MembersTheSheetSaves(const platform::PropertySheet* sheet, const CCallGroup& group) {
  return PendingOfSheet(sheet, [&](const CGroupPage& page) { return page.PendingMembers(group.code); })
      .value_or(group.members);
}

bool SheetChangesExclusions(const platform::PropertySheet* sheet, std::uint16_t code) {
  return PendingOfSheet(sheet, [&](const CGroupPage& page) { return page.PendingExclusions(code); }).has_value();
}

bool KeepsOneIncluded(const std::vector<std::uint16_t>& members, const std::vector<std::uint16_t>& excluded) {
  // With members 5 and 7, excluding 5 passes because 7 is left, while excluding both fails.
  // Excluded keys that are not members make no difference.
  return members.empty() || std::any_of(members.begin(), members.end(), [&](std::uint16_t key) {
           return std::find(excluded.begin(), excluded.end(), key) == excluded.end();
         });
}

CGroupPage::CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent)
    : CRecordPageOf<CCallGroup, FindGroupByCode>(std::move(codes), parent) {}
