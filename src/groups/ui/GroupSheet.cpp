/*
 * Defines which pages open for a selection of call groups and how the sheet is titled. Each row of
 * the page table pairs a command with a function that makes the page and one that tests whether it
 * applies; both get the selected keys through the page context. Every test ends in
 * GroupPageAllows, which looks the keys up in the configuration image and applies the flags in
 * kGroupPages.
 */
#include "groups/ui/GroupSheet.h"

#include <algorithm>
#include <array>

#include "extensions/ui/ACD.h"
#include "groups/GroupRecords.h"
#include "groups/ui/GroupViews.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpExtEx.h"
#include "groups/ui/GrpListE.h"
#include "groups/ui/GrpOpt.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"

namespace {

// The command is a template argument, so each row gets its own plain function that needs no
// captured state and can stand in the constexpr table.
template <unsigned Command>
bool Offered(const PageContext& context) {
  return GroupPageAllows(Command, context.keys);
}

template <class Page>
platform::PropertyPage* ForKeys(const PageContext& context) {
  return new Page(context.keys);
}
// The page takes a single key, the first one selected, or 0 when nothing is selected.
platform::PropertyPage* MakeMembers(const PageContext& context) {
  return new CGrpListE(context.keys.empty() ? std::uint16_t{0} : context.keys.front(), CGrpListE::kSheetMode);
}
platform::PropertyPage* MakeExclusions(const PageContext& context) {
  return new CGrpExtEx(context.keys.empty() ? std::uint16_t{0} : context.keys.front());
}
platform::PropertyPage* MakeAcd(const PageContext&) { return new CACD(CACD::kOwnerGroup); }

constexpr std::array<RecordPageRow, 5> kPages{{
    {kCmdGroupOptionsPage, ForKeys<CGrpOpt>, Offered<kCmdGroupOptionsPage>, false},
    {kCmdGroupMembersPage, MakeMembers, Offered<kCmdGroupMembersPage>, false},
    {kCmdGroupExclusionsPage, MakeExclusions, Offered<kCmdGroupExclusionsPage>, false},
    {kCmdGroupDiversionsPage, ForKeys<CGrpDiv>, Offered<kCmdGroupDiversionsPage>, false},
    {kCmdGroupAcdPage, MakeAcd, Offered<kCmdGroupAcdPage>, false},
}};

}  // namespace

RecordPageTable GroupSheetPages() { return kPages; }

bool GroupPageAllows(unsigned command, const std::vector<std::uint16_t>& keys) {
  std::vector<const CCallGroup*> groups;
  // Codes without a record are dropped first, so two codes of which one was erased count as one
  // group below.
  for (std::uint16_t code : keys)
    if (const CCallGroup* group = FindGroupByCode(code)) groups.push_back(group);
  const auto page = std::find_if(kGroupPages.begin(), kGroupPages.end(),
                                 [command](const GroupPageInfo& info) { return info.command == command; });
  // The empty case must be refused here, because all_of is true for an empty range and would allow
  // a page with no groups.
  if (page == kGroupPages.end() || groups.empty()) return false;
  if (groups.size() > 1 && !page->several) return false;
  return !page->localOnly ||
         std::all_of(groups.begin(), groups.end(), [](const CCallGroup* g) { return g->IsLocal(); });
}

std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes) {
  std::vector<const CCallGroup*> groups;
  for (std::uint16_t code : codes)
    if (const CCallGroup* group = FindGroupByCode(code)) groups.push_back(group);
  std::string title = LoadLangString(groups.size() == 1 ? 398 : 399) + " ";  // Group, Groups
  if (groups.size() == 1) return title + groups.front()->GetText().ToUi();
  // Reached for no groups as well as for several; groups numbered 20 and 21 add "20,21" after the
  // plural word.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) title += ',';
    title += PbxText::Held(groups[i]->number).ToUi();
  }
  return title;
}

const CCallGroup* FindGroupByCode(std::uint16_t code) { return TheConfigImage().groups.FindByKey(code); }

CGroupPage::CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent)
    : CRecordPageOf<CCallGroup, FindGroupByCode>(std::move(codes), parent) {}
