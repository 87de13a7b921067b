#include "support/AppFixture.h"

#include <utility>

#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "shell/ProgramState.h"
#include "shell/Tree.h"
#include "support/NameTable.h"
#include "support/ProcessReset.h"
#include "support/RecordsOracle.h"

namespace testsupport {

void ResetProgramState() {
  ::ResetProgramState();
  InstallNameTable();
}

void AppFixture::SetUp() {
  ASSERT_TRUE(tempDir_.isValid());
  platform::SetSettingsFile(TempPath("settings.ini").toStdString());
  platform::SetUiLanguage(platform::kLangEnglish);
  platform::DrainPostedMessages();
  ResetProgramState();
  prompts_ = std::make_unique<ScriptedPrompter>();
}

void AppFixture::ExpectRecordsFollowStoredItems() {
  if (std::exchange(recordsChecked_, true)) return;
  platform::DrainPostedMessages();
  // The tree's lists, which point into the records, are emptied before the
  // image is loaded anew.
  ExpectRecordsFollowDataMemory([] {
    if (CTree* tree = TheTree()) tree->DestroyTables();
  });
}

void AppFixture::TearDown() {
  platform::DrainPostedMessages();
  // The configuration was never freed under a wait or another operation's window.
  EXPECT_EQ(platform::FreeingFaults(), std::vector<std::string>{});
  // No held choice was found on another configuration than its own.
  EXPECT_EQ(platform::HeldChoiceFaults(), std::vector<std::string>{});
  ExpectRecordsFollowStoredItems();
  prompts_.reset();  // checks that every expected box was shown
  // Settings leave the temporary folder before it goes.
  ResetToStart();
}

}  // namespace testsupport
