/*
 * Ties three menu commands to factories, each making a new page when called; the ACD page is built
 * with an extension as its owner.
 */
#include "extensions/ui/DirectoryPages.h"

#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/SharedLines.h"

void RegisterDirectoryPages() {
  RegisterExtensionPage(32801, {[]() -> platform::PropertyPage* { return new CExtDir; }, {}});
  RegisterExtensionPage(32803, {[]() -> platform::PropertyPage* { return new CACD(CACD::kOwnerExtension); }, {}});
  RegisterExtensionPage(32865, {[]() -> platform::PropertyPage* { return new CSharedLines; }, {}});
}
