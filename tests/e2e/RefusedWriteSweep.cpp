#include "RefusedWriteSweep.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "ItemFormats.h"

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "shell/Tree.h"
#include "store/ReplyWait.h"
#include "store/PbxFrames.h"
#include "store/StoredEdits.h"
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

namespace {
std::vector<std::pair<std::string, EditorTable>>& Tables() {
  static std::vector<std::pair<std::string, EditorTable>> tables;
  return tables;
}
}  // namespace

bool RegisterEditorTable(const char* suite, EditorTable table) {
  Tables().emplace_back(suite, table);
  return true;
}

const std::vector<std::pair<std::string, EditorTable>>& EditorTables() { return Tables(); }

const EditorCase* FindEditorCase(const std::string& suiteAndName) {
  for (const auto& [suite, table] : Tables())
    for (const EditorCase& c : table())
      if (suite + "/" + c.name == suiteAndName) return &c;
  return nullptr;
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

std::uint32_t KeyOf(std::uint16_t token, std::uint16_t id) { return std::uint32_t{token} << 16 | id; }

bool IsChange(const testsupport::FakeRequest& r) {
  return r.code == testsupport::fakecode::kWriteItem || r.code == testsupport::fakecode::kDeleteItem;
}

// Counts the dialogs shown and, once, runs an action when the n-th one shows
// (the action may pump events: the dialog stands open meanwhile).
class DialogShows : public QObject {
 public:
  explicit DialogShows(int actAt = 0, std::function<void()> action = {}) : actAt_(actAt), action_(std::move(action)) {
    qApp->installEventFilter(this);
  }
  ~DialogShows() override { qApp->removeEventFilter(this); }
  int Count() const { return count_; }
  std::function<void(int)> onShow;  // with the count so far

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && dynamic_cast<platform::Dialog*>(watched)) {
      ++count_;
      if (onShow) onShow(count_);
      if (count_ == actAt_ && action_) std::exchange(action_, {})();
    }
    return false;
  }

 private:
  int count_ = 0;
  int actAt_;
  std::function<void()> action_;
};

// One run of the merge sweep: before the answer to the change at `wait`
// (-1: while the editor stands open), the item of `target` is announced.
struct MergeRun {
  int wait;
  std::size_t target;
  Announcement announcement;
};

}  // namespace

