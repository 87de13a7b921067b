/*
 * Turns a Win32-style message box request into a modal QMessageBox and its outcome back into an ID
 * code. The style's icon bits pick the icon and its button bits pick a small table, which then
 * drives the buttons shown, their texts, the default button and the translation of the answer.
 * Show blocks until the user answers.
 */
#include "platform/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "platform/Texts.h"

namespace platform {

int MessageBoxPrompter::Show(const std::string& text, const std::string& caption, unsigned style) {
  // A modal dialog comes before the active window, so that the box opens over the dialog in use;
  // with neither, the box has no owner.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  switch (style & kIconMask) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // Qt's own button texts are always English: each button reads its entry of
  // the string table in the language in force now.
  struct Map { QMessageBox::StandardButton qt; int id; unsigned text; };
  constexpr Map kYes{QMessageBox::Yes, IDYES, 211};
  constexpr Map kNo{QMessageBox::No, IDNO, 212};
  constexpr Map kOk{QMessageBox::Ok, IDOK, 1128};
  constexpr Map kCancel{QMessageBox::Cancel, IDCANCEL, 384};
  constexpr Map kRetry{QMessageBox::Retry, IDRETRY, 61203};
  std::vector<Map> buttons;
  switch (style & kButtonMask) {
    case MB_YESNO: buttons = {kYes, kNo}; break;
    case MB_YESNOCANCEL: buttons = {kYes, kNo, kCancel}; break;
    case MB_OKCANCEL: buttons = {kOk, kCancel}; break;
    case MB_RETRYCANCEL: buttons = {kRetry, kCancel}; break;
    default: buttons = {kOk}; break;
  }
  // The buttons must be in the box before their texts are set: button() returns null for one that
  // was not added.
  QMessageBox::StandardButtons set;
  for (const auto& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  for (const auto& b : buttons) box.button(b.qt)->setText(QString::fromStdString(LoadText(b.text)));
  // An answer that is not among the buttons shown matches nothing here and leaves the choice of
  // default to Qt.
  int def = DefaultAnswer(style);
  for (const auto& b : buttons)
    if (b.id == def) box.setDefaultButton(b.qt);
  auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& b : buttons)
    if (b.qt == chosen) return b.id;
  // Closed with Escape or the window's close button.
  return (style & kButtonMask) == MB_YESNO ? IDNO : (buttons.size() > 1 ? IDCANCEL : IDOK);
}

}  // namespace platform
