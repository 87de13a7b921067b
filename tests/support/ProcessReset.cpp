#include "support/ProcessReset.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/ui/DialUp.h"
#include "platform/ui/Dialog.h"
#include "shell/AppWiring.h"
#include "support/AppFixture.h"

namespace testsupport {
namespace {

// The hooks, hosts and state the process starts with, back in place.
void ResetHostsAndState() {
  InstallQtHosts();
  ResetProgramState();  // also the tests' table of host names
  platform::SetPrompter(nullptr);
  platform::SetUiLanguage(platform::kLangEnglish);
  platform::ResetDialUpService();
}

// Lets what the test left pending happen now, with the program's hooks reset
// (none still points into the test's fixture): Qt events and timers already
// due, objects deleted later, posted messages to receivers still alive. A
// dialog that this opens is cancelled rather than waited for.
void DeliverLeftovers() {
  platform::Dialog::SetFallbackModalHook([](platform::Dialog&) { return platform::IDCANCEL; });
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  platform::DrainPostedMessages();
  platform::Dialog::SetFallbackModalHook({});
}

// Settings of its own for every test: an empty file that the previous test
// never wrote, in a folder removed when the process ends.
void UseFreshSettingsFile() {
  static QTemporaryDir dir;
  static int serial = 0;
  static QString previous;
  const QString file = dir.filePath(QStringLiteral("settings-%1.ini").arg(++serial));
  platform::SetSettingsFile(file.toStdString());
  if (!previous.isEmpty()) QFile::remove(previous);
  previous = file;
  // The user's data folder (the connection book's default place) is the
  // test's own too, never the home of whoever runs the tests.
  const QString data = dir.filePath(QStringLiteral("data-%1").arg(serial));
  ::setenv("XDG_DATA_HOME", data.toLocal8Bit().constData(), 1);
}

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { ResetToStart(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetToStart(); }
};

}  // namespace

void ResetToStart() {
  ResetHostsAndState();
  DeliverLeftovers();
  // What the delivery changed goes too.
  ResetHostsAndState();
  UseFreshSettingsFile();
}

void ResetAroundEveryTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}

}  // namespace testsupport
