#include "platform/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace platform {

int MessageBoxPrompter::Show(const std::string& text, const std::string& caption, unsigned style) {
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
  struct Map { QMessageBox::StandardButton qt; int id; };
  std::vector<Map> buttons;
  switch (style & kButtonMask) {
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const auto& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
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
