// The erase dialog: erasing selected extensions with their references, the
// reset note, an erase that stops half-way, and the kinds it cannot erase.
#include <gtest/gtest.h>

#include <QListWidget>
#include <map>
#include <string>
#include <vector>

#include "EraseDlgFixture.h"
#include "image/ConfigImage.h"
#include "extensions/KeyReferences.h"
#include "platform/ui/Dialog.h"
#include "kit/EraseDlg.h"
#include "kit/EraseTable.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "support/FakeLink.h"

namespace {

using platform::Dialog;
using platform::IDOK;
using platform::IDYES;
using Posted = erasetest::TreeMessages::Posted;
namespace sample = testsupport::sample;

// Adds nothing to TreeFixture. It names the suite and is the base that RegisteredKindTest extends
// with its own routes.
class EraseDlgTest : public erasetest::TreeFixture {};

// A link that refuses the acknowledge of the first delete of one record.
class FailingLink : public testsupport::FakeLink {
 public:
  // Set this before the dialog runs. It stays set after the refusal; the flag below is what lets
  // the next try through.
  std::uint16_t failId = 0;
  bool failed = false;
  // The base class answers first, so its own handling of the frame still happens, and only then is
  // the result replaced. A frame must already be in sent, because back() on an empty container is
  // undefined.
  AckResult WaitAck() override {
    AckResult result = FakeLink::WaitAck();
    const auto& frame = sent.back();
    // The record id sits in bytes 7 and 8, high byte first: 0x03 and 0x02 give 0x0302. The shift
    // yields an int, hence the cast back to 16 bits before the comparison.
    const auto id = static_cast<std::uint16_t>(frame[7] << 8 | frame[8]);
    if (!failed && id == failId) {
      failed = true;
      return AckResult::NotAcknowledged;
    }
    return result;
  }
};

TEST_F(EraseDlgTest, ErasesSelectedExtensionsWithTheirReferences) {
  // One phone of the list is erased and the other survives, so the check near the end can tell
  // removing one entry from emptying the list.
  theApp().PhoneResetList = {sample::kManager, sample::kOperator};
  SelectExtensions({sample::kSales, sample::kManager});
  std::vector<std::string> rows;
  std::string title, question, yes, no;
  // The hook plays the user while RunEraseDialog is running. Texts and rows are read before the
  // button is pressed, because the erase changes the rows, and the returned result is what ends
  // the call.
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    rows = d.ListedRows();
    title = d.windowTitle().toStdString();
    question = d.GetItemText(CDelete::kQuestionText);
    yes = d.GetItemText(IDOK);
    no = d.GetItemText(platform::IDCANCEL);
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_EXTENSIONS));

  EXPECT_EQ(rows, (std::vector<std::string>{"201-Caff\u00e8 bar", "202-Manager"}));
  EXPECT_EQ(title, "Extensions erase");
  EXPECT_EQ(question, "Are you sure you want to erase the following extension? (Number-Name)");
  EXPECT_EQ(yes, "Yes");
  EXPECT_EQ(no, "No");

  CExtensionRecords& table = TheConfigImage().extensions;
  EXPECT_EQ(table.FindByKey(sample::kSales), nullptr);
  EXPECT_EQ(table.FindByKey(sample::kManager), nullptr);
  // An ASSERT rather than an EXPECT, since the same lookup is dereferenced for op below.
  ASSERT_NE(table.FindByKey(sample::kOperator), nullptr);
  EXPECT_NE(table.FindByKey(sample::kWarehouse), nullptr);
  EXPECT_EQ(OwnItems(sample::kSales), 0);
  EXPECT_EQ(OwnItems(sample::kManager), 0);
  EXPECT_GT(OwnItems(sample::kOperator), 0);
  // The operator's keys to the erased extensions are gone; its directory key stays.
  const CExtension& op = *table.FindByKey(sample::kOperator);
  // -1 is the value of a cleared key in the image. The image and the stored items are checked
  // separately, because an erase has to change both.
  EXPECT_EQ(op.keys[0], -1);
  EXPECT_EQ(op.keys[1], -1);
  // The item behind a key has token 0x0800 plus the key's index, so keys[0] belongs to 0x0800 and
  // keys[1] to 0x0801.
  EXPECT_FALSE(Has(0x0800, sample::kOperator));
  EXPECT_FALSE(Has(0x0801, sample::kOperator));
  EXPECT_TRUE(Has(0x0802, sample::kOperator));
  // Sales was the operator of working mode 1; the operator stays supervisor.
  EXPECT_FALSE(Has(0x2AF1, 0x0600));
  EXPECT_TRUE(Has(0x2AF0, 0x0600));
  EXPECT_TRUE(Has(0x2AE0, 0x0600));

  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{sample::kOperator});
  // No link exists in this test, so the erase counts as an off line change and no reset is noted.
  EXPECT_EQ(theApp().ModifiedOffline, 1);
  EXPECT_EQ(theApp().ResetPending, 0);
  // Two records were erased, yet the tree gets a single rebuild message: it is posted once per
  // press, not once per record.
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REBUILD_TREE, 0, 0}}));
}

