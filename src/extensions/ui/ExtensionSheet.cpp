#include "extensions/ui/ExtensionSheet.h"

#include <map>
#include <utility>

#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/DirectoryPages.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/PersonalPages.h"
#include "extensions/ui/CallHandlingPages.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/ui/PropertySheet.h"

namespace {
std::map<unsigned, ExtensionPageMaker>& Makers() {
  static std::map<unsigned, ExtensionPageMaker> makers;
  return makers;
}
}  // namespace

void RegisterExtensionPage(unsigned command, ExtensionPageMaker maker) { Makers()[command] = std::move(maker); }

const ExtensionPageMaker* FindExtensionPageMaker(unsigned command) {
  auto it = Makers().find(command);
  return it == Makers().end() || !it->second.create ? nullptr : &it->second;
}

void ClearExtensionPages() { Makers().clear(); }

void InstallExtensionPages() {
  RegisterExtKeysPage();
  RegisterDirectoryPages();
  RegisterExtensionPage(kExtensionPages[EP_OPTIONS].command, {[] { return new CExtOpt(SelectedExtensionKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_DIVERSIONS].command,
                        {[] { return new CExtDiv(SelectedExtensionKeys()); }, {}});
  RegisterPersonalPages();
  RegisterCallHandlingPages();
}

bool RunExtensionSheet(const std::string& title, const std::vector<unsigned>& commands, unsigned active) {
  struct Added {
    const ExtensionPageMaker* maker;
    platform::PropertyPage* page;
  };
  std::vector<Added> added;
  platform::PropertySheet sheet(title);
  int activeIndex = 0;
  for (unsigned command : commands) {
    const ExtensionPageMaker* maker = FindExtensionPageMaker(command);
    if (!maker) continue;
    platform::PropertyPage* page = maker->create();
    if (!page) continue;
    if (command == active) activeIndex = static_cast<int>(added.size());
    sheet.AddPage(page);
    added.push_back({maker, page});
  }
  if (added.empty()) return false;
  sheet.SetActivePage(activeIndex);
  sheet.DoModal();
  bool needsReset = false;
  for (const Added& a : added)
    if (a.maker->wroteResetSetting && a.maker->wroteResetSetting(*a.page)) needsReset = true;
  return needsReset;
}
