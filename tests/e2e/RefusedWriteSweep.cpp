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
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/ui/PropertySheet.h"
#include "shell/Tree.h"
#include "store/ReplyWait.h"
#include "store/PbxFrames.h"
#include "store/ConfigTable.h"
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

void SelectKey(platform::ListBox* list, std::uint16_t key) {
  list->clearSelection();
  for (int row = 0; row < list->GetCount(); ++row)
    if (list->GetItemData(row) == key) {
      list->SetSel(row, true);
      emit list->selectNotice();
      return;
    }
  ADD_FAILURE() << "no row of key " << key;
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

namespace {
RefusedWriteSweep* running = nullptr;  // the sweep test that runs
}  // namespace

void AnswerYes(const char* text) { running->Prompts().AnswerEvery(IDYES, text); }

void RefusedWriteSweep::SetUp() {
  LinkFixture::SetUp();
  running = this;
}

void RefusedWriteSweep::TearDown() {
  platform::Dialog::ClearModalHooks();
  LinkFixture::TearDown();
  running = nullptr;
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

using testsupport::FakeRequest;
namespace fakecode = testsupport::fakecode;

std::uint32_t KeyOf(std::uint16_t token, std::uint16_t id) { return std::uint32_t{token} << 16 | id; }

bool IsChange(const FakeRequest& r) { return r.code == fakecode::kWriteItem || r.code == fakecode::kDeleteItem; }

bool SameItem(const FakeRequest& a, const FakeRequest& b) { return a.arg1 == b.arg1 && a.arg2 == b.arg2; }

// Watches the dialogs the editor opens. Each window shown is a moment the
// editor stands open with its values shown: a property sheet first shows
// every page it has not shown yet (each reads its values then), and goes
// back to the page it opened on. At the `actAt`-th window shown (1-based),
// the action runs once (it may pump events: the editor stands open).
class DialogShows : public QObject {
 public:
  explicit DialogShows(int actAt = 0, std::function<void()> action = {}) : actAt_(actAt), action_(std::move(action)) {
    qApp->installEventFilter(this);
  }
  ~DialogShows() override { qApp->removeEventFilter(this); }
  std::function<void()> onShow;  // at each window shown, after its pages

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = dynamic_cast<platform::Dialog*>(watched);
    if (!dialog || !dialog->isWindow()) return false;
    if (auto* sheet = dynamic_cast<platform::PropertySheet*>(dialog)) {
      const int opened = sheet->ActiveIndex();
      for (int i = 0; i < sheet->PageCount(); ++i)
        if (!sheet->Page(i)->IsInitialised()) sheet->SetActivePage(i);
      if (opened >= 0) sheet->SetActivePage(opened);
    }
    ++count_;
    if (onShow) onShow();
    if (count_ == actAt_ && action_) std::exchange(action_, {})();
    return false;
  }

 private:
  int count_ = 0;
  int actAt_;
  std::function<void()> action_;
};

// One item announced in a run, and what the PBX holds of it at the end.
struct Target {
  std::uint16_t token, id;
  Announcement announcement;
};

// One run of the merge sweep: at a moment the editor stands open (the
// `show`-th window shown) or before the answer to the change at `wait`, every
// target is announced at once.
struct MergeRun {
  int show = 0;   // 0: at a wait
  int wait = -1;  // -1: while open
  std::vector<Target> targets;
};

// What the editor did in its first run.
struct FirstRun {
  std::map<std::uint32_t, Bytes> before;  // every item the PBX held before
  std::vector<FakeRequest> changes;       // its writes and deletes, in order
  std::vector<std::size_t> shows;         // the changes made when each window showed
};

// What the PBX held of the item after the first `count` changes.
std::optional<Bytes> HeldAfter(const FirstRun& first, std::size_t count, std::uint16_t token, std::uint16_t id) {
  std::optional<Bytes> value;
  if (const auto b = first.before.find(KeyOf(token, id)); b != first.before.end()) value = b->second;
  for (std::size_t i = 0; i < count && i < first.changes.size(); ++i) {
    const FakeRequest& c = first.changes[i];
    if (c.arg2 != token || c.arg1 != id) continue;
    if (c.code == fakecode::kWriteItem)
      value = c.payload;
    else
      value.reset();
  }
  return value;
}

// The table of the image that loads the item; none: no table does.
const CConfigTable* TableOf(std::uint16_t token, std::uint16_t id) {
  for (const CConfigTable* table : TheConfigImage().Tables())
    for (const TokenRange& range : table->TokenRanges())
      if (token >= range.first && token <= range.last && table->TakesItem(token, id)) return table;
  return nullptr;
}

// Whether the record of the item was stored before the editor ran: an item
// of the same id stored in the same table or of the same class of token (a
// record's items may span classes, or ids). An item of a record the editor
// creates is the creation sweep's.
bool RecordHeld(const FirstRun& first, std::uint16_t token, std::uint16_t id) {
  const CConfigTable* table = TableOf(token, id);
  return std::any_of(first.before.begin(), first.before.end(), [&](const auto& item) {
    if ((item.first & 0xFFFF) != id) return false;
    const auto heldToken = static_cast<std::uint16_t>(item.first >> 16);
    return (heldToken >> 8) == (token >> 8) || (table && TableOf(heldToken, id) == table);
  });
}

// The items the save writes after its first `count` changes, each at its
// last write and of a record stored before, with a part the user left as it
// was after those changes, announced.
std::vector<Target> TargetsAfter(const FirstRun& first, std::size_t count) {
  std::vector<Target> targets;
  const std::vector<FakeRequest>& changes = first.changes;
  for (std::size_t j = count; j < changes.size(); ++j) {
    const FakeRequest& w = changes[j];
    if (w.code != fakecode::kWriteItem) continue;
    const bool last = std::none_of(changes.begin() + static_cast<std::ptrdiff_t>(j) + 1, changes.end(),
                                   [&](const FakeRequest& r) { return SameItem(r, w); });
    if (!last || !RecordHeld(first, w.arg2, w.arg1)) continue;
    std::optional<Announcement> a = AnnounceUntouchedPart(w.arg2, HeldAfter(first, count, w.arg2, w.arg1), w.payload);
    if (a) targets.push_back({w.arg2, w.arg1, *a});
  }
  return targets;
}

// Whether the value is one field (ended by a NUL, or by nothing).
bool OneField(const Bytes& value) {
  const auto nuls = std::count(value.begin(), value.end(), 0);
  return nuls == 0 || (nuls == 1 && value.back() == 0);
}

// The first item of a record stored before that the editor writes with
// several fields and that ItemFormats does not know; empty when none.
std::string UnknownItem(const FirstRun& first) {
  for (const FakeRequest& c : first.changes) {
    if (c.code != fakecode::kWriteItem || !RecordHeld(first, c.arg2, c.arg1)) continue;
    if (FormatOf(c.arg2) || OneField(c.payload)) continue;
    char key[16];
    std::snprintf(key, sizeof key, "%04x/%04x ", c.arg2, c.arg1);
    return key + ShowItem(c.payload);
  }
  return {};
}

// Why nothing of what the editor wrote can be announced, each of its changes
// borne out by one of the reasons (the items of several parts are known to
// ItemFormats: UnknownItem); empty when none holds.
std::string WhyNothingToAnnounce(const FirstRun& first) {
  bool deletes = false, created = false, single = false, whole = false, fresh = false;
  for (const FakeRequest& c : first.changes) {
    if (c.code != fakecode::kWriteItem)
      deletes = true;
    else if (!RecordHeld(first, c.arg2, c.arg1))
      created = true;
    else if (!FormatOf(c.arg2))
      single = true;  // one value the user sets whole
    else if (const std::optional<Bytes> held = HeldAfter(first, 0, c.arg2, c.arg1); !held)
      fresh = true;  // nothing to merge onto: written whole from what the editor shows
    else if (!AnnounceUntouchedPart(c.arg2, held, c.payload))
      whole = true;  // no part the user left as it was
    else
      return {};  // a part to announce, but no moment the editor stands open
  }
  std::string why;
  const auto add = [&why](bool holds, const char* text) {
    if (holds) why += (why.empty() ? "" : ", ") + std::string(text);
  };
  add(single, "single-value items");
  add(whole, "items whose every part the user changes");
  add(fresh, "items of several parts not stored before");
  add(created, "items of records it creates");
  add(deletes, "deletes");
  return "writes only " + why;
}

// The first changes, for the trace.
std::string Written(const std::vector<FakeRequest>& changes) {
  std::string written;
  for (const FakeRequest& c : changes)
    if (written.size() < 60) {
      char key[20];
      std::snprintf(key, sizeof key, " %s%04x/%04x", c.code == fakecode::kWriteItem ? "" : "-", c.arg2, c.arg1);
      written += key;
    }
  return written;
}

}  // namespace

