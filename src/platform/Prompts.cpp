/*
 * Sends message boxes to the installed prompter, or answers them at once with the default button
 * when there is none.
 */
#include "platform/Prompts.h"

#include "platform/IdleWork.h"

namespace platform {
namespace {
Prompter* g_prompter = nullptr;
}

Prompter* CurrentPrompter() { return g_prompter; }
void SetPrompter(Prompter* prompter) { g_prompter = prompter; }

int DefaultAnswer(unsigned style) {
  bool second = (style & MB_DEFBUTTON2) != 0;
  // The mask drops the icon and default-button bits: 0x124 leaves 0x04, a yes/no box, and its
  // 0x100 bit picks IDNO.
  switch (style & kButtonMask) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return second ? IDNO : IDYES;
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
  }
}

int ShowPrompt(const std::string& text, const std::string& caption, unsigned style) {
  if (!g_prompter) return DefaultAnswer(style);
  // A question box: until it is answered, what the user chooses elsewhere waits.
  BusyScope busy(BusyKind::Modal);
  return g_prompter->Show(text, caption, style);
}

}  // namespace platform
