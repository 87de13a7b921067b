/*
 * Connects five page commands of the extension sheet with functions that create their pages. Each
 * function reads the selection when it is called, not at registration, so a page gets the
 * extensions selected at that moment. Some pages take the whole selection, others just its first
 * key.
 */
#include "extensions/ui/CallHandlingPages.h"

#include <cstdint>
#include <vector>

#include "extensions/ui/ExtPoa.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/UserMsg.h"

namespace {

// The first selected extension, which the single-extension pages edit.
std::uint16_t FirstSelectedKey() {
  const std::vector<std::uint16_t> keys = SelectedExtensionKeys();
  // With nothing selected the page is created with key 0.
  return keys.empty() ? 0 : keys.front();
}

// The enum value is the index into kExtensionPages, so both must keep the same order.
unsigned Command(ExtensionPage page) { return kExtensionPages[static_cast<std::size_t>(page)].command; }

}  // namespace

void RegisterCallHandlingPages() {
  RegisterExtensionPage(Command(EP_ROUTES), {[] { return new CExtRoute(FirstSelectedKey()); }, {}});
  RegisterExtensionPage(Command(EP_BARRING), {[] { return new CExtRestr(FirstSelectedKey()); }, {}});
  RegisterExtensionPage(Command(EP_DDI), {[] { return new CExtPoa(SelectedExtensionKeys()); }, {}});
  RegisterExtensionPage(Command(EP_USER_MESSAGES), {[] { return new CUserMsg(FirstSelectedKey()); }, {}});
  RegisterExtensionPage(Command(EP_TIMEOUTS), {[] { return new CExtTim(SelectedExtensionKeys()); }, {}});
}
