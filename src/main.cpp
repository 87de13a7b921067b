// Telvane: desktop configurator for office PBXs.
#include <QApplication>

#include "platform/ui/MessageBoxPrompter.h"
#include "platform/Prompts.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Telvane");
  InstallQtHosts();
  platform::MessageBoxPrompter prompter;
  platform::SetPrompter(&prompter);

  int rc = 0;
  {
    InstallSplitterFrame();
    WireSubsystems();
    CAppStartup startup;
    AppStartOptions options;
    options.arguments = QApplication::arguments().mid(1);
    if (startup.InitInstance(options)) {
      WireMainWindow(CSplitterFrame::Instance());
      rc = app.exec();
    }
    WireMainWindow(nullptr);
    int exitRc = startup.ExitInstance();
    if (rc == 0) rc = exitRc;
  }
  platform::SetPrompter(nullptr);
  return rc;
}
