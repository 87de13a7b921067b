#pragma once
// The program's start-up and exit: command line, single instance, settings,
// language, the main window and the printer settings.
#include <QLocale>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/AppInstance.h"

struct CAppFrame;

// The language the user's locale asks for: Italian for Italy and
// Switzerland's Italian, English otherwise.
unsigned LanguageForLocale(const QLocale& locale);

struct AppStartOptions {
  QStringList arguments;        // the command line without the program name
  QLocale locale = QLocale::system();
  QString instanceName;         // single-instance marker; empty: the user's default
  bool showMainWindow = true;
};

// The parts of start-up and exit that belong to other parts of the program.
// The main frame and the connection install them; unset ones are skipped.
struct AppStartupHooks {
  // Builds the main window with its panes (the tree fills an empty
  // configuration) and the hidden port and ping monitors. Unset: a plain
  // window with the program's name.
  std::function<std::unique_ptr<QMainWindow>()> createMainWindow;
  // After the window is shown: the menu of the language, the keyboard focus
  // on the tree, the shared images.
  std::function<void(QMainWindow&)> finishMainWindow;
};
AppStartupHooks& StartupHooks();

class CAppStartup {
 public:
  CAppStartup() = default;
  ~CAppStartup();
  CAppStartup(const CAppStartup&) = delete;
  CAppStartup& operator=(const CAppStartup&) = delete;

  // The start-up sequence; false ends the program (another instance runs
  // and was asked to come to the front, or the main window failed).
  bool InitInstance(const AppStartOptions& options);
  // Ends the link first when connected (the disconnection of the Disconnect
  // command, leaving the views and the configuration as they are), then
  // releases what start-up took; returns the exit code.
  int ExitInstance();

  QMainWindow* MainWindow() const { return window_.get(); }
  CAppInstance* Instance() const { return instance_.get(); }

 private:
  void ActivateMainWindow();
  // Clears the application's frame when it is the main window's.
  void ReleaseFrame();

  std::unique_ptr<CAppInstance> instance_;
  std::unique_ptr<QMainWindow> window_;
  CAppFrame* frame_ = nullptr;  // what the main window registered as the frame
};
