#pragma once
// A fresh application for each test: temporary settings, scripted prompts,
// English texts, no posted messages left over, and the program's state reset
// and wired again (ResetProgramState) so every test starts from a just
// started program.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "support/ScriptedPrompter.h"

namespace testsupport {

// The program's ResetProgramState, with the tests' table of host names.
void ResetProgramState();

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fails the test when the records it left are not what the stored items
  // make of them (once per test: a fixture that frees the configuration in
  // its tear-down calls it first).
  void ExpectRecordsFollowStoredItems();
  // For a test that leaves the records apart from the stored items on
  // purpose (what it checks cannot be reached through items): says why, and
  // the tear-down does not compare them.
  void RecordsLeftApart(const char* /*why*/) { recordsChecked_ = true; }

  QTemporaryDir tempDir_;
  std::unique_ptr<ScriptedPrompter> prompts_;
  ScriptedPrompter& Prompts() { return *prompts_; }
  QString TempPath(const QString& name) const { return tempDir_.filePath(name); }

 private:
  bool recordsChecked_ = false;
};

}  // namespace testsupport