TEST_F(EraseDlgTest, NoClosesWithoutErasing) {
  SelectExtensions({sample::kSales});
  Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  EXPECT_FALSE(RunEraseDialog(TK_EXTENSIONS));
  EXPECT_NE(TheConfigImage().extensions.FindByKey(sample::kSales), nullptr);
  // A cancelled dialog leaves the tree alone too; a rebuild is posted only after something was
  // erased.
  EXPECT_TRUE(Drained().empty());
}

TEST_F(EraseDlgTest, ResetNoteForAnIpPhoneOfAnOldPbxWhileConnected) {
  // The first row meets all three conditions for the note. Each later row changes exactly one of
  // them, so a failing row points at the condition that is no longer respected.
  struct Case {
    unsigned generation;
    bool connected;
    std::uint16_t key;
    int resetPending;
  } cases[] = {
      {4, true, sample::kManager, 1},    // IP phone, generation 4, connected
      {5, true, sample::kManager, 0},    // generation 5 loads settings without a restart
      {4, false, sample::kManager, 0},   // off line nothing is noted
      {4, true, sample::kWarehouse, 0},  // no IP phone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.generation << " connected " << c.connected << " key "
                                    << c.key);
    // c refers into the array, so its address tells the first pass, for which gtest has already
    // called SetUp. Later passes close the previous program and open a new one, which leaves one
    // SetUp for gtest's final TearDown to match.
    if (&c != &cases[0]) {  // a fresh program for each case
      TearDown();
      SetUp();
    }
    // Lives for one pass: it is made after SetUp and destroyed before the TearDown of the next
    // pass.
    testsupport::FakeLink link;
    link.connected = c.connected;
    theApp().PbxGeneration = c.generation;
    SelectExtensions({c.key});
    Dialog::SetModalHook<CDelete>([](CDelete& d) {
      d.PressButton(IDOK);
      return d.result();
    });
    EXPECT_TRUE(RunEraseDialog(TK_EXTENSIONS));
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(c.key), nullptr);
    EXPECT_EQ(theApp().ResetPending, c.resetPending);
    // While connected every delete went to the PBX.
    EXPECT_EQ(link.sent.empty(), !c.connected);
  }
}

