#pragma once
// Rules of the navigation tree's user actions that stand on their own.
class CExtensionTable;

// Whether the Delete key may erase the selected extensions (the table's
// selected indices as record indices): not when one of them is a service
// extension on a service port (keys 0xFFFC to 0xFFFF); then nothing of the
// selection is erased.
bool CanEraseExtensionSelection(const CExtensionTable& table);
