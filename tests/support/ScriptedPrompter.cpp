/*
 * Stands in for the program's message boxes while the object lives: the constructor installs it
 * and the destructor puts the former prompter back, so nested ones must end in reverse order. A
 * box is recorded first, then answered by the oldest expectation; with none waiting, by a standing
 * rule, or else by its default button.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/Messages.h"

namespace testsupport {

ScriptedPrompter::ScriptedPrompter() : previous_(platform::CurrentPrompter()) {
  platform::SetPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter() {
  EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected box(es) never shown; first: \""
                                 << (expected_.empty() ? "" : expected_.front().textPart) << "\"";
  platform::SetPrompter(previous_);
}

void ScriptedPrompter::Expect(int answer, std::string textPart) {
  expected_.push_back({answer, std::move(textPart), {}});
}

void ScriptedPrompter::Expect(int answer, std::string textPart, std::function<void()> whileOpen) {
  expected_.push_back({answer, std::move(textPart), std::move(whileOpen)});
}

int ScriptedPrompter::Show(const std::string& text, const std::string& caption, unsigned style) {
  shown_.push_back({text, caption, style});
  if (runEvents_) {
    // What a real box's own event loop delivers while the user reads it.
    for (int round = 0; round < 3; ++round) {
      platform::DrainPostedMessages();
      QCoreApplication::processEvents();
    }
  }
  if (expected_.empty()) {
    // The first matching rule wins, in the order they were added; an empty text part matches every
    // box.
    for (const Expected& rule : standing_)
      if (text.find(rule.textPart) != std::string::npos) return rule.answer;
    if (!allowAny_) ADD_FAILURE() << "unexpected message box: \"" << text << "\"";
    return platform::DefaultAnswer(style);
  }
  // Taken off the queue before the callback runs: a box opened from there enters Show again and
  // must meet the next expectation, not this one.
  Expected e = expected_.front();
  expected_.pop_front();
  if (!e.textPart.empty() && text.find(e.textPart) == std::string::npos)
    ADD_FAILURE() << "message box \"" << text << "\" does not contain \"" << e.textPart << "\"";
  if (e.whileOpen) e.whileOpen();
  return e.answer;
}

std::vector<std::string> ScriptedPrompter::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : shown_) out.push_back(b.text);
  return out;
}

}  // namespace testsupport
