#include "shell/AppWiring.h"
#include "image/ConfigImage.h"

#include "connection/ui/ConnMode.h"
#include "platform/ui/QtHttpClient.h"
#include "platform/ui/QtMessagePump.h"
#include "platform/ui/QtNameLookup.h"
#include "platform/ui/QtProgramStarter.h"
#include "platform/ui/QtSettingsStore.h"
#include "connection/LinkState.h"
#include "document/ui/DocumentCommand.h"
#include "connection/ui/RasDial.h"
#include "shell/AppCommands.h"
#include "shell/AppStartup.h"
#include "shell/AppViews.h"
#include "shell/ConsistencyCheck.h"
#include "shell/DialogCommands.h"
#include "shell/NexaloView.h"
#include "shell/LinkSupervision.h"
#include "shell/MainWindow.h"
#include "shell/PbxCommands.h"
#include "shell/FileCommands.h"
#include "shell/SplitterFrame.h"
#include "shell/TableModules.h"
#include "shell/Tree.h"
#include "store/PbxLinkWindow.h"
#include "store/ui/ReloadDlg.h"
#include "store/ProgrammingLink.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "kit/Tab.h"
#include "shell/ViewsFollowStore.h"
#include "platform/Texts.h"

namespace {

// Start-up makes the main window as the splitter frame with its three
// columns (tree, table list, equipment view) and the port monitors.
void InstallSplitterFrame() {
  AppStartupHooks& hooks = StartupHooks();
  hooks.createMainWindow = [] { return std::unique_ptr<QMainWindow>(AssembleMainWindow().frame); };
  hooks.finishMainWindow = [](QMainWindow& window) {
    auto* frame = qobject_cast<CSplitterFrame*>(&window);
    if (!frame) return;
    frame->LoadLangMenu(platform::UiLanguage() == platform::kLangEnglish);
    if (QWidget* tree = frame->TreePane()) tree->setFocus();
  };
}

}  // namespace

void InstallQtHosts() {
  static platform::QtSettingsStore settings;
  platform::SetSettingsStore(&settings);
  static platform::QtProgramStarter programs;
  platform::SetProgramStarter(&programs);
  static platform::QtNameLookup names;
  platform::SetNameLookup(&names);
  static platform::QtHttpClient http;
  platform::SetHttpClient(&http);
  platform::InstallQtMessagePump();
  store::InstallQtWaitHost();
}

void WireProgram() {
  // The table list starts every view with its module's columns.
  SetTabColumnSets(AllTableColumnSets());
  InstallSplitterFrame();
  // Once start-up has finished the main window, the rest of the program
  // reaches it.
  AppStartupHooks& startup = StartupHooks();
  startup.finishMainWindow = [finish = std::move(startup.finishMainWindow)](QMainWindow& window) {
    if (finish) finish(window);
    WireMainWindow(&window);
  };
  store::InstallProgrammingLink();
  connection::SetProgrammingLinkTarget(&store::PbxLinkWindow());
  connection::SetDialUpHangUp([] { RasHangUpConnection(); });
  store::InstallReloadHooks();
  InstallLinkSupervision();
  InstallViewsFollowStore();
}

void WireMainWindow(QWidget* frame) {
  store::SetWaitMainWindow(frame);
  // The tree of the main window receives the refresh and rebuild requests.
  ViewHooks().tree = frame ? TheTree() : nullptr;
}

