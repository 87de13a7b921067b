#include "groups/ui/GroupPage.h"

#include <utility>

#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/PbxText.h"
#include "ui_helpers/LangTexts.h"

std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes) {
  const std::vector<const CCallGroup*> groups = FindGroupsByCodes(codes);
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

CGroupPage::CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent)
    : CRecordPageOf<CCallGroup, FindGroupByCode>(std::move(codes), parent) {}
