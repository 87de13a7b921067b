#include "RefusedWriteSweep.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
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

namespace {

std::vector<std::string> SplitFields(const Bytes& value) {
  std::vector<std::string> fields;
  std::string field;
  for (std::uint8_t byte : value) {
    if (byte == 0) {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(static_cast<char>(byte));
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

Bytes JoinFields(const std::vector<std::string>& fields) {
  Bytes value;
  for (const std::string& field : fields) {
    value.insert(value.end(), field.begin(), field.end());
    value.push_back(0);
  }
  return value;
}

bool IsHexField(const std::string& field) {
  return !field.empty() && field.size() <= 8 && std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// Another value of a number field: its last digit moved by one.
std::string OtherHex(std::string field) {
  char& last = field.back();
  last = last == 'f' ? 'e' : last == '9' ? 'a' : static_cast<char>(last + 1);
  return field;
}

}  // namespace

void RefusedWriteSweep::MergeSweep(const EditorCase& editor) {
  if (editor.knownFault) GTEST_SKIP() << editor.knownFault;
  if (editor.mergeFault) GTEST_SKIP() << editor.mergeFault;
  // First run: the editor's writes and deletes, and what the PBX held before.
  fake_.SetTextItem(0x2401, 0x2001, "691");  // a second group
  if (editor.seed) editor.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  std::map<std::uint32_t, Bytes> before;
  for (const testsupport::FakeItem& item : fake_.Items()) before[std::uint32_t{item.token} << 16 | item.id] = item.value;
  fake_.ClearRequests();
  RefuseNthChangeAndStop(fake_, Prompts(), 0);
  editor.run();
  platform::Dialog::ClearModalHooks();
  Pump([] { return false; }, 50ms);
  std::vector<testsupport::FakeRequest> changes;
  for (const testsupport::FakeRequest& r : fake_.Requests())
    if (r.code == testsupport::fakecode::kWriteItem || r.code == testsupport::fakecode::kDeleteItem) changes.push_back(r);
  ASSERT_FALSE(changes.empty()) << "the editor wrote nothing";
  // The last write of an item held before, of several fields, written once,
  // with a number field the user left as it was.
  std::optional<std::size_t> chosen;
  std::size_t field = 0;
  for (std::size_t j = changes.size(); j-- > 1 && !chosen;) {
    const testsupport::FakeRequest& w = changes[j];
    if (w.code != testsupport::fakecode::kWriteItem) continue;
    const auto held = before.find(std::uint32_t{w.arg2} << 16 | w.arg1);
    if (held == before.end()) continue;
    const std::size_t times = std::count_if(changes.begin(), changes.end(), [&](const testsupport::FakeRequest& r) {
      return r.arg1 == w.arg1 && r.arg2 == w.arg2;
    });
    const std::vector<std::string> was = SplitFields(held->second), now = SplitFields(fake_.Item(w.arg2, w.arg1).value_or(Bytes{}));
    if (times != 1 || was.size() < 2 || was.size() != now.size()) continue;
    for (std::size_t f = 0; f < was.size() && !chosen; ++f)
      if (was[f] == now[f] && IsHexField(was[f])) {
        chosen = j;
        field = f;
      }
  }
  if (!chosen) {
    std::printf("[ merged   ] %s: no item to announce\n", editor.name);
    return;
  }
  const testsupport::FakeRequest target = changes[*chosen];
  const testsupport::FakeRequest wait = changes[*chosen - 1];
  std::vector<std::string> announced = SplitFields(before[std::uint32_t{target.arg2} << 16 | target.arg1]);
  std::vector<std::string> expected = SplitFields(*fake_.Item(target.arg2, target.arg1));
  announced[field] = expected[field] = OtherHex(announced[field]);
  SCOPED_TRACE(testing::Message() << "item " << std::hex << target.arg2 << "/" << target.arg1 << " field " << field
                                  << " announced at the wait of " << wait.arg2 << "/" << wait.arg1);

  // Second run: announced while the earlier write waits.
  Restart();
  fake_.SetTextItem(0x2401, 0x2001, "691");
  if (editor.seed) editor.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  fake_.ClearRequests();
  RefuseNthChangeAndStop(fake_, Prompts(), 0);
  auto left = std::make_shared<int>(1);
  const Bytes value = JoinFields(announced);
  fake_.SetChatter([left, value, wait, target](const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
    if (r.code != wait.code || r.arg1 != wait.arg1 || r.arg2 != wait.arg2 || *left == 0) return {};
    --*left;
    return {testsupport::FakeItem{target.arg2, target.arg1, value}};
  });
  editor.run();
  platform::Dialog::ClearModalHooks();
  Pump([] { return false; }, 50ms);
  fake_.SetChatter({});
  EXPECT_EQ(*left, 0) << "the earlier write did not come";
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(fake_.Item(target.arg2, target.arg1), JoinFields(expected)) << "the announced field is lost";
  ExpectImageAgreesWithDataMemory(editor);
  std::printf("[ merged   ] %s: 1 of %zu waits\n", editor.name, changes.size());
}

}  // namespace linktest
