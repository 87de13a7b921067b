#pragma once
// Texts the user typed, checked before any of them is read for writing: the
// PBX holds its texts in Windows-1252, and a character outside it would be
// stored as "?". OK (and Apply) refuse such a text where it was typed, so no
// page writes it and no page can forget to check it.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Encoding.h"

class QLineEdit;
class QWidget;

namespace platform {

// String shown on a refusal, with the character in place of "%s".
constexpr unsigned kUnstorableCharacterTextId = 66230;
// The same for a character nothing shows, named by its code and its place.
constexpr unsigned kUnstorableInvisibleTextId = 66820;

struct UnstorableText {
  QLineEdit* edit;
  RefusedCharacter refused;
};

// The first editable text field under `root` holding a character that
// Windows-1252 lacks; fields left to their reader are passed over.
std::optional<UnstorableText> FindUnstorableText(const QWidget& root);
// The field (an edit, or an editable combo box's line) is checked by the code
// that reads it, not by the dialog: a text whose letters are used as typed,
// such as a host name only looked up.
void LeaveTypedTextToItsReader(QWidget* field);
// Names the character to the user and puts the focus on its field.
void RefuseUnstorableText(const UnstorableText& found);
// Names the character to the user (the message alone).
void ShowUnstorableCharacter(const RefusedCharacter& refused);
// The message that names it: a visible character as it is shown; one that
// shows nothing (a control or format character, a separator other than the
// space) by its code, "U+200E", and its place, "the 4th character".
std::string UnstorableCharacterText(const RefusedCharacter& refused);

}  // namespace platform
