#pragma once
// The id field of a creation dialog, refused as the store has it when the
// user presses Create: an id another user took meanwhile is in use now.
#include <functional>
#include <string>

namespace platform {
class Dialog;
}

// Refuses the id in the field with the check's message ("Invalid Id!",
// "Id already used!"), the focus back on the field, false. When the id in
// use is the one the dialog proposed, the next free id (`nextFree`, asked
// now) takes its place first and becomes the proposal, so that the next
// Create takes it.
bool RefuseIdField(platform::Dialog& dialog, int control, unsigned errorId, std::string& proposal,
                   const std::function<std::string()>& nextFree);
