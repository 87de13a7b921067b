#pragma once
// Every message box of the program goes through one prompter, so tests can
// answer them from a script. Styles and answers keep the familiar values.
#include <string>

namespace platform {

// Button sets.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_RETRYCANCEL = 0x05;
// Icons.
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
// Default button: the second one (No in a yes/no box).
constexpr unsigned MB_DEFBUTTON2 = 0x100;

constexpr unsigned kButtonMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows `text` (UTF-8) with `caption` and `style`; returns the button chosen.
  virtual int Show(const std::string& text, const std::string& caption, unsigned style) = 0;
};

// The prompter in use; the program installs a message-box prompter at start,
// tests a scripted one. Without one, every box answers its default button.
// Test seam: CurrentPrompter lets a scripted prompter put back the one it replaced.
Prompter* CurrentPrompter();
void SetPrompter(Prompter* prompter);

// Shows a box through the current prompter.
int ShowPrompt(const std::string& text, const std::string& caption, unsigned style);

// The answer a box gives when the user just presses Enter.
int DefaultAnswer(unsigned style);

}  // namespace platform
