#pragma once
// The program's prompter: a modal QMessageBox owned by the active window.
#include "platform/Prompts.h"

namespace platform {

class MessageBoxPrompter : public Prompter {
 public:
  int Show(const std::string& text, const std::string& caption, unsigned style) override;
};

}  // namespace platform
