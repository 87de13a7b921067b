#include "shell/SplitterFrame.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <utility>

#include "connection/LinkState.h"
#include "platform/Texts.h"
#include "shell/AboutDlg.h"
#include "shell/AppCommands.h"
#include "platform/IdleWork.h"
#include "kit/AppMessages.h"
#include "shell/AppPrinter.h"
#include "shell/CommandActions.h"
#include "shell/MainMenus.h"
#include "shell/MainToolbars.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "store/ui/DateTimeDlg.h"

namespace {

CSplitterFrame* g_frame = nullptr;

constexpr unsigned kExitQuestionId = 1949;  // Are you sure you want to exit the program? ...
constexpr unsigned kClosesWhenIdleId = 65951;  // The program will close when the Pabx has answered.
constexpr int kIdleUpdateMs = 250;
constexpr int kTreeColumn = 0;
constexpr int kListColumn = 1;
constexpr int kEquipmentColumn = 2;
constexpr unsigned kFrameCommands[] = {kCmdToolBar, kCmdStatusBar, kCmdExit, kCmdAbout, kCmdPrintSetup};

// A column's widget until the real pane is installed.
QWidget* Placeholder(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumSize(0, 0);
  return label;
}

}  // namespace

SplitterFrameHooks& FrameHooks() {
  static SplitterFrameHooks hooks;
  return hooks;
}

CSplitterFrame* CSplitterFrame::Instance() { return g_frame; }

CSplitterFrame::CSplitterFrame(void (*installCommands)(), QWidget* parent) : QMainWindow(parent) {
  g_frame = this;
  setObjectName(QStringLiteral("Telvane"));
  resize(1200, 800);  // the size it keeps where the desktop does not maximise it
  commands_ = new CCommandActions(this);
  commands_->frameChecked = [this](unsigned id, bool& checked) { return FrameCheck(id, checked); };
  commands_->hovered = [this](unsigned id) {
    if (unsigned prompt = CommandPromptId(id)) SetPromptText(prompt);
  };

  CreateBars();
  CreateColumns();
  InstallFrameCommands();
  installCommands();
  LoadLangMenu(platform::UiLanguage() == platform::kLangEnglish);

  appFrame_.setFrameTitle = [this](const std::string& title) { SetFrameTitle(title); };
  appFrame_.isTableColumnCollapsed = [this] { return IsTableColumnCollapsed(); };
  appFrame_.showResetToolbar = [this](bool show) { ShowResetToolbar(show); };
  appFrame_.setTimer = [this](unsigned id, int milliseconds) { return SetTimer(id, milliseconds); };
  appFrame_.refreshPane = [this](int index) { RefreshPane(index); };
  theApp().Frame = &appFrame_;
  SetResetToolbarUpdater([] { theApp().UpdateResetToolbar(); });
  theApp().UpdateResetToolbar();

  idleTimer_ = new QTimer(this);
  connect(idleTimer_, &QTimer::timeout, this, &CSplitterFrame::UpdateCommandUi);
  idleTimer_->start(kIdleUpdateMs);
  UpdateCommandUi();
}

CSplitterFrame::~CSplitterFrame() {
  splitter_->removeEventFilter(this);
  Detach();
  for (unsigned id : kFrameCommands) RegisterCommandHandler(id, nullptr);
}

// Nothing reaches the frame any more: the global pointer, the application's
// frame and the reset toolbar updater are cleared, the timers stopped.
void CSplitterFrame::Detach() {
  if (g_frame == this) g_frame = nullptr;
  if (theApp().Frame == &appFrame_) theApp().Frame = nullptr;
  SetResetToolbarUpdater(nullptr);
  if (idleTimer_) idleTimer_->stop();
  for (auto& [id, timer] : timers_) timer->stop();
}

void CSplitterFrame::CreateBars() {
  mainToolBar_ = new QToolBar(this);
  mainToolBar_->setObjectName(QStringLiteral("mainToolBar"));
  mainToolBar_->setIconSize(QSize(16, 16));
  FillToolbar(mainToolBar_, MainToolbarButtons(), *commands_);
  resetToolBar_ = new QToolBar(this);
  resetToolBar_->setObjectName(QStringLiteral("resetToolBar"));
  resetToolBar_->setIconSize(QSize(16, 16));
  FillToolbar(resetToolBar_, ResetToolbarButtons(), *commands_);
  for (QToolBar* bar : {mainToolBar_, resetToolBar_}) {
    bar->setMovable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
  }
  // No break between them: the reset toolbar sits beside the main one.
  addToolBar(Qt::TopToolBarArea, mainToolBar_);
  addToolBar(Qt::TopToolBarArea, resetToolBar_);
  resetToolBar_->hide();

  QStatusBar* bar = statusBar();
  for (int i = 0; i < kStatusPaneCount; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("pane%1").arg(kStatusPaneIds[static_cast<std::size_t>(i)]));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(label);
    paneLabels_[static_cast<std::size_t>(i)] = label;
  }
}

