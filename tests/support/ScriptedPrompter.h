#pragma once
// A prompter for tests: records every box shown and answers from a queue of
// expected boxes. A box that nobody expected fails the test.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompts.h"

namespace testsupport {

struct ShownBox {
  std::string text;
  std::string caption;
  unsigned style;
};

class ScriptedPrompter : public platform::Prompter {
 public:
  ScriptedPrompter();
  ~ScriptedPrompter() override;

  // Expects one more box whose text contains `textPart` (empty: any text) and
  // answers it with `answer`.
  void Expect(int answer, std::string textPart = {});
  // The same, and `whileOpen` runs while that box is open, before its answer
  // (what the PBX sends meanwhile, for instance).
  void Expect(int answer, std::string textPart, std::function<void()> whileOpen);
  // Answers every later box whose text contains `textPart` with `answer`
  // when no expected box is waiting (the user's standing choice).
  void AnswerEvery(int answer, std::string textPart) { standing_.push_back({answer, std::move(textPart), {}}); }
  // Answers every box with its default button, without failing.
  void AllowAny(bool allow = true) { allowAny_ = allow; }
  // While a box is "open" the event loop runs, as under a real message box:
  // posted messages and Qt events are delivered before the answer. Off by
  // default.
  void RunEventsWhileOpen(bool run = true) { runEvents_ = run; }

  int Show(const std::string& text, const std::string& caption, unsigned style) override;

  const std::vector<ShownBox>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;
  void ClearShown() { shown_.clear(); }
  bool AllAnswered() const { return expected_.empty(); }

 private:
  struct Expected {
    int answer;
    std::string textPart;
    std::function<void()> whileOpen;
  };
  std::deque<Expected> expected_;
  std::vector<Expected> standing_;
  std::vector<ShownBox> shown_;
  bool allowAny_ = false;
  bool runEvents_ = false;
  platform::Prompter* previous_;
};

}  // namespace testsupport
