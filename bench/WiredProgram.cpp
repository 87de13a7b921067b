/*
 * Runs the program in-process for the benchmarks, driving it through the commands and messages a
 * user's actions would cause. The constructor starts it, Load feeds records into the
 * configuration, and Rebuild then has the tree redraw them. The Show and Choose methods switch the
 * view and report success from the application's own state. Since much of the work is posted,
 * these steps end in Deliver, so callers find the queues handled on return. The state is global to
 * the process, so construction and destruction both reset it.
 */
#include "WiredProgram.h"
#include "support/ItemFeed.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QTemporaryDir>

#include "kit/NexaloApp.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "shell/AppCommands.h"
#include "shell/AppStartup.h"
#include "shell/AppWiring.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "support/AppFixture.h"

namespace {

// One settings file for the whole run, so no benchmark touches the user's own.
std::string BenchSettingsFile() {
  // Being static, the directory keeps one path for the process and is removed with its contents at
  // exit.
  static QTemporaryDir dir;
  return dir.filePath("settings.ini").toStdString();
}

}  // namespace

WiredProgram::WiredProgram() {
  // As main() does, with the settings in a file of the run's own.
  InstallQtHosts();
  platform::SetSettingsFile(BenchSettingsFile());
  platform::DrainPostedMessages();
  // Clears the state and wires the program as main() does.
  testsupport::ResetProgramState();
  startup_ = std::make_unique<CAppStartup>();
  AppStartOptions options;
  options.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  options.instanceName = QStringLiteral("telvane-bench-%1").arg(QCoreApplication::applicationPid());
  // startup_ is already set here, so the destructor still calls ExitInstance after a failed start.
  if (!startup_->InitInstance(options)) return;
  // The profile that lists every record and every column.
  theApp().ProfileLevel = 3;
  Deliver();
}

// Pending work is delivered while the window is still wired, and the data is cleared after the
// shutdown.
WiredProgram::~WiredProgram() {
  Deliver();
  WireMainWindow(nullptr);
  if (startup_) startup_->ExitInstance();
  startup_.reset();
  // processEvents does not carry out deleteLater requests outside an event loop, so they are
  // flushed explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DataMem().Clear();
  TheConfigImage().Clear();
  platform::DrainPostedMessages();
  testsupport::ResetProgramState();
}

void WiredProgram::Load(const std::function<void(const testsupport::ItemSink&)>& generator) {
  generator([](const testsupport::GeneratedItem& item) {
    testsupport::LoadItemValue(item.token, item.id, item.value);
  });
}

void WiredProgram::Rebuild() {
  // Posted, not called directly, so it takes the program's message path; Deliver handles it before
  // returning.
  platform::PostMessageTo(&Tree(), platform::WM_REBUILD_TREE, 1, 0);
  Deliver();
}

bool WiredProgram::ShowTable(int kind) {
  if (!theApp().EquipmentShown && !ShowEquipment()) return false;
  CTree& tree = Tree();
  QTreeWidgetItem* root = tree.Root(kind).rootItem;
  if (!root) return false;
  // The Tables command carries no kind, so the click on the root has to come first to pick the
  // table.
  tree.OnClickItem(HIT_ON_LABEL, root, Qt::NoModifier);
  const bool done = ::OnCommand(kCmdTables);
  Deliver();
  return done && !theApp().EquipmentShown && theApp().TableFamily == kind;
}

// Unlike ShowTable, this does not switch to the equipment view first, and it judges success by the
// resulting state alone.
bool WiredProgram::ChooseView(int kind, unsigned command) {
  CTree& tree = Tree();
  QTreeWidgetItem* root = tree.Root(kind).rootItem;
  if (!root) return false;
  tree.OnClickItem(HIT_ON_LABEL, root, Qt::NoModifier);
  tree.OnCommand(command, 0);
  Deliver();
  return !theApp().EquipmentShown && theApp().TableFamily == kind;
}

bool WiredProgram::ShowEquipment() {
  if (theApp().EquipmentShown) return true;  // as at start: the command is offered only with a table shown
  const bool done = ::OnCommand(kCmdEquipment);
  Deliver();
  return done && theApp().EquipmentShown;
}

// The second pass handles Qt events that the drained messages raised, such as layout and painting.
void WiredProgram::Deliver() {
  QCoreApplication::processEvents();
  platform::DrainPostedMessages();
  QCoreApplication::processEvents();
}

// Needs a started program: the tree pointer is dereferenced untested.
CTree& WiredProgram::Tree() const { return *TheTree(); }

// Gives null without a frame or when the pane is no item view; the row and column counts then read
// 0.
QAbstractItemView* WiredProgram::List() const {
  CSplitterFrame* frame = CSplitterFrame::Instance();
  return frame ? qobject_cast<QAbstractItemView*>(frame->ListPane()) : nullptr;
}

int WiredProgram::ListRows() const {
  const QAbstractItemView* list = List();
  return list && list->model() ? list->model()->rowCount() : 0;
}

int WiredProgram::ListColumns() const {
  const QAbstractItemView* list = List();
  return list && list->model() ? list->model()->columnCount() : 0;
}

int WiredProgram::Leaves(int kind) const { return static_cast<int>(Tree().Root(kind).leaves.size()); }

std::string WiredProgram::Title() const { return theApp().TitleText; }