void RefusedWriteSweep::MergeSweep(const EditorCase& editor) {
  if (editor.knownFault) GTEST_SKIP() << editor.knownFault;
  if (editor.mergeFault) GTEST_SKIP() << editor.mergeFault;
  if (editor.mergeWhole) {
    std::printf("[ merged   ] %s: written whole: %s\n", editor.name, editor.mergeWhole);
    return;
  }
  // First run: the editor's writes and deletes, what the PBX held before and
  // after, and the last dialog shown before the first change went out.
  fake_.SetTextItem(0x2401, 0x2001, "691");  // a second group
  if (editor.seed) editor.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  std::map<std::uint32_t, Bytes> before;
  for (const testsupport::FakeItem& item : fake_.Items()) before[KeyOf(item.token, item.id)] = item.value;
  fake_.ClearRequests();
  RefuseNthChangeAndStop(fake_, Prompts(), 0);
  int openDialog = 0;
  {
    DialogShows shows;
    shows.onShow = [this, &openDialog](int count) {
      if (fake_.RequestsWithCode(testsupport::fakecode::kWriteItem).empty() &&
          fake_.RequestsWithCode(testsupport::fakecode::kDeleteItem).empty())
        openDialog = count;
    };
    editor.run();
    platform::Dialog::ClearModalHooks();
    Pump([] { return false; }, 50ms);
  }
  std::vector<testsupport::FakeRequest> changes;
  for (const testsupport::FakeRequest& r : fake_.Requests())
    if (IsChange(r)) changes.push_back(r);
  ASSERT_FALSE(changes.empty()) << "the editor wrote nothing";

  // For each wait (and the editor standing open), the first item written
  // after it, for the last time, of which the user left a part as it was.
  std::vector<MergeRun> runs;
  const int firstWait = openDialog > 0 ? -1 : 0;
  for (int wait = firstWait; wait + 1 < static_cast<int>(changes.size()); ++wait) {
    for (std::size_t j = static_cast<std::size_t>(wait + 1); j < changes.size(); ++j) {
      const testsupport::FakeRequest& w = changes[j];
      if (w.code != testsupport::fakecode::kWriteItem) continue;
      const bool last = std::none_of(changes.begin() + static_cast<std::ptrdiff_t>(j) + 1, changes.end(),
                                     [&](const testsupport::FakeRequest& r) { return r.arg1 == w.arg1 && r.arg2 == w.arg2; });
      const std::optional<Bytes> written = fake_.Item(w.arg2, w.arg1);
      if (!last || !written) continue;
      // An item of a record the editor creates is the creation sweep's.
      const bool recordHeld = std::any_of(before.begin(), before.end(), [&](const auto& item) {
        return (item.first & 0xFFFF) == w.arg1 && (item.first >> 24) == (w.arg2 >> 8);
      });
      if (!recordHeld) continue;
      const auto held = before.find(KeyOf(w.arg2, w.arg1));
      std::optional<Announcement> a = AnnounceUntouchedPart(
          w.arg2, held == before.end() ? std::nullopt : std::optional<Bytes>(held->second), *written);
      if (!a) continue;
      runs.push_back({wait, j, *a});
      break;
    }
  }
  std::string written;
  for (const testsupport::FakeRequest& c : changes)
    if (written.size() < 60) {
      char key[20];
      std::snprintf(key, sizeof key, " %s%04x/%04x", c.code == testsupport::fakecode::kWriteItem ? "" : "-", c.arg2,
                    c.arg1);
      written += key;
    }
  if (runs.empty()) {
    std::printf("[ merged   ] %s: no item to announce (%zu waits; written:%s)\n", editor.name, changes.size(),
                written.c_str());
    return;
  }

  for (const MergeRun& run : runs) {
    const testsupport::FakeRequest target = changes[run.target];
    SCOPED_TRACE(testing::Message() << "item " << std::hex << target.arg2 << "/" << target.arg1 << " ("
                                    << run.announcement.part << ") announced "
                                    << (run.wait < 0 ? std::string("while the editor stands open")
                                                     : "at wait " + std::to_string(run.wait + 1)));
    Restart();
    fake_.SetTextItem(0x2401, 0x2001, "691");
    if (editor.seed) editor.seed(fake_);
    theApp().KeepConfigOnDisconnect = 1;
    ConnectAndRead();
    fake_.ClearRequests();
    RefuseNthChangeAndStop(fake_, Prompts(), 0);
    const Bytes value = run.announcement.announced;
    auto left = std::make_shared<std::atomic<int>>(1);
    std::unique_ptr<DialogShows> shows;
    if (run.wait < 0) {
      shows = std::make_unique<DialogShows>(openDialog, [this, left, value, target] {
        --*left;
        const std::optional<std::string> was = store::StoredValue(target.arg2, target.arg1);
        fake_.SetItem(target.arg2, target.arg1, value);
        fake_.SendRaw(store::BuildReplyFrame(target.arg1, target.arg2, value.data(), static_cast<std::uint16_t>(value.size())));
        EXPECT_TRUE(Pump([&] { return store::StoredValue(target.arg2, target.arg1) != was; }))
            << "the program did not store what the PBX announced";
      });
    } else {
      const testsupport::FakeRequest wait = changes[static_cast<std::size_t>(run.wait)];
      // The same item may be written earlier too: its occurrence at the wait.
      const int nth = static_cast<int>(std::count_if(changes.begin(), changes.begin() + run.wait + 1, [&](const testsupport::FakeRequest& r) {
        return r.code == wait.code && r.arg1 == wait.arg1 && r.arg2 == wait.arg2;
      }));
      auto seen = std::make_shared<std::atomic<int>>(0);
      fake_.SetChatter([left, seen, nth, value, wait, target](const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
        if (r.code != wait.code || r.arg1 != wait.arg1 || r.arg2 != wait.arg2 || ++*seen != nth) return {};
        --*left;
        return {testsupport::FakeItem{target.arg2, target.arg1, value}};
      });
    }
    editor.run();
    platform::Dialog::ClearModalHooks();
    Pump([] { return false; }, 50ms);
    fake_.SetChatter({});
    shows.reset();
    EXPECT_EQ(*left, 0) << "the announcement's moment did not come";
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(ShowItem(fake_.Item(target.arg2, target.arg1)), ShowItem(run.announcement.expected))
        << "the part another user changed, or the user's own change, is lost";
    ExpectImageAgreesWithDataMemory(editor);
  }
  RecordProperty("merged", static_cast<int>(runs.size()));
  std::printf("[ merged   ] %s: %zu of %zu waits%s (written:%s)\n", editor.name,
              runs.size() - (runs.front().wait < 0 ? 1 : 0), changes.size(), runs.front().wait < 0 ? " and open" : "",
              written.c_str());
}

}  // namespace linktest
