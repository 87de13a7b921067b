#pragma once
// The programmable-keys page of the open extension sheet, null while no such
// page is open. Pages that change what the keys page shows (the options page)
// initialise it again through this pointer after they saved.
namespace platform {
class PropertyPage;
}

platform::PropertyPage*& ActiveKeysPage();