void RefusedWriteSweep::MergeSweep(const EditorCase& editor) {
  if (editor.knownFault) GTEST_SKIP() << editor.knownFault;
  if (editor.mergeFault) GTEST_SKIP() << editor.mergeFault;
  if (editor.mergeWhole) {
    std::printf("[ merged   ] %s: written whole: %s\n", editor.name, editor.mergeWhole);
    return;
  }
  // First run: the editor's writes and deletes, what the PBX held before,
  // and how many changes were made as each window showed.
  fake_.SetTextItem(0x2401, 0x2001, "691");  // a second group
  if (editor.seed) editor.seed(fake_);
  theApp().KeepConfigOnDisconnect = 1;
  ConnectAndRead();
  FirstRun first;
  for (const testsupport::FakeItem& item : fake_.Items()) first.before[KeyOf(item.token, item.id)] = item.value;
  fake_.ClearRequests();
  RefuseNthChangeAndStop(fake_, Prompts(), 0);
  const auto changesSoFar = [this] {
    std::size_t n = 0;
    for (const FakeRequest& r : fake_.Requests()) n += IsChange(r);
    return n;
  };
  {
    DialogShows shows;
    shows.onShow = [&] { first.shows.push_back(changesSoFar()); };
    editor.run();
    platform::Dialog::ClearModalHooks();
    Pump([] { return false; }, 50ms);
  }
  for (const FakeRequest& r : fake_.Requests())
    if (IsChange(r)) first.changes.push_back(r);
  if (first.changes.empty()) {
    std::string asked;
    for (const std::string& text : Prompts().Texts()) asked += "\n  " + text;
    FAIL() << "the editor wrote nothing; it asked:" << asked;
  }

  const std::string unknown = UnknownItem(first);
  EXPECT_TRUE(unknown.empty()) << "it writes an item of several parts that ItemFormats does not know: " << unknown;

  // The moments: each window shown (the last of those shown between the
  // same two changes: the others stand open at it too), and each wait.
  std::vector<MergeRun> runs;
  for (std::size_t k = 0; k < first.shows.size(); ++k) {
    if (k + 1 < first.shows.size() && first.shows[k + 1] == first.shows[k]) continue;
    std::vector<Target> targets = TargetsAfter(first, first.shows[k]);
    if (!targets.empty()) runs.push_back({static_cast<int>(k) + 1, -1, std::move(targets)});
  }
  const int openRuns = static_cast<int>(runs.size());
  for (std::size_t w = 0; w + 1 < first.changes.size(); ++w) {
    std::vector<Target> targets = TargetsAfter(first, w + 1);
    if (!targets.empty()) runs.push_back({0, static_cast<int>(w), std::move(targets)});
  }
  if (runs.empty()) {
    const std::string why = WhyNothingToAnnounce(first);
    EXPECT_FALSE(why.empty()) << "an item has a part the user left, but no window showed before its write";
    std::printf("[ merged   ] %s: nothing to announce: %s (%zu waits; written:%s)\n", editor.name, why.c_str(),
                first.changes.size(), Written(first.changes).c_str());
    return;
  }

  for (const MergeRun& run : runs) {
    std::ostringstream trace;
    for (const Target& t : run.targets)
      trace << std::hex << t.token << "/" << t.id << " (" << t.announcement.part << ") ";
    trace << "announced " << (run.wait < 0 ? "as window " + std::to_string(run.show) + " shows"
                                           : "at wait " + std::to_string(run.wait + 1));
    SCOPED_TRACE(trace.str());
    Restart();
    fake_.SetTextItem(0x2401, 0x2001, "691");
    if (editor.seed) editor.seed(fake_);
    theApp().KeepConfigOnDisconnect = 1;
    ConnectAndRead();
    fake_.ClearRequests();
    RefuseNthChangeAndStop(fake_, Prompts(), 0);
    std::vector<testsupport::FakeItem> announced;
    for (const Target& t : run.targets) announced.push_back({t.token, t.id, t.announcement.announced});
    auto left = std::make_shared<std::atomic<int>>(1);
    // Every run shows the pages of its sheets as the first run did.
    std::unique_ptr<DialogShows> shows;
    if (run.wait >= 0) shows = std::make_unique<DialogShows>();
    if (run.wait < 0) {
      shows = std::make_unique<DialogShows>(run.show, [this, left, announced] {
        --*left;
        std::vector<std::optional<std::string>> was;
        for (const testsupport::FakeItem& item : announced) {
          was.push_back(store::StoredValue(item.token, item.id));
          fake_.SetItem(item.token, item.id, item.value);
          fake_.SendRaw(store::BuildReplyFrame(item.id, item.token, item.value.data(),
                                               static_cast<std::uint16_t>(item.value.size())));
        }
        EXPECT_TRUE(Pump([&] {
          for (std::size_t i = 0; i < announced.size(); ++i)
            if (store::StoredValue(announced[i].token, announced[i].id) == was[i]) return false;
          return true;
        })) << "the program did not store what the PBX announced";
      });
    } else {
      const FakeRequest wait = first.changes[static_cast<std::size_t>(run.wait)];
      // The same item may be written earlier too: its occurrence at the wait.
      const int nth = static_cast<int>(
          std::count_if(first.changes.begin(), first.changes.begin() + run.wait + 1,
                        [&](const FakeRequest& r) { return r.code == wait.code && SameItem(r, wait); }));
      auto seen = std::make_shared<std::atomic<int>>(0);
      fake_.SetChatter([left, seen, nth, announced, wait](const FakeRequest& r) -> std::vector<testsupport::FakeItem> {
        if (r.code != wait.code || !SameItem(r, wait) || ++*seen != nth) return {};
        --*left;
        return announced;
      });
    }
    editor.run();
    platform::Dialog::ClearModalHooks();
    Pump([] { return false; }, 50ms);
    fake_.SetChatter({});
    shows.reset();
    EXPECT_EQ(*left, 0) << "the announcement's moment did not come";
    EXPECT_TRUE(connection::IsConnected());
    for (const Target& t : run.targets)
      EXPECT_EQ(ShowItem(fake_.Item(t.token, t.id)), ShowItem(t.announcement.expected))
          << std::hex << t.token << "/" << t.id << ": the part another user changed, or the user's own change, is lost";
    ExpectImageAgreesWithDataMemory(editor);
  }
  RecordProperty("merged", static_cast<int>(runs.size()));
  std::printf("[ merged   ] %s: %d runs while open, %d of %zu waits (written:%s)\n", editor.name, openRuns,
              static_cast<int>(runs.size()) - openRuns, first.changes.size(), Written(first.changes).c_str());
}

}  // namespace linktest
