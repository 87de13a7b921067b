/*
 * Runs the program's start and end through CAppStartup, and the single-instance marker through
 * CAppInstance. The fixture builds the start options with a marker name in the test's temporary
 * path and no visible main window. Results are read from the global theApp(), the settings key and
 * the shared printer, so state carries over between starts and the tests set what they depend on
 * first. Each InitInstance is paired with ExitInstance, even when it fails, since a start beside a
 * running one is normally refused.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>

#include "platform/Settings.h"
#include "platform/Texts.h"
#include "shell/AppInstance.h"
#include "shell/AppPrinter.h"
#include "shell/AppStartup.h"
#include "kit/NexaloApp.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"
#include "equipment/ui/PortMonitors.h"
#include "support/AppFixture.h"
#include "support/HiddenWindows.h"

namespace {

using platform::kLangEnglish;
using platform::kLangItalian;

// Runs the event loop until `done` holds or a second has passed.
template <class F>
bool WaitUpToASecondFor(F done) {
  // Signals from another instance arrive through the event loop, so waiting has to process events.
  // The condition is tested first, so one that already holds returns at once, and again at the
  // end, so one met by the last batch of events still counts.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class AppStartupTest : public testsupport::AppFixture {
 protected:
  void TearDown() override {
    // Hooks are global and may hold lambdas that refer to a test's local variables, so they are
    // cleared before another test can call them.
    StartupHooks() = {};
    testsupport::AppFixture::TearDown();
  }
  // A marker of the test's own, never the user's.
  QString InstanceName() const { return TempPath("instance"); }
  AppStartOptions Options(QStringList args, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates)) const {
    AppStartOptions o;
    o.arguments = std::move(args);
    o.locale = locale;
    o.instanceName = InstanceName();
    o.showMainWindow = false;
    return o;
  }
};

TEST(AppLocaleTest, ItalianOnlyForItalyAndItalianSwitzerland) {
  // Language and country must both fit: Italian in San Marino (it_SM) and German in Switzerland
  // (de_CH) both give English.
  const std::pair<const char*, unsigned> cases[] = {
      {"it_IT", kLangItalian}, {"it_CH", kLangItalian}, {"en_US", kLangEnglish},
      {"de_CH", kLangEnglish}, {"fr_CH", kLangEnglish}, {"it_SM", kLangEnglish},
      {"C", kLangEnglish},
  };
  for (const auto& [name, language] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LanguageForLocale(QLocale(QString::fromLatin1(name))), language);
  }
}

TEST_F(AppStartupTest, FirstStartStoresTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    int stored;  // -1: first start
    unsigned language;
    std::uint32_t storedAfter;
  };
  // The stored value is 1 for English and 0 for Italian. In the last row the stored 0 gives
  // Italian although the locale is en_US.
  const Case cases[] = {
      {"it_IT", -1, kLangItalian, 0},
      {"it_CH", -1, kLangItalian, 0},
      {"en_GB", -1, kLangEnglish, 1},
      {"en_US", 0, kLangItalian, 0},  // the stored choice outlives the locale
  };
  platform::SettingsKey key(kProgramKeyPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The previous case left its choice in the settings. Without this, en_GB would find the 0
    // stored for it_CH and start in Italian.
    key.Remove(kEnglishVersionValue);
    if (c.stored >= 0) key.WriteDword(kEnglishVersionValue, static_cast<std::uint32_t>(c.stored));
    CAppStartup startup;
    ASSERT_TRUE(startup.InitInstance(Options({}, QLocale(QString::fromLatin1(c.locale)))));
    EXPECT_EQ(theApp().UiLanguage(), c.language);
    EXPECT_EQ(key.ReadDword(kEnglishVersionValue), c.storedAfter);
    // The cases share one instance name, so each start has to end before the next begins, or the
    // next would count as a second start.
    startup.ExitInstance();
  }
}

TEST_F(AppStartupTest, StartUpBuildsTheWindowAndTheState) {
  // These are set to values other than those expected after the start, so the checks below prove
  // that InitInstance resets them.
  theApp().ResetPending = 1;
  theApp().CurrentCompanyNumber = 2;
  theApp().EquipmentShown = 0;
  QMainWindow* finished = nullptr;
  // Popups left over from earlier would add to the counts of hidden windows below, which must come
  // from this start alone.
  DestroyPortPopups();
  StartupHooks().finishMainWindow = [&](QMainWindow& w) { finished = &w; };

  CAppStartup startup;
  ASSERT_TRUE(startup.InitInstance(Options({"Tor@k", "i"})));
  ASSERT_NE(startup.MainWindow(), nullptr);
  EXPECT_EQ(startup.MainWindow()->windowTitle(), "Telvane");
  EXPECT_EQ(finished, startup.MainWindow());
  // The port monitors wait hidden, one of each.
  EXPECT_EQ(testsupport::HiddenWindowsOf<CPopupT0>(), 1);
  EXPECT_EQ(testsupport::HiddenWindowsOf<CPopupS0>(), 1);
  EXPECT_NE(theApp().Frame, nullptr);
  EXPECT_EQ(theApp().ProfileLevel, 2);
  EXPECT_EQ(theApp().IntercallEnabled, 1);
  // 1 means that this start holds the instance marker. A start that runs beside another one has 0
  // here.
  EXPECT_EQ(theApp().ClassRegistered, 1);
  EXPECT_EQ(theApp().ResetPending, 0);
  EXPECT_EQ(theApp().CurrentCompanyNumber, 0);
  EXPECT_EQ(theApp().EquipmentShown, 1);
  EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(theApp().ProvisioningUrls.size(), 1u);  // settings were read

  startup.ExitInstance();
  EXPECT_EQ(theApp().Frame, nullptr);
  EXPECT_EQ(theApp().ClassRegistered, 0);
}

TEST_F(AppStartupTest, AFailingMainWindowEndsStartUp) {
  // An empty pointer from the factory stands for a window that could not be made. InitInstance
  // then returns false, and ExitInstance has to cope without a window.
  StartupHooks().createMainWindow = [] { return std::unique_ptr<QMainWindow>(); };
  CAppStartup startup;
  EXPECT_FALSE(startup.InitInstance(Options({})));
  startup.ExitInstance();
}

TEST_F(AppStartupTest, ASecondStartRaisesTheFirstAndEndsUnlessServiceProfile) {
  CAppStartup first;
  ASSERT_TRUE(first.InitInstance(Options({})));
  int raised = 0;
  QObject::connect(first.Instance(), &CAppInstance::activateRequested, [&] { ++raised; });

  const std::pair<QStringList, bool> seconds[] = {
      {{}, false},
      {{"bramel"}, false},
      {{"Tor@k", "i"}, false},
      {{"K@vor@"}, true},  // the service profile may run beside it
  };
  // Each refused start raises the first instance once more, so the count goes 1, 2, 3 and stays at
  // 3 for the service profile, which starts without raising it.
  int expectedRaised = 0;
  for (const auto& [args, starts] : seconds) {
    SCOPED_TRACE(args.join(' ').toStdString());
    CAppStartup second;
    EXPECT_EQ(second.InitInstance(Options(args)), starts);
    if (!starts) ++expectedRaised;
    EXPECT_TRUE(WaitUpToASecondFor([&] { return raised == expectedRaised; }));
    if (starts) {
      EXPECT_EQ(theApp().ClassRegistered, 0);  // the first keeps the marker
    }
    second.ExitInstance();
  }
  // The ends of the other starts, including the one that ran beside it, must leave the first one's
  // marker in place.
  EXPECT_TRUE(first.Instance()->IsListening());
  first.ExitInstance();
}

TEST_F(AppStartupTest, InstanceMarkerOutlivesNeitherItsOwnerNorACrash) {
  const QString name = InstanceName();
  {
    // The inner block ends the life of a, and its marker with it, so that c finds nobody to
    // activate afterwards.
    CAppInstance a(name);
    ASSERT_TRUE(a.Listen());
    CAppInstance b(name);
    EXPECT_FALSE(b.Listen());  // held by a
    int raised = 0;
    QObject::connect(&a, &CAppInstance::activateRequested, [&] { ++raised; });
    // True means that a running owner was reached. The owner's signal comes later through the
    // event loop, hence the wait.
    EXPECT_TRUE(b.ActivateRunning());
    EXPECT_TRUE(WaitUpToASecondFor([&] { return raised == 1; }));
  }
  CAppInstance c(name);
  EXPECT_FALSE(c.ActivateRunning());  // a has ended

  // A socket file left by a program that crashed does not keep the next one out.
  QFile stale(name);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  // The file exists but nobody answers behind it, so activation fails, and Listen takes the name
  // over despite the file.
  EXPECT_FALSE(c.ActivateRunning());
  EXPECT_TRUE(c.Listen());
}

TEST_F(AppStartupTest, PrinterOrientationReportsAChange) {
  // The printer is shared and may be in either orientation, so this first call only sets a known
  // state and its result is not checked. From there 1 reports a change and 0 none.
  SetPrinterOrientation(false);
  EXPECT_EQ(SetPrinterOrientation(true), 1);
  EXPECT_EQ(SetPrinterOrientation(true), 0);  // already landscape: nothing to restore later
  EXPECT_EQ(AppPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(SetPrinterOrientation(false), 1);
}

}  // namespace
