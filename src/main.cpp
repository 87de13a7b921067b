// Telvane: desktop configurator for office PBXs.
#include <QApplication>

#include "platform/ui/MessageBoxPrompter.h"
#include "platform/Prompts.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Telvane");
  InstallQtHosts();
  platform::MessageBoxPrompter prompter;
  platform::SetPrompter(&prompter);

  int rc = 0;
  {
    WireProgram();
    CAppStartup startup;
    AppStartOptions options;
    options.arguments = QApplication::arguments().mid(1);
    if (startup.InitInstance(options)) rc = app.exec();
    // The main window is closed: the exit's disconnection reaches it no more.
    WireMainWindow(nullptr);
    int exitRc = startup.ExitInstance();
    if (rc == 0) rc = exitRc;
  }
  platform::SetPrompter(nullptr);
  return rc;
}
