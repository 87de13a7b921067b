#include "groups/ui/GroupPage.h"

#include <utility>

#include "groups/GroupRecords.h"
#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "ui_helpers/LangTexts.h"

std::string GroupSheetTitle(const std::vector<std::uint16_t>& codes) {
  std::vector<const CCallGroup*> groups;
  for (std::uint16_t code : codes)
    if (const CCallGroup* group = FindGroupByCode(code)) groups.push_back(group);
  std::string title = LoadLangString(groups.size() == 1 ? 398 : 399) + " ";  // Group, Groups
  if (groups.size() == 1) return title + groups.front()->GetText().ToUi();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i) title += ',';
    title += PbxText::Held(groups[i]->number).ToUi();
  }
  return title;
}

const CCallGroup* FindGroupByCode(std::uint16_t code) { return TheConfigImage().groups.FindByKey(code); }

CGroupPage::CGroupPage(std::vector<std::uint16_t> codes, QWidget* parent)
    : CRecordPageOf<CCallGroup, FindGroupByCode>(std::move(codes), parent) {}
