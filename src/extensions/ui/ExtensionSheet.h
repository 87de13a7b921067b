#pragma once
// The extension module's page table: the pages of the extension sheet in
// sheet order, each under its page command and offered by its rule for the
// selected extensions (kit/PageTable.h).
#include <vector>

#include "kit/PageTable.h"

class CExtension;

// The rows of the built pages.
RecordPageTable ExtensionSheetPages();

// Whether the page (its position in kExtensionPages) may open for every one
// of the extensions, of which there is at least one: pages for one extension
// only, pages of the own system only, the keys page for extensions of one
// model, phone family and company with programmable keys, the IP-phone page
// for IP or pre-registered phones.
bool ExtensionPageAllows(int page, const std::vector<const CExtension*>& extensions);
// The rule of a page's row: never for the User profile while connected;
// otherwise what the page allows for the extensions of the context's keys
// that are still in the image.
bool IsExtensionPageOffered(int page, const PageContext& context);
