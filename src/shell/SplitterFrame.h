#pragma once
// The program's main window: the menu of the current language, the main
// toolbar with the reset toolbar beside it on the same row, the status bar
// (prompt and seven information panes) and three columns: the navigation
// tree, the table list and the equipment view, of which the right-hand part
// shows either the table list or the equipment view. It owns the window
// timers 9 (date and time dialog) and 10 (polling) and guards the closing.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "kit/NexaloApp.h"
#include "shell/StatusPanes.h"

class QAction;
class QCloseEvent;
class QLabel;
class QSplitter;
class QTimer;
class QToolBar;
class CCommandActions;

// The work the frame's closing hands to other parts; each is installed by the
// part that owns it. Unset hooks are skipped.
struct SplitterFrameHooks {
  // On closing while connected: the questions about pending resets.
  std::function<void()> askResets;
};
SplitterFrameHooks& FrameHooks();

class CSplitterFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr unsigned kDateTimeTimer = CAppFrame::kDateTimeTimer;
  static constexpr unsigned kPollTimer = 10;
  // The poll tick counter runs 0 .. kPollTicksPerKeepAlive - 1.
  static constexpr int kPollTicksPerKeepAlive = 11;
  // Width the tree column starts with.
  static constexpr int kTreeColumnWidth = 200;

  // `installCommands` registers the handlers of the application's commands
  // (shell/CommandHandlers.h): the frame runs it as it builds its menus.
  explicit CSplitterFrame(void (*installCommands)(), QWidget* parent = nullptr);
  ~CSplitterFrame() override;

  // The frame while its window exists and has not been closed, else null.
  static CSplitterFrame* Instance();

  // ---- What the application object needs ----
  // Test seam: the frame's answers, which theApp().Frame holds while the
  // frame exists.
  CAppFrame& AppFrame() { return appFrame_; }
  void SetFrameTitle(const std::string& title);
  bool IsTableColumnCollapsed() const;
  void ShowResetToolbar(bool show);

  // ---- Columns ----
  // Gives the right-hand part to the equipment view (true) or the table list.
  void ShowRightPane(bool equipment);
  // Install the real panes in place of the placeholders; the frame owns them
  // and deletes the widget they replace.
  void SetTreePane(QWidget* pane);
  void SetListPane(QWidget* pane);
  void SetEquipmentPane(QWidget* pane);
  QWidget* TreePane() const;
  // Test seam: the pane the table list sits in.
  QWidget* ListPane() const;
  QWidget* EquipmentPane() const;
  QSplitter* Splitter() const { return splitter_; }

  // ---- Menus and toolbars ----
  // Installs the English menu (128) when the flag is set, else the Italian
  // one (315), with the prompts in the current language.
  void LoadLangMenu(bool english);
  // Test seam: the menu installed (128 or 315).
  unsigned MenuId() const { return menuId_; }
  // Test seam: the action of a command (menu item, toolbar button and
  // accelerator), for tests to read its state and trigger it as the user does.
  QAction* CommandAction(unsigned commandId);
  // Test seam: the toolbars the user sees.
  QToolBar* MainToolBar() const { return mainToolBar_; }
  QToolBar* ResetToolBar() const { return resetToolBar_; }
  // Applies the enable rules and check marks to every command and refreshes
  // the information panes; runs before a menu opens and when the program is idle.
  void UpdateCommandUi();

  // ---- Status bar ----
  // Computes the text of information pane index + 1 (index 0 to 6) and shows it.
  void RefreshPane(int index);
  // The text of information pane index + 1, kept in the frame's pane texts.
  std::string GetPaneText(int index);
  // Test seam: the label of information pane index + 1, as the user sees it.
  QLabel* PaneLabel(int index) const;
  // Shows the text of a string id in the prompt pane.
  void SetPromptText(unsigned stringId);
  // Test seam: the text the prompt pane shows.
  QString PromptText() const;

  // ---- Timers ----
  // Starts (or restarts) the window timer `id` with the period; returns the id.
  unsigned SetTimer(unsigned id, int milliseconds);
  void KillTimer(unsigned id);
  // Test seam: whether the window timer `id` runs.
  bool IsTimerActive(unsigned id) const;
  // The work of a timer tick (public so the poll step and tests can drive it).
  void OnTimer(unsigned id);
  // Test seam: the position in the keep-alive cycle (0: the next tick polls
  // with a keep-alive).
  int PollTickCounter() const { return pollTicks_; }
  // Back to 0: a new connection starts with a keep-alive.
  void ResetPollTickCounter() { pollTicks_ = 0; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateBars();
  void CreateColumns();
  void InstallFrameCommands();
  void ReplacePane(int index, QWidget* pane);
  void OnSplitterResized();
  bool FrameCheck(unsigned commandId, bool& checked) const;
  void Detach();
  // Exit, or closing the main window, while the program is busy: the close
  // (with its questions) waits until the program is idle again.
  void CloseWhenIdle();

  CCommandActions* commands_ = nullptr;
  QToolBar* mainToolBar_ = nullptr;
  QToolBar* resetToolBar_ = nullptr;
  CAppFrame appFrame_;
  QSplitter* splitter_ = nullptr;
  std::array<QLabel*, kStatusPaneCount> paneLabels_{};
  std::array<std::string, kStatusPaneCount> paneTexts_{};
  std::map<unsigned, QTimer*> timers_;
  QTimer* idleTimer_ = nullptr;
  int pollTicks_ = 0;
  bool treeWidthSet_ = false;  // the tree column got its width at the first real size
  unsigned menuId_ = 0;
  bool tableColumnCollapsed_ = true;
  bool closeChosen_ = false;  // the close comes from Exit (or a held close) when idle
  bool closeHeld_ = false;    // a close waits until the program is idle
};
