#pragma once
// A fresh application for each test: temporary settings, scripted prompts,
// English texts, no posted messages left over. Later subsystems add their
// state resets to Reset() so every test starts from an empty program.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "support/ScriptedPrompter.h"

namespace testsupport {

// Hooks run at the start and end of every AppFixture test; subsystems register
// the reset of their global state here.
void AddStateReset(std::function<void()> reset);
void ResetProgramState();

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QTemporaryDir tempDir_;
  std::unique_ptr<ScriptedPrompter> prompts_;
  ScriptedPrompter& Prompts() { return *prompts_; }
  QString TempPath(const QString& name) const { return tempDir_.filePath(name); }
};

}  // namespace testsupport
