#include "extensions/ui/PersonalPages.h"

#include <cstdint>
#include <vector>

#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"

namespace {

// The keys of the extensions the sheet opens for, in selection order.
std::vector<std::uint16_t> SelectedKeys() {
  std::vector<std::uint16_t> keys;
  if (const CExtensionTable* table = ConfigExtensionTable()) table->SelectedKeys(keys);
  return keys;
}

}  // namespace

void RegisterPersonalPages() {
  RegisterExtensionPage(kExtensionPages[EP_PARAMETERS].command, {[] { return new CExtParam(SelectedKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_MOBILITY].command, {[] { return new CExtMobil(SelectedKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_ALARMS].command, {[] { return new CExtAlarm(SelectedKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_ANSWER_GROUPS].command, {[] { return new CExtAnsGp(SelectedKeys()); }, {}});
}
