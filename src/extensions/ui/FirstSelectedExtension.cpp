/*
 * Remembers the key of the first selected extension and looks the record up anew on each call, so
 * no record pointer is kept.
 */
#include "extensions/ui/FirstSelectedExtension.h"

#include <vector>

#include "extensions/Extension.h"
#include "extensions/ui/ExtensionPage.h"

void CFirstSelectedExtension::Take() {
  const std::vector<const CExtension*> selected = SelectedExtensions();
  // Cleared first, so an empty selection does not leave the previous key behind.
  key_.reset();
  if (!selected.empty()) key_ = selected.front()->key;
}

const CExtension* CFirstSelectedExtension::Get() const { return key_ ? FindExtensionByKey(*key_) : nullptr; }
