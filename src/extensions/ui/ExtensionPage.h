#pragma once
// The common ground of the extension sheet's pages: a record page
// (kit/RecordPage.h) over the extensions of the image, and the sheet's title
// that the pages show. The keys are those of the extensions the page was
// opened for, in selection order; pages that edit one extension take the
// first.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordPage.h"
#include "kit/TableRefresh.h"

class CExtension;
class CTableModule;

// The image's extension of `key`, or null.
const CExtension* FindExtensionByKey(std::uint16_t key);
// The image's extensions of the keys, in the same order (keys naming no
// extension left out).
std::vector<const CExtension*> FindExtensionsByKeys(const std::vector<std::uint16_t>& keys);

// "Ext." and the label of the one extension, or "Extensions" and the numbers
// of all joined with "," (UTF-8; keys naming no extension are skipped).
std::string ExtensionSheetTitle(const std::vector<std::uint16_t>& keys);

class CExtensionPage : public CRecordPageOf<CExtension, FindExtensionByKey> {
 protected:
  explicit CExtensionPage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);
};

// The keys of the extensions selected in the extension table, in selection
// order; none when the table is not open.
std::vector<std::uint16_t> SelectedExtensionKeys();
// Those extensions, in the same order (the keys without a record left out).
std::vector<const CExtension*> SelectedExtensions();
// The extension table of the tree as a module of the kit (its keys to select
// after a refresh), or null while there is no tree. The dialogs of the
// extensions reach the table through it, never through its own class.
CTableModule* ExtensionModule();
// What follows the writing of extensions by a record dialog: the extension
// table shows them selected and the equipment view redraws its ports. With
// no key (nothing shown changed) nothing is refreshed.
RecordRefresh ExtensionRefresh();
