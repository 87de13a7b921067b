#include "platform/ui/EditCombo.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

EditCombo::EditCombo(QWidget* parent) : ComboBox(parent) {
  setEditable(true);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  // With duplicates allowed, Enter does not look for a row of the typed text.
  setDuplicatesEnabled(true);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    if (currentIndex() >= 0) {
      const QSignalBlocker blocker(this);
      const int cursor = lineEdit()->cursorPosition();
      setCurrentIndex(-1);  // clears the text as well
      lineEdit()->setText(text);
      lineEdit()->setCursorPosition(cursor);
    }
    emit editNotice();
  });
}

void EditCombo::SetOwnText(const std::string& text) {
  setCurrentIndex(-1);
  lineEdit()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace platform
