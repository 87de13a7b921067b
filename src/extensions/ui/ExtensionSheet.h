#pragma once
// The pages of the extension property sheet and the record dialogs that the
// extension table runs. The pages and dialogs are built elsewhere; each
// registers here how it is made. A page command without a registered page
// adds nothing to the sheet, and a sheet without pages is not shown; the
// table's menus keep the items of unregistered pages and dialogs disabled.
#include <functional>
#include <string>
#include <vector>

namespace platform {
class PropertyPage;
}

struct ExtensionPageMaker {
  // Builds the page (the sheet takes it over).
  std::function<platform::PropertyPage*()> create;
  // After the sheet closed: whether the page wrote a setting that the PBX
  // applies only after a restart. Empty: never.
  std::function<bool(const platform::PropertyPage&)> wroteResetSetting;
};

// Registers the page of a page command (one of the sixteen); a second
// registration replaces the first.
void RegisterExtensionPage(unsigned command, ExtensionPageMaker maker);
const ExtensionPageMaker* FindExtensionPageMaker(unsigned command);
void ClearExtensionPages();
// Registers every page that is built, as the program's sheet offers them.
void InstallExtensionPages();


// Runs the sheet: `commands` are the enabled page commands in page order,
// `active` the chosen one. Returns whether some page wrote a setting that
// needs a PBX restart; false when no page could be built (nothing shown).
bool RunExtensionSheet(const std::string& title, const std::vector<unsigned>& commands, unsigned active);
