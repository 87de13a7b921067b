#include "shell/AppStartup.h"

#include <QApplication>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "shell/AppPrinter.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"

namespace {

// The main window until the frame with its panes takes over: a title, no
// columns, toolbar, timers or panes. It registers itself as the frame while
// it exists.
class CAppPlainFrame : public QMainWindow {
 public:
  CAppPlainFrame() {
    resize(1200, 800);
    frame_.setFrameTitle = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
    frame_.isTableColumnCollapsed = [] { return false; };
    frame_.showResetToolbar = [](bool) {};
    frame_.setTimer = [](unsigned, int) { return 0u; };
    theApp().Frame = &frame_;
  }
  ~CAppPlainFrame() override {
    if (theApp().Frame == &frame_) theApp().Frame = nullptr;
  }

 private:
  CAppFrame frame_;
};

}  // namespace

unsigned LanguageForLocale(const QLocale& locale) {
  bool italian = locale.language() == QLocale::Italian &&
                 (locale.territory() == QLocale::Italy || locale.territory() == QLocale::Switzerland);
  return italian ? CNexaloApp::ItalianLangId : CNexaloApp::EnglishLangId;
}

AppStartupHooks& StartupHooks() {
  static AppStartupHooks hooks;
  return hooks;
}

CAppStartup::~CAppStartup() { ReleaseFrame(); }

void CAppStartup::ReleaseFrame() {
  if (frame_ && theApp().Frame == frame_) theApp().Frame = nullptr;
  frame_ = nullptr;
}

bool CAppStartup::InitInstance(const AppStartOptions& options) {
  CNexaloApp& app = theApp();
  AppStartupHooks& hooks = StartupHooks();
  app.SetUiLanguage(LanguageForLocale(options.locale));

  std::vector<std::string> arguments;
  for (const QString& a : options.arguments) arguments.push_back(a.toStdString());
  app.ParseCommandLine(arguments);

  // One program per user, except for the service profile, which may run a
  // second one beside it.
  instance_ = std::make_unique<CAppInstance>(options.instanceName.isEmpty() ? CAppInstance::DefaultServerName()
                                                                            : options.instanceName);
  if (app.ProfileLevel <= 2 && instance_->ActivateRunning()) {
    instance_.reset();
    return false;
  }
  app.ClassRegistered = instance_->Listen() ? 1 : 0;
  QObject::connect(instance_.get(), &CAppInstance::activateRequested, [this] { ActivateMainWindow(); });

  app.EquipmentShown = 1;
  app.KeepConfigOnDisconnect = 0;
  app.LoadSettings();

  CAppFrame* const before = app.Frame;
  if (hooks.createMainWindow) {
    window_ = hooks.createMainWindow();
  } else {
    window_ = std::make_unique<CAppPlainFrame>();
  }
  if (!window_) return false;
  // A window with a frame registered it as it was made.
  if (app.Frame != before) frame_ = app.Frame;

  app.UpdateResetToolbar();
  if (options.showMainWindow) window_->showMaximized();

  app.PrinterTurned = SetPrinterOrientation(true);
  app.ResetPending = 0;
  app.CurrentCompanyNumber = 0;
  window_->setWindowTitle(QString::fromStdString(platform::LoadText(1050)));  // Telvane
  if (hooks.finishMainWindow) hooks.finishMainWindow(*window_);
  return true;
}

int CAppStartup::ExitInstance() {
  // A link left up at exit would keep a dial-up line busy: it ends the way
  // Disconnect ends it. Nothing is shown any more, so the views and the
  // configuration stay as they are.
  if (connection::IsConnected()) Disconnect(true, true);
  // The printer settings are the program's own and end with it: nothing
  // system-wide is left to restore.
  if (instance_) instance_->Close();
  theApp().ClassRegistered = 0;
  ReleaseFrame();
  platform::SyncSettings();
  return 0;
}

void CAppStartup::ActivateMainWindow() {
  if (!window_) return;
  if (window_->isMinimized()) window_->showNormal();
  // A modal dialog open over the window is what the user must see first.
  QWidget* front = QApplication::activeModalWidget();
  if (!front) front = window_.get();
  front->raise();
  front->activateWindow();
}
