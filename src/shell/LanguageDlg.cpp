/*
 * Lets the user choose between Italian and English with two radio buttons, which the constructor
 * creates and OnInitDialog labels and presets. OnOK applies a changed choice to the program,
 * stores it and notifies the tree.
 */
#include "shell/LanguageDlg.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/Texts.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

CLanguage::CLanguage(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddRadio(kItalianRadio));
  layout->addWidget(AddRadio(kEnglishRadio));
  AddOkCancel();
}

void CLanguage::OnInitDialog() {
  SetTitleFromId(this, 634);                             // Language
  SetItemText(kItalianRadio, LoadLangString(529));       // Italian
  SetItemText(kEnglishRadio, LoadLangString(530));       // English
  SetItemText(platform::IDOK, LoadLangString(1128));     // OK
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  const bool english = theApp().UiLanguage() == CNexaloApp::EnglishLangId;
  // Any language other than English preselects Italian, so one button is checked from the start.
  CheckButton(english ? kEnglishRadio : kItalianRadio, platform::BST_CHECKED);
}

void CLanguage::OnOK() {
  const bool english = IsButtonChecked(kEnglishRadio) == platform::BST_CHECKED;
  const unsigned chosen = english ? CNexaloApp::EnglishLangId : CNexaloApp::ItalianLangId;
  CNexaloApp& app = theApp();
  // Confirming the current language only closes the dialog, with no settings write and no rebuild.
  if (chosen != app.UiLanguage()) {
    // Set before the message is posted, so its receiver already finds the new language.
    app.SetUiLanguage(chosen);
    app.ProgramKey.WriteDword(kEnglishVersionValue, english ? 1 : 0);
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_LANGUAGE_CHANGED, 0, 0);
  }
  EndDialog(platform::IDOK);
}
