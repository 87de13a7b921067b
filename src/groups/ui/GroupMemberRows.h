#pragma once
// The extension rows of the member and exclusion pages: each row carries the
// extension's key, its text is the extension's label, and a list that takes
// rows back keeps them in the order of the extensions' numbers.
#include <cstdint>
#include <vector>

#include "ui_helpers/ui/KeyedRows.h"

class CExtension;

// The row of an extension: its key and its label (number, "-" and name).
KeyedRow GroupExtensionRow(const CExtension& ext);
// Whether the member pages hide the extensions on service ports: while the
// profile is not above Installer.
bool HidesServiceExtensions();
// Whether the extension is one the pages hide now.
bool IsHiddenMember(const CExtension& ext, bool hide);
// The rows of every extension not in `taken`, in the order of their numbers,
// without the hidden ones when `hide` is set.
std::vector<KeyedRow> FreeExtensionRows(const std::vector<std::uint16_t>& taken, bool hide);
// Puts the rows of the list in the order of their extensions' numbers (rows
// of equal numbers keep their order); the selection stays on the same keys.
void SortRowsByNumber(platform::ListBox& list);
// The keys a page writes: its list's rows in order, then the hidden keys it
// set aside.
std::vector<std::uint16_t> KeysToWrite(const platform::ListBox& list, const std::vector<std::uint16_t>& hidden);
