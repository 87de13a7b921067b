#pragma once
// Registers the extension sheet's pages of the private directory, the ACD
// numbers and the shared lines, so their menu commands open them.
void RegisterDirectoryPages();