TEST_F(EraseDlgTest, StoppedEraseClearsWhatWasErasedAndRetriesOnlyTheRest) {
  FailingLink link;
  // Extensions are erased from the first listed to the last. Sales is therefore gone before the
  // refusal for Manager stops the loop, which gives the half-way state this test needs.
  link.failId = sample::kManager;
  SelectExtensions({sample::kSales, sample::kManager});
  Prompts().Expect(IDYES, "stop deleting records");  // the setter's question: stop and disconnect
  Prompts().Expect(IDOK, "Record erase failed");     // the dialog tells the erase stopped

  std::vector<std::string> before, afterFailure;
  // Starts at -1 so that the 0 expected later can only have come from the dialog.
  int resultAfterFailure = -1;
  std::vector<Posted> postedAfterFailure;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    before = d.ListedRows();
    d.PressButton(IDOK);
    resultAfterFailure = d.result();
    afterFailure = d.ListedRows();
    // Sales is gone with the operator's key to it; Manager is still there.
    postedAfterFailure = Drained();
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kSales), nullptr);
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kOperator)->keys[0], -1);
    EXPECT_NE(TheConfigImage().extensions.FindByKey(sample::kManager), nullptr);
    // A live key holds the extension's id in its low 16 bits with 0x10000 set above them, so the
    // whole value is compared and not just the id.
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kOperator)->keys[1], sample::kManager | 0x10000);
    d.PressButton(IDOK);  // again, now off line
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_EXTENSIONS));
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(before, (std::vector<std::string>{"201-Caff\u00e8 bar", "202-Manager"}));
  EXPECT_EQ(resultAfterFailure, 0);  // the dialog stayed open
  EXPECT_EQ(afterFailure, std::vector<std::string>{"202-Manager"});
  EXPECT_EQ(postedAfterFailure, (std::vector<Posted>{{platform::WM_REBUILD_TREE, 0, 0}}));
  // The Yes to the setter's question dropped the link, so the second press worked on the
  // configuration alone and raised no further prompt.
  EXPECT_FALSE(link.connected);

  // The second "Yes" erased Manager and nothing else.
  CExtensionRecords& table = TheConfigImage().extensions;
  EXPECT_EQ(table.FindByKey(sample::kManager), nullptr);
  EXPECT_EQ(OwnItems(sample::kManager), 0);
  EXPECT_EQ(table.FindByKey(sample::kOperator)->keys[1], -1);
  // Extensions that were never selected must keep both their record and their items. A retry
  // working from outdated rows would show up here.
  for (std::uint16_t key : {sample::kOperator, sample::kWarehouse, sample::kHdlcService}) {
    SCOPED_TRACE(key);
    EXPECT_NE(table.FindByKey(key), nullptr);
    EXPECT_GT(OwnItems(key), 0);
  }
  // The message of the first press was taken out inside the hook, so this one belongs to the
  // retry.
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REBUILD_TREE, 0, 0}}));
}

TEST_F(EraseDlgTest, KindsWithoutAnEntryShowNothingAndClose) {
  for (int kind : std::vector<int>{TK_SYSTEM_TIMEOUTS, TK_SYSTEM, TK_IP_CLIENT_SERVICES, TK_INTERCALL, 42}) {
    SCOPED_TRACE(kind);
    // The starting values differ from the expected ones, so the checks also fail if the hook never
    // ran.
    std::string title = "unset", question = "unset";
    int rows = -1;
    Dialog::SetModalHook<CDelete>([&](CDelete& d) {
      title = d.windowTitle().toStdString();
      question = d.GetItemText(CDelete::kQuestionText);
      rows = d.RowList()->count();
      d.PressButton(IDOK);
      return d.result();
    });
    // Pressing OK still gives false, because without an entry there is nothing to erase.
    EXPECT_FALSE(RunEraseDialog(kind));
    EXPECT_EQ(title, "");
    EXPECT_EQ(question, "");
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(Drained().empty());
  }
  EXPECT_EQ(TheConfigImage().extensions.Count(), 6u);  // four of the sample, two service extensions
}

// The dialog with another kind's entry: rows erased from the last listed to
// the first, programmable keys to them cleared, one refresh.
class RegisteredKindTest : public EraseDlgTest {
 protected:
  // Adds two keys that point at routes to the sample: key 3 of the operator to 0x0302 and key 1 of
  // Sales to 0x0303. Both routes are among the selected ones.
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    b.ProgrammableKey(sample::kOperator, 3, 1, 0x0302).ProgrammableKey(sample::kSales, 1, 1, 0x0303);
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // Takes the real routes entry and replaces its callbacks with ones working on the members below.
  // The lambdas hold this, so the entry must not outlive the test object.
  EraseKind RoutesEntry() {
    EraseKind kind = EraseKindOf(HostedModule(TK_ROUTES)->Info());  // texts, order and key type of routes
    kind.selectedKeys = [this] { return selected; };
    kind.fill = [this](QListWidget* list) {
      // The mask clears bits 8 and 9, which leaves the route number: 0x0301 becomes 1 and 0x0303
      // becomes 3.
      for (std::uint16_t key : selected) list->addItem(QString::number(key & 0xFCFF));
    };
    // An empty result says that the route no longer exists. The retry skips such a row without
    // calling eraseOne for it.
    kind.label = [this](std::uint16_t key) -> std::optional<std::string> {
      if (!routes.count(key)) return std::nullopt;
      return std::to_string(key & 0xFCFF);
    };
    // The attempt is recorded before the outcome is decided, so refused tries appear in the list
    // too. Clearing failKey makes the refusal happen once, and the same route can be erased on the
    // next press.
    kind.eraseOne = [this](std::uint16_t key, EraseOutcome&) {
      attempts.push_back(key);
      if (key == failKey) {
        failKey = 0;
        return false;
      }
      routes.erase(key);
      return true;
    };
    // Runs once per press, also when the erase stopped half-way, so the rows already gone
    // disappear from the table.
    kind.afterwards = [](const EraseOutcome&) {
      platform::PostMessageTo(ViewHooks().tree, platform::WM_REFRESH_TABLE, TK_ROUTES, 1);
    };
    return kind;
  }

