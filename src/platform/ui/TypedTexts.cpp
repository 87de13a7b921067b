#include "platform/ui/TypedTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"

namespace platform {

namespace {
constexpr const char* kLeftToReader = "telvaneTypedTextLeftToReader";
}  // namespace

void LeaveTypedTextToItsReader(QWidget* field) {
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) field = box->lineEdit();
  if (field) field->setProperty(kLeftToReader, true);
}

std::optional<UnstorableText> FindUnstorableText(const QWidget& root) {
  for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
    if (edit->isReadOnly() || edit->property(kLeftToReader).toBool()) continue;
    if (const std::optional<char32_t> c = FirstNotCp1252(edit->text().toStdString())) return UnstorableText{edit, *c};
  }
  return std::nullopt;
}

void ShowUnstorableCharacter(char32_t character) {
  std::string message = LoadText(kUnstorableCharacterTextId);
  if (const std::size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, Utf8Of(character));
  ShowPrompt(message, "Telvane", MB_OK);
}

void RefuseUnstorableText(const UnstorableText& found) {
  ShowUnstorableCharacter(found.character);
  found.edit->setFocus();
  found.edit->selectAll();
}

}  // namespace platform
