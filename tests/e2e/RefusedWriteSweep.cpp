#include "RefusedWriteSweep.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "store/ReplyWait.h"
#include "support/ImageOracle.h"

namespace linktest {

using platform::IDYES;

void Select(int kind, const std::vector<unsigned>& keys) {
  theApp().SelectedTableKind = kind;
  for (auto& leaf : TheTree()->Root(kind).leaves)
    leaf->selected = std::find(keys.begin(), keys.end(), leaf->key) != keys.end() ? 1 : 0;
  TheTree()->Module(kind)->UpdateMenus();
}

void ChooseStarting(QComboBox* box, const char* text) {
  for (int row = 0; row < box->count(); ++row)
    if (box->itemText(row).toStdString().rfind(text, 0) == 0) {
      box->setCurrentIndex(row);
      emit box->activated(row);
      return;
    }
  ADD_FAILURE() << "no row " << text;
}

void Choose(platform::Dialog& d, int combo, const char* text) {
  auto* box = d.ControlAs<QComboBox>(combo);
  const int row = box->findText(text, Qt::MatchStartsWith);
  ASSERT_GE(row, 0) << text;
  box->setCurrentIndex(row);
  emit box->activated(row);
}

std::string FirstDifferences(const std::string& image, const std::string& stored) {
  std::istringstream a(image), b(stored);
  std::string la, lb, out;
  int line = 0, reported = 0;
  while (reported < 6) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) break;
    ++line;
    if (moreA && moreB && la == lb) continue;
    out += "line " + std::to_string(line) + "\n  image:  " + (moreA ? la : "<end>") + "\n  stored: " +
           (moreB ? lb : "<end>") + "\n";
    ++reported;
  }
  return out;
}

void RefusedWriteSweep::TearDown() {
  platform::Dialog::ClearModalHooks();
  LinkFixture::TearDown();
}

void RefuseNthChangeAndStop(testsupport::FakePbx& fake, testsupport::ScriptedPrompter& prompts, int refused) {
  fake.SetSilencePassesAtOnce(true);
  store::TheReplyTimeouts().writeMs = 500;
  store::TheReplyTimeouts().deleteMs = 500;
  prompts.AnswerEvery(IDYES, "Record saving failed!");
  prompts.AnswerEvery(IDYES, "Record erase failed");
  prompts.AllowAny();
  fake.RefuseNthChange(refused);
}

void RefusedWriteSweep::Restart() {
  TearDown();
  fake_.ClearItems();
  fake_.ClearRequests();
  fake_.RefuseNthChange(0);
  SetUp();
}

int RefusedWriteSweep::RunRefusing(const EditorCase& editor, int refused) {
  fake_.SetTextItem(0x2401, 0x2001, "691");  // a second group
  if (editor.seed) editor.seed(fake_);
  // The image outlives the link, as the user sees it after stopping.
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  fake_.ClearRequests();
  RefuseNthChangeAndStop(fake_, Prompts(), refused);
  editor.run();
  platform::Dialog::ClearModalHooks();
  Pump([] { return false; }, 50ms);
  return static_cast<int>(fake_.RequestsWithCode(0xFF02).size() + fake_.RequestsWithCode(0xFF03).size());
}

void RefusedWriteSweep::ExpectImageAgreesWithDataMemory(const EditorCase& editor) {
  const testsupport::ImageAndStored texts = testsupport::ImageAgainstDataMemory(editor.reopen);
  EXPECT_TRUE(texts.image == texts.stored) << FirstDifferences(texts.image, texts.stored);
}

void RefusedWriteSweep::Sweep(const EditorCase& editor) {
  if (editor.knownFault) GTEST_SKIP() << editor.knownFault;
  const int changes = RunRefusing(editor, 0);
  ASSERT_GT(changes, 0) << "the editor wrote nothing";
  EXPECT_TRUE(connection::IsConnected());
  ExpectImageAgreesWithDataMemory(editor);
  for (int n = 1; n <= changes; ++n) {
    SCOPED_TRACE("change " + std::to_string(n) + " of " + std::to_string(changes) + " refused");
    Restart();
    const int sent = RunRefusing(editor, n);
    // The window stopped: nothing was sent after the refused change, nor
    // kept in memory to be sent later.
    EXPECT_FALSE(connection::IsConnected()) << "the user stopped: the link ends";
    EXPECT_EQ(sent, n);
    EXPECT_EQ(theApp().ModifiedOffline, 0);
    ExpectImageAgreesWithDataMemory(editor);
  }
  RecordProperty("refused", changes);
  std::printf("[ refused  ] %s: %d\n", editor.name, changes);
}

}  // namespace linktest
