/*
 * Finds the first text field whose content Windows-1252 cannot hold and tells the user which
 * character is at fault. FindUnstorableText returns the field with the refused character, and
 * RefuseUnstorableText takes that result, shows the message and leads the user back to the field.
 * Fields marked by LeaveTypedTextToItsReader carry a dynamic property that makes the search skip
 * them.
 */
#include "platform/ui/TypedTexts.h"

#include <QChar>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"

namespace platform {

namespace {
constexpr const char* kLeftToReader = "telvaneTypedTextLeftToReader";
// The endings of an ordinal number: "st", "nd", "rd", "th" (Italian "°").
constexpr unsigned kOrdinalFirstId = 66821;
constexpr unsigned kOrdinalSecondId = 66822;
constexpr unsigned kOrdinalThirdId = 66823;
constexpr unsigned kOrdinalOtherId = 66824;

// Characters that leave nothing to see between the quotes.
bool ShowsNothing(char32_t character) {
  // The plain space is in the Separator_Space category too, so it has to be let out before the
  // switch.
  if (character == U' ') return false;
  switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
      return true;
    default:
      return false;
  }
}

std::string CodeOf(char32_t character) {
  char code[16];
  // At least four hex digits, more when needed: 0xAD gives "U+00AD", 0x1F600 gives "U+1F600". Even
  // eight digits fit the buffer.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return code;
}

std::string Ordinal(std::size_t n) {
  unsigned ending = kOrdinalOtherId;
  // Numbers ending in 11 to 13 keep the general ending: 12 and 112 take it, while 22 and 102 take
  // the second one.
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) ending = kOrdinalFirstId;
    if (n % 10 == 2) ending = kOrdinalSecondId;
    if (n % 10 == 3) ending = kOrdinalThirdId;
  }
  return std::to_string(n) + LoadText(ending);
}

void ReplaceNext(std::string& message, std::size_t& from, const std::string& by) {
  const std::size_t at = message.find("%s", from);
  if (at == std::string::npos) return;
  message.replace(at, 2, by);
  // The next search starts behind the inserted text, so a "%s" within it is not taken for a
  // placeholder. A message without one stays unchanged.
  from = at + by.size();
}
}  // namespace

void LeaveTypedTextToItsReader(QWidget* field) {
  // An editable combo box holds its text in an inner QLineEdit, which is what the search visits; a
  // mark on the box itself would go unseen.
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) field = box->lineEdit();
  if (field) field->setProperty(kLeftToReader, true);
}

std::optional<UnstorableText> FindUnstorableText(const QWidget& root) {
  // The search goes through all levels of children and does not test visibility, so fields on
  // hidden pages are checked as well.
  for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
    if (edit->isReadOnly() || edit->property(kLeftToReader).toBool()) continue;
    if (const std::optional<RefusedCharacter> c = FirstNotCp1252At(edit->text().toStdString()))
      return UnstorableText{edit, *c};
  }
  return std::nullopt;
}

std::string UnstorableCharacterText(const RefusedCharacter& refused) {
  std::size_t from = 0;
  if (!ShowsNothing(refused.character)) {
    std::string message = LoadText(kUnstorableCharacterTextId);
    ReplaceNext(message, from, Utf8Of(refused.character));
    return message;
  }
  // This text takes two values in fixed order, the code and then the place; `from` carries the
  // position from one to the next.
  std::string message = LoadText(kUnstorableInvisibleTextId);
  ReplaceNext(message, from, CodeOf(refused.character));
  ReplaceNext(message, from, Ordinal(refused.place));
  return message;
}

void ShowUnstorableCharacter(const RefusedCharacter& refused) {
  ShowPrompt(UnstorableCharacterText(refused), "Telvane", MB_OK);
}

void RefuseUnstorableText(const UnstorableText& found) {
  ShowUnstorableCharacter(found.refused);
  found.edit->setFocus();
  // With the whole text selected, the next typing replaces it.
  found.edit->selectAll();
}

}  // namespace platform
