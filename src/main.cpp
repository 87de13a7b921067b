// Telvane: desktop configurator for office PBXs.
#include <QApplication>
#include <QLocale>
#include <QMainWindow>

#include "platform/MessageBoxPrompter.h"
#include "platform/Settings.h"
#include "platform/Texts.h"

namespace {

// English unless the user's locale is Italian (Italy or Switzerland); the
// choice is kept in "English Version" at the first start.
int ChooseLanguage() {
  platform::SettingsKey key("Software\\Gavrel Applications\\NexaloSw");
  QLocale locale = QLocale::system();
  bool italian = locale.language() == QLocale::Italian &&
                 (locale.territory() == QLocale::Italy || locale.territory() == QLocale::Switzerland);
  std::uint32_t english = key.ReadDwordOrInit("English Version", italian ? 0 : 1);
  return english ? platform::kLangEnglish : platform::kLangItalian;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Telvane");
  platform::MessageBoxPrompter prompter;
  platform::SetPrompter(&prompter);
  platform::SetUiLanguage(ChooseLanguage());

  QMainWindow window;
  window.setWindowTitle(QString::fromStdString(platform::LoadText(1050)));
  window.resize(1200, 800);
  window.showMaximized();
  int rc = app.exec();
  platform::SetPrompter(nullptr);
  platform::SyncSettings();
  return rc;
}
