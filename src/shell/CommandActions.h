#pragma once
// One QAction per command id, shared by the menu bar, the toolbars and the
// accelerators: triggering it runs the command through the dispatcher, pointing
// at it reports its prompt, and UpdateAll applies the enable rules and marks.
#include <QObject>
#include <functional>
#include <map>

class QAction;
class QWidget;

class CCommandActions : public QObject {

 public:
  explicit CCommandActions(QWidget* owner);

  // The action of a command, created on first use (with its icon, check
  // ability, accelerator and prompt texts).
  QAction* Action(unsigned commandId);
  // The action when it exists, else null.
  QAction* Find(unsigned commandId) const;
  const std::map<unsigned, QAction*>& All() const { return actions_; }

  // Enables each action by its command's rule and sets the check marks
  // (the application's and, through `frameChecked`, the frame's own).
  void UpdateAll();
  // Tool tips and status tips again, in the current language.
  void RetranslatePrompts();

  // The frame's own check marks (tool bar, status bar shown); nothing = no mark.
  std::function<bool(unsigned commandId, bool& checked)> frameChecked;
  // Called with the command id when an action is pointed at.
  std::function<void(unsigned commandId)> hovered;
  // Called after a command has run (or was refused).
  std::function<void(unsigned commandId)> afterCommand;

 private:
  void ApplyPrompt(unsigned commandId, QAction* action);

  QWidget* owner_;
  std::map<unsigned, QAction*> actions_;
};

// True for the commands whose menu item carries a check mark.
bool IsCheckableCommand(unsigned commandId);
