/*
 * Opens the language and user profile dialogs modally over the main frame. The profile commands
 * report an accepted dialog by posting to the tree's message target; OnNeedProfile passes on the
 * table kind and open flag it received, so the interrupted request can continue.
 */
#include "shell/DialogCommands.h"

#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/LanguageDlg.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"
#include "shell/UserProfDlg.h"
#include "ui_helpers/LangTexts.h"

void OnLanguage() {
  CLanguage dialog(CSplitterFrame::Instance());
  dialog.DoModal();
}

void OnUserProfile() {
  CUserProf dialog(CSplitterFrame::Instance());
  if (dialog.DoModal() == platform::IDOK)
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 1, 0);
}

void OnNeedProfile(platform::WPARAM kind, platform::LPARAM open) {
  CUserProf dialog(CSplitterFrame::Instance());
  if (dialog.DoModal() != platform::IDOK) return;
  const bool userMayOpen = kind == TK_EXTENSIONS || kind == TK_PUBLIC_DIRECTORY;
  // The level is read after the dialog, so the profile just chosen counts. At level 0, opening a
  // TK_VPN item (open 1) ends in the message, while open 0 continues.
  if (theApp().ProfileLevel == 0 && open == 1 && !userMayOpen) {
    MessageBoxOkId(1140);  // The actual user profile doesn't allow to perform the requested operation!
    return;
  }
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_CONTINUE_AFTER_PROFILE, kind, open);
}

void InstallDialogCommands() {
  RegisterCommandHandler(kCmdLanguage, OnLanguage);
  RegisterCommandHandler(kCmdUserProfile, OnUserProfile);
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE, OnNeedProfile);
}
