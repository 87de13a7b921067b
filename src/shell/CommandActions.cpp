/*
 * Makes each command's action on first request, keeps it by id and brings all of them up to date
 * after a command has run. UpdateAll reaches only the actions made so far: a later one takes its
 * enabled state when it is made, but its check mark only at the next UpdateAll.
 */
#include "shell/CommandActions.h"

#include <QPointer>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "platform/Texts.h"
#include "shell/AppCommands.h"
#include "shell/MainMenus.h"
#include "shell/CommandIcons.h"

bool IsCheckableCommand(unsigned commandId) {
  return commandId == kCmdConfigOnDisconnect || commandId == kCmdToolBar || commandId == kCmdStatusBar;
}

// The owner is the Qt parent of this object and of every action, so they go with it; the map holds
// plain pointers.
CCommandActions::CCommandActions(QWidget* owner) : QObject(owner), owner_(owner) {}

QAction* CCommandActions::Find(unsigned commandId) const {
  auto it = actions_.find(commandId);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* CCommandActions::Action(unsigned commandId) {
  if (QAction* existing = Find(commandId)) return existing;
  auto* action = new QAction(owner_);
  action->setData(static_cast<int>(commandId));
  action->setIcon(CommandIcon(commandId));
  action->setCheckable(IsCheckableCommand(commandId));
  action->setEnabled(IsCommandEnabled(commandId));
  for (const AcceleratorDef& accel : MainAccelerators()) {
    if (accel.commandId == commandId) {
      action->setShortcut(QKeySequence(QString::fromLatin1(accel.keys)));
      // The accelerator works wherever the focus is in the main window.
      action->setShortcutContext(Qt::WindowShortcut);
      // Qt fires a shortcut only for an action that some widget carries, so this makes the
      // accelerator work without a menu or toolbar holding the command.
      owner_->addAction(action);
    }
  }
  ApplyPrompt(commandId, action);
  connect(action, &QAction::triggered, this, [this, commandId] {
    // A local on the stack, so it can still be tested after this object is gone; QPointer then
    // reads null.
    const QPointer<CCommandActions> alive(this);
    OnCommand(commandId);
    // The main window, and these actions with it, can go while a command
    // waits for the PBX (the program is ending): nothing is left to update.
    if (!alive) return;
    if (afterCommand) afterCommand(commandId);
    UpdateAll();
  });
  connect(action, &QAction::hovered, this, [this, commandId] {
    if (hovered) hovered(commandId);
  });
  actions_.emplace(commandId, action);
  return action;
}

void CCommandActions::UpdateAll() {
  for (auto& [id, action] : actions_) {
    action->setEnabled(IsCommandEnabled(id));
    if (!action->isCheckable()) continue;
    bool checked = IsCommandChecked(id);
    // The hook gets the application's answer by reference and can replace it before the mark is
    // set.
    if (frameChecked) frameChecked(id, checked);
    // setChecked does not emit triggered, so setting a mark runs no command.
    action->setChecked(checked);
  }
}

void CCommandActions::RetranslatePrompts() {
  for (auto& [id, action] : actions_) ApplyPrompt(id, action);
}

void CCommandActions::ApplyPrompt(unsigned commandId, QAction* action) {
  // Prompt id 0 clears both tips.
  unsigned promptId = CommandPromptId(commandId);
  QString prompt = promptId ? QString::fromStdString(platform::LoadText(promptId)) : QString();
  action->setStatusTip(prompt);
  action->setToolTip(prompt.left(static_cast<int>(kToolTipMaxChars)));
}