  // Route 0x304 is never selected; it is the one that has to survive.
  std::map<std::uint16_t, int> routes{{0x301, 1}, {0x302, 1}, {0x303, 1}, {0x304, 1}};
  std::vector<std::uint16_t> selected{0x301, 0x302, 0x303};
  std::vector<std::uint16_t> attempts;
  // 0 matches no route, so nothing is refused unless a test sets it.
  std::uint16_t failKey = 0;
};

TEST_F(RegisteredKindTest, ErasesFromTheLastSelectedToTheFirst) {
  std::string title;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    title = d.windowTitle().toStdString();
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_ROUTES, RoutesEntry()));
  EXPECT_EQ(title, "Routes erase");
  EXPECT_EQ(attempts, (std::vector<std::uint16_t>{0x303, 0x302, 0x301}));
  EXPECT_EQ(routes.size(), 1u);
  // eraseOne changes only the routes map, so clearing the keys is done outside that callback, for
  // the key type the entry carries.
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kOperator)->keys[3], -1);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kSales)->keys[1], -1);
  EXPECT_FALSE(Has(0x0803, sample::kOperator));
  EXPECT_EQ(Drained(), (std::vector<Posted>{{platform::WM_REFRESH_TABLE, TK_ROUTES, 1}}));
}

TEST_F(RegisteredKindTest, StoppedEraseKeepsTheSurvivorsListedAndNeverTouchesErasedRows) {
  failKey = 0x302;
  Prompts().Expect(IDOK, "Record erase failed");
  std::vector<std::string> afterFailure;
  std::vector<std::uint16_t> attemptsAfterFailure;
  std::vector<Posted> postedAfterFailure;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    // Going backwards, 0x303 is erased, 0x302 is refused and 0x301 is not tried at all.
    d.PressButton(IDOK);
    afterFailure = d.ListedRows();
    attemptsAfterFailure = attempts;
    postedAfterFailure = Drained();
    // Route 0x303 went before the stop: the key to it is cleared already.
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kSales)->keys[1], -1);
    // This key points to 0x302, the route that was refused, so it has to stay until the retry
    // succeeds.
    EXPECT_NE(TheConfigImage().extensions.FindByKey(sample::kOperator)->keys[3], -1);
    routes.erase(0x301);  // another window erased this one meanwhile
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_TRUE(RunEraseDialog(TK_ROUTES, RoutesEntry()));
  EXPECT_EQ(attemptsAfterFailure, (std::vector<std::uint16_t>{0x303, 0x302}));
  EXPECT_EQ(afterFailure, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(postedAfterFailure, (std::vector<Posted>{{platform::WM_REFRESH_TABLE, TK_ROUTES, 1}}));
  // The second "Yes" erased only the row that still existed.
  EXPECT_EQ(attempts, (std::vector<std::uint16_t>{0x303, 0x302, 0x302}));
  // 0x301 is missing because the hook removed it by hand; the attempts above show that the dialog
  // never tried it.
  EXPECT_EQ(routes, (std::map<std::uint16_t, int>{{0x304, 1}}));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(sample::kOperator)->keys[3], -1);
}

}  // namespace
