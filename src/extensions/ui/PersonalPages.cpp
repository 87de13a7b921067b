/*
 * Connects four extension page commands to small factories, each building its page object when the
 * page is asked for.
 */
#include "extensions/ui/PersonalPages.h"

#include <cstdint>
#include <vector>

#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"

void RegisterPersonalPages() {
  // The selection is read when the factory runs, not at registration, so a page works on the
  // extensions selected at that moment; the new page is returned as a raw pointer.
  RegisterExtensionPage(kExtensionPages[EP_PARAMETERS].command,
                        {[] { return new CExtParam(SelectedExtensionKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_MOBILITY].command,
                        {[] { return new CExtMobil(SelectedExtensionKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_ALARMS].command,
                        {[] { return new CExtAlarm(SelectedExtensionKeys()); }, {}});
  RegisterExtensionPage(kExtensionPages[EP_ANSWER_GROUPS].command,
                        {[] { return new CExtAnsGp(SelectedExtensionKeys()); }, {}});
}
