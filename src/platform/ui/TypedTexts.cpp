#include "platform/ui/TypedTexts.h"

#include <QLineEdit>
#include <string>

#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"

namespace platform {

std::optional<UnstorableText> FindUnstorableText(const QWidget& root) {
  for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
    if (edit->isReadOnly()) continue;
    if (const std::optional<char32_t> c = FirstNotCp1252(edit->text().toStdString())) return UnstorableText{edit, *c};
  }
  return std::nullopt;
}

void RefuseUnstorableText(const UnstorableText& found) {
  std::string message = LoadText(kUnstorableCharacterTextId);
  if (const std::size_t at = message.find("%s"); at != std::string::npos)
    message.replace(at, 2, Utf8Of(found.character));
  ShowPrompt(message, "Telvane", MB_OK);
  found.edit->setFocus();
  found.edit->selectAll();
}

}  // namespace platform
