// Runs the core's tests, many in one process: before the first test and
// after every test (once its fixture is gone) the core's global state goes
// back to that of a program just started, so no test reaches the next.
#include <gtest/gtest.h>

#include "image/ConfigImage.h"
#include "platform/HttpGet.h"
#include "platform/Messages.h"
#include "platform/NameLookup.h"
#include "platform/Programs.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "platform/WaitLoop.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace {

void ResetCoreState() {
  // What the test posted reaches receivers still alive, then goes.
  platform::DrainPostedMessages();
  platform::SetPostedMessageWaker(nullptr);
  platform::SetPrompter(nullptr);
  platform::SetNameLookup(nullptr);
  platform::SetProgramStarter(nullptr);
  platform::SetHttpClient(nullptr);
  platform::SetWaitHost(nullptr);
  platform::SetUiLanguage(platform::kLangEnglish);
  platform::SetExtraTexts({});
  DataMem().Clear();
  TheConfigImage().ResetState();
  ResetConfigState();
}

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { ResetCoreState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetCoreState(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
