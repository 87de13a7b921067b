/*
 * Holds the single application object, built at the first theApp() call, and forwards its language
 * to the text layer.
 */
#include "shell/NexaloApp.h"

#include "platform/Texts.h"

unsigned CNexaloApp::UiLanguage() const { return static_cast<unsigned>(platform::UiLanguage()); }

void CNexaloApp::SetUiLanguage(unsigned language) { platform::SetUiLanguage(static_cast<int>(language)); }

// Frame becomes null too; the language, kept elsewhere, stays.
void CNexaloApp::ResetState() { *this = CNexaloApp(); }

CNexaloApp& theApp() {
  static CNexaloApp app;
  return app;
}