void CSplitterFrame::CreateColumns() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("splitter"));
  splitter_->addWidget(Placeholder("treePlaceholder"));
  splitter_->addWidget(Placeholder("listPlaceholder"));
  splitter_->addWidget(Placeholder("equipmentPlaceholder"));
  splitter_->setChildrenCollapsible(true);
  // The tree keeps its width when the window is resized.
  splitter_->setStretchFactor(kTreeColumn, 0);
  splitter_->setStretchFactor(kListColumn, 1);
  splitter_->setStretchFactor(kEquipmentColumn, 1);
  setCentralWidget(splitter_);
  // The program starts with the equipment view: the table column has no width.
  splitter_->setSizes({kTreeColumnWidth, 0, 1});
  tableColumnCollapsed_ = true;
  splitter_->installEventFilter(this);
  connect(splitter_, &QSplitter::splitterMoved, this,
          [this] { tableColumnCollapsed_ = splitter_->sizes().value(kListColumn) == 0; });
}

void CSplitterFrame::InstallFrameCommands() {
  RegisterCommandHandler(kCmdToolBar, [this] { mainToolBar_->setVisible(mainToolBar_->isHidden()); });
  RegisterCommandHandler(kCmdStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
  RegisterCommandHandler(kCmdExit, [this] {
    if (platform::MustHoldNow()) return CloseWhenIdle();
    closeChosen_ = true;
    close();
  });
  RegisterCommandHandler(kCmdAbout, [this] {
    CAboutDlg about(this);
    platform::BusyScope busy(platform::BusyKind::Modal);
    about.exec();
  });
  RegisterCommandHandler(kCmdPrintSetup, [this] {
    QPageSetupDialog setup(&AppPrinter(), this);
    platform::BusyScope busy(platform::BusyKind::Modal);
    setup.exec();
  });
}

bool CSplitterFrame::FrameCheck(unsigned commandId, bool& checked) const {
  if (commandId == kCmdToolBar) {
    checked = !mainToolBar_->isHidden();
    return true;
  }
  if (commandId == kCmdStatusBar) {
    checked = !statusBar()->isHidden();
    return true;
  }
  return false;
}

// ---- What the application object needs ----

void CSplitterFrame::SetFrameTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

bool CSplitterFrame::IsTableColumnCollapsed() const { return tableColumnCollapsed_; }

void CSplitterFrame::ShowResetToolbar(bool show) { resetToolBar_->setVisible(show); }

// ---- Columns ----

void CSplitterFrame::ShowRightPane(bool equipment) {
  QList<int> sizes = splitter_->sizes();
  int right = sizes.value(kListColumn) + sizes.value(kEquipmentColumn);
  // Before the first layout the columns have no width yet; the shown one
  // then takes whatever the splitter has left.
  if (right <= 0) right = 1;
  sizes = {sizes.value(kTreeColumn, kTreeColumnWidth), equipment ? 0 : right, equipment ? right : 0};
  splitter_->setSizes(sizes);
  tableColumnCollapsed_ = equipment;
}

void CSplitterFrame::ReplacePane(int index, QWidget* pane) {
  if (!pane) return;
  QList<int> sizes = splitter_->sizes();
  QWidget* old = splitter_->replaceWidget(index, pane);
  if (old && old != pane) delete old;
  splitter_->setSizes(sizes);
}

void CSplitterFrame::SetTreePane(QWidget* pane) { ReplacePane(kTreeColumn, pane); }
void CSplitterFrame::SetListPane(QWidget* pane) { ReplacePane(kListColumn, pane); }
void CSplitterFrame::SetEquipmentPane(QWidget* pane) { ReplacePane(kEquipmentColumn, pane); }
QWidget* CSplitterFrame::TreePane() const { return splitter_->widget(kTreeColumn); }
QWidget* CSplitterFrame::ListPane() const { return splitter_->widget(kListColumn); }
QWidget* CSplitterFrame::EquipmentPane() const { return splitter_->widget(kEquipmentColumn); }

bool CSplitterFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == splitter_ && event->type() == QEvent::Resize) OnSplitterResized();
  return QMainWindow::eventFilter(watched, event);
}

// A new size starts the equipment drawing from its top; while the tables are
// shown the tree keeps its width and the table list takes all the rest.
void CSplitterFrame::OnSplitterResized() {
  if (auto* view = qobject_cast<QAbstractScrollArea*>(EquipmentPane())) view->verticalScrollBar()->setValue(0);
  if (!treeWidthSet_ && splitter_->width() > kTreeColumnWidth) {
    // The first real size: the tree gets its ideal width, the shown right-hand
    // column the rest (the sizes set before were only proportions).
    treeWidthSet_ = true;
    const int rest = std::max(splitter_->width() - kTreeColumnWidth - 2 * splitter_->handleWidth(), 0);
    const bool equipment = theApp().EquipmentShown != 0;
    splitter_->setSizes({kTreeColumnWidth, equipment ? 0 : rest, equipment ? rest : 0});
    return;
  }
  if (theApp().EquipmentShown) return;
  int tree = splitter_->sizes().value(kTreeColumn);
  int rest = splitter_->width() - tree - 2 * splitter_->handleWidth();
  splitter_->setSizes({tree, rest > 0 ? rest : 0, 0});
}

// ---- Menus ----

void CSplitterFrame::LoadLangMenu(bool english) {
  auto* bar = new QMenuBar(this);
  for (const MenuPopupDef& popup : MainMenuDefs()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(english ? popup.english : popup.italian));
    connect(menu, &QMenu::aboutToShow, this, &CSplitterFrame::UpdateCommandUi);
    for (const MenuItemDef& item : popup.items) {
      if (item.commandId == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = commands_->Action(item.commandId);
      action->setText(QString::fromUtf8(english ? item.english : item.italian));
      menu->addAction(action);
    }
  }
  setMenuBar(bar);  // deletes the menu of the other language
  menuId_ = english ? kEnglishMenuId : kItalianMenuId;
  commands_->RetranslatePrompts();
  UpdateCommandUi();
}

QAction* CSplitterFrame::CommandAction(unsigned commandId) { return commands_->Find(commandId); }

void CSplitterFrame::UpdateCommandUi() {
  commands_->UpdateAll();
  for (int i = 0; i < kStatusPaneCount; ++i) RefreshPane(i);
}

// ---- Status bar ----

std::string CSplitterFrame::GetPaneText(int index) {
  if (index < 0 || index >= kStatusPaneCount) return {};
  if (statusBar()->currentMessage().isEmpty()) {
    QString idle = QString::fromStdString(platform::LoadText(kIdlePromptId));
    if (!idle.isEmpty()) statusBar()->showMessage(idle);
  }
  std::string& text = paneTexts_[static_cast<std::size_t>(index)];
  text = StatusPaneText(index);
  return text;
}

void CSplitterFrame::RefreshPane(int index) {
  if (index < 0 || index >= kStatusPaneCount) return;
  QString text = QString::fromStdString(GetPaneText(index));
  QLabel* label = paneLabels_[static_cast<std::size_t>(index)];
  if (label->text() != text) label->setText(text);
}

QLabel* CSplitterFrame::PaneLabel(int index) const {
  if (index < 0 || index >= kStatusPaneCount) return nullptr;
  return paneLabels_[static_cast<std::size_t>(index)];
}

void CSplitterFrame::SetPromptText(unsigned stringId) {
  statusBar()->showMessage(QString::fromStdString(platform::LoadText(stringId)));
}

QString CSplitterFrame::PromptText() const { return statusBar()->currentMessage(); }

// ---- Timers ----

unsigned CSplitterFrame::SetTimer(unsigned id, int milliseconds) {
  QTimer*& timer = timers_[id];
  if (!timer) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
  }
  timer->start(milliseconds);
  return id;
}

void CSplitterFrame::KillTimer(unsigned id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

bool CSplitterFrame::IsTimerActive(unsigned id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

void CSplitterFrame::OnTimer(unsigned id) {
  if (id == kDateTimeTimer) {
    // Runs again only while the date and time dialog is open to show it.
    KillTimer(kDateTimeTimer);
    if (store::RefreshOpenDateTimeDialog()) SetTimer(kDateTimeTimer, 5000);
  } else if (id == kPollTimer) {
    // The poll step runs from the application's queue; every eleventh one
    // sends the keep-alive. The poll step stops and re-arms this timer.
    platform::PostMessageTo(AppMessageTarget(), platform::WM_POLL_STEP, pollTicks_ == 0 ? 1 : 0, 0);
    pollTicks_ = (pollTicks_ + 1) % kPollTicksPerKeepAlive;
  }
}

// ---- Closing ----

void CSplitterFrame::CloseWhenIdle() {
  // An operation can be many waits in a row: the user sees that the close
  // is on its way.
  SetPromptText(kClosesWhenIdleId);
  if (closeHeld_) return;
  closeHeld_ = true;
  platform::HoldUntilIdle(
      [frame = QPointer<CSplitterFrame>(this)] {
        if (!frame) return;
        frame->closeHeld_ = false;
        frame->closeChosen_ = true;
        frame->close();
      },
      CommandMenuText(kCmdExit));
}

void CSplitterFrame::closeEvent(QCloseEvent* event) {
  // The questions below need the outcome of what is running (a write, a
  // whole read, a long erase): the close waits until the program is idle.
  if (!std::exchange(closeChosen_, false) && platform::MustHoldNow()) {
    event->ignore();
    CloseWhenIdle();
    return;
  }
  if (theApp().ModifiedOffline && !YesNoBoxId(kExitQuestionId, false)) {
    event->ignore();
    // The program stays: the status bar no longer says that it will close.
    statusBar()->clearMessage();
    UpdateCommandUi();
    return;
  }
  if (connection::IsConnected() && FrameHooks().askResets) FrameHooks().askResets();
  KillTimer(kPollTimer);
  theApp().PollTimerId = 0;
  Detach();
  QMainWindow::closeEvent(event);
}
