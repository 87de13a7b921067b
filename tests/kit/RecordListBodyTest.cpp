// The record list of list dialogs and list pages: its enable rules, the sort
// rule of a heading click with its arrow, the selection kept by key over a
// refill, and the erase loop with its stop at a failed removal, hosted by a
// dialog and by a page of a sheet.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/PropertySheet.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/AppFixture.h"
#include "support/FakeLink.h"
#include "ui_helpers/ValueFormat.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Keys = std::vector<std::int64_t>;

// Checks the record list with fake owners that keep plain records and count what the list asks of
// them. A CRecordListBody joins a host window to an owner: Prepare comes first, then Refill has
// the owner sort and fill the rows, and the buttons and heading clicks go back to the owner with
// the selected keys. Row data carries the record's key, so selections and actions don't depend on
// the order of rows. The first tests use a dialog that isn't run; the erase tests run the host
// modally, because a failed removal must close it.
constexpr std::uint16_t kListToken = 0x7F02;
// The result of a host that nothing has closed yet.
constexpr int kStillOpen = 0;
const std::vector<platform::ColumnDesc> kColumns = {{569, 50, 1}, {132, 120, 1}};  // N., Name

// Records (key, name) behind the list; each has its item (kListToken, key).
class FakeRecords : public CRecordListOwner {
 public:
  struct Record {
    std::int64_t key;
    std::string name;
  };
  std::vector<Record> records;
  // Empty when there are no records to sort; a heading click then does nothing.
  std::optional<ListSort> sort = ListSort{};
  bool confirm = true;
  // What AfterErase answers; false makes the follow-up fail after the removals have succeeded.
  bool afterEraseSucceeds = true;
  bool selectFirstAfterErase = true;
  Keys added, modified, removed;
  std::vector<Keys> afterErase;
  int questions = 0;
  // Mutable because CanErase is const and still has to count its calls.
  mutable int eraseRules = 0;  // CanErase asked
  int fills = 0;

  // Appends without sorting; putting the record in its place is left to the next refill. The item
  // is stored too, so that DeleteRecord has one to delete.
  void Add(std::int64_t key, const std::string& name) {
    records.push_back({key, name});
    DataMem().Store(kListToken, static_cast<std::uint16_t>(key), "x", 2);
  }

  // The key goes in as the row's data, and that is what the list hands back as the selected key.
  void FillRows(platform::ReportList& list) override {
    ++fills;
    for (const Record& r : records)
      list.AddRow({QString::number(r.key), QString::fromStdString(r.name)}, r.key);
  }
  std::optional<ListSort> CurrentSort() const override { return sort; }
  // Column 1 sorts by name without regard to case, another column by key. A descending sort
  // reverses the test instead of the finished list, so equal records keep their order in both
  // directions.
  void SortRecords(const ListSort& s) override {
    sort = s;
    std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
      const int result = s.column == 1 ? CompareTextNoCase(a.name, b.name) : (a.key < b.key ? -1 : a.key > b.key);
      return s.Ascending() ? result < 0 : result > 0;
    });
  }
  void AddRecord() override { added.push_back(0); }
  void ModifyRecord(std::int64_t key) override { modified.push_back(key); }
  bool CanErase(const Keys& keys) const override {
    ++eraseRules;
    return !keys.empty();
  }
  bool ConfirmErase() override {
    ++questions;
    return confirm;
  }
  // The item goes first. If that fails the record stays and the key isn't noted, so `removed`
  // lists completed removals in their order.
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override {
    if (!DeleteParam(kListToken, static_cast<std::uint16_t>(key))) return false;
    std::erase_if(records, [key](const Record& r) { return r.key == key; });
    removed.push_back(key);
    return true;
  }
  bool AfterErase(const Keys& erased) override {
    afterErase.push_back(erased);
    return afterEraseSucceeds;
  }
  bool SelectFirstRowAfterErase() const override { return selectFirstAfterErase; }
};

// Owners of lists without Add and Erase, or without Add and Modify, and
// whose rows keep their records' order: they answer only what their buttons
// ask.
class ModifyOnlyRecords : public CRecordListOwner {
 public:
  Keys modified;
  // The order 3, 1, 2 is sorted neither way, so any sorting by the list would show.
  void FillRows(platform::ReportList& list) override {
    for (const std::int64_t key : {3, 1, 2}) list.AddRow({QString::number(key), "x"}, key);
  }
  void ModifyRecord(std::int64_t key) override { modified.push_back(key); }
};

class EraseOnlyRecords : public CRecordListOwner {
 public:
  Keys records = {3, 1, 2};
  void FillRows(platform::ReportList& list) override {
    for (const std::int64_t key : records) list.AddRow({QString::number(key), "x"}, key);
  }
  bool ConfirmErase() override { return true; }
  // Has no stored item behind it, so the removal can't fail.
  [[nodiscard]] bool DeleteRecord(std::int64_t key) override {
    std::erase(records, key);
    return true;
  }
};

class RecordListBodyTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges deletes
    FillRecords();
  }
  // Five records, in key order, with their items.
  void FillRecords() {
    // Replaces the whole owner, which also sets its counters and switches back to their defaults.
    // A test that changes a switch must do so after this call.
    owner = FakeRecords{};
    DataMem().Clear();
    // The names are in another order than the keys, so a sort by name can be told from one by
    // number.
    for (const auto& [key, name] : std::vector<std::pair<int, std::string>>{
             {1, "delta"}, {2, "Alpha"}, {3, "charlie"}, {4, "Bravo"}, {5, "echo"}})
      owner.Add(key, name);
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    AppFixture::TearDown();
  }
  static std::vector<std::string> Column(const platform::ReportList& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.RowCount(); ++row) texts.push_back(list.CellText(row, column).toStdString());
    return texts;
  }
  // Emits the header's signal directly, so the click arrives even when the headings aren't
  // clickable or the column doesn't exist.
  static void Click(platform::ReportList& list, int column) { emit list.header()->sectionClicked(column); }

  FakeRecords owner;
};

TEST_F(RecordListBodyTest, EraseAndModifyFollowTheSelectionAndTheButtonsActByKey) {
  platform::Dialog host;
  CRecordListBody body(host, owner, kColumns);
  body.Prepare();
  body.Refill({});
  platform::ReportList& list = *body.List();
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // Erase needs one selected row or more, Modify exactly one; Add doesn't depend on the selection.
  struct Case {
    Keys selected;
    bool erase, modify;
  } cases[] = {{{}, false, false}, {{3}, true, true}, {{2, 4}, true, false}, {{1, 2, 3, 4, 5}, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected.size());
    // The buttons follow the selection at once; no call to the body is needed in between.
    list.SelectRowsWithData(c.selected);
    EXPECT_EQ(host.IsControlEnabled(CRecordListBody::kEraseButton), c.erase);
    EXPECT_EQ(host.IsControlEnabled(CRecordListBody::kModifyButton), c.modify);
    EXPECT_TRUE(host.IsControlEnabled(CRecordListBody::kAddButton));
  }
  list.SelectRowsWithData({4});
  host.PressButton(CRecordListBody::kModifyButton);
  host.PressButton(CRecordListBody::kAddButton);
  list.SelectRowsWithData({});
  emit list.itemDoubleClicked(list.topLevelItem(0), 0);  // nothing selected: nothing opens
  list.SelectRowsWithData({2});
  // Row 1 holds key 2, the selected one, so Modify gets 2 after the 4 from the button.
  emit list.itemDoubleClicked(list.topLevelItem(1), 0);
  EXPECT_EQ(owner.modified, (Keys{4, 2}));
  EXPECT_EQ(owner.added.size(), 1u);
}

TEST_F(RecordListBodyTest, AHeadingClickSortsByTheTableListsRuleWithItsArrowAndKeepsTheSelection) {
  platform::Dialog host;
  CRecordListBody body(host, owner, kColumns);
  body.Prepare();
  owner.sort = ListSort{0, 0};  // never set: counts as ascending
  body.Refill({});
  platform::ReportList& list = *body.List();
  list.SelectRowsWithData({3, 4});
  struct Case {
    int column;
    int direction;  // of the sort after the click, and the clicked heading's arrow
    std::vector<std::string> names;
  };
  // The clicks build on each other: a row starts from the sort the row before left. Clicking the
  // sorted column turns the direction round, and another column starts ascending.
  const Case clicks[] = {
      {0, platform::kSortDescending, {"echo", "Bravo", "charlie", "Alpha", "delta"}},  // never set: ascending before
      {0, platform::kSortAscending, {"delta", "Alpha", "charlie", "Bravo", "echo"}},
      {1, platform::kSortAscending, {"Alpha", "Bravo", "charlie", "delta", "echo"}},   // another column: ascending
      {1, platform::kSortDescending, {"echo", "delta", "charlie", "Bravo", "Alpha"}},
      {1, platform::kSortAscending, {"Alpha", "Bravo", "charlie", "delta", "echo"}},
      {0, platform::kSortAscending, {"delta", "Alpha", "charlie", "Bravo", "echo"}},
      {7, platform::kSortAscending, {"delta", "Alpha", "charlie", "Bravo", "echo"}},   // no such column: nothing
  };
  for (const Case& c : clicks) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " direction " << c.direction);
    Click(list, c.column);
    EXPECT_EQ(Column(list, 1), c.names);
    EXPECT_EQ(owner.sort->direction, c.direction);
    const int sorted = std::min(c.column, 1);
    // Column 7 doesn't exist, so the sort stays on column 0 from the click before; in the other
    // rows it is the clicked column.
    EXPECT_EQ(owner.sort->column, c.column == 7 ? 0 : sorted);
    EXPECT_EQ(platform::ReportList::HeaderArrow(&list, owner.sort->column), c.direction);
    // With two columns, 1 minus the sorted one is the other, which must have lost its arrow.
    EXPECT_EQ(platform::ReportList::HeaderArrow(&list, 1 - owner.sort->column), 0);
    // The selected rows move with the sort, so their keys are put in order before they are
    // compared.
    Keys kept = body.SelectedKeys();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (Keys{3, 4}));
  }
  // Without records to sort (their owner gone) a click changes nothing.
  owner.sort.reset();
  Click(list, 1);
  // Still the order of the sixth click, since the seventh and this one changed nothing.
  EXPECT_EQ(Column(list, 1), clicks[5].names);
}

TEST_F(RecordListBodyTest, ARefillSortsNewRecordsInAndSelectsByKey) {
  platform::Dialog host;
  CRecordListBody body(host, owner, kColumns);
  body.Prepare();
  // Set before the refill, which applies the owner's sort to the records before filling the rows.
  owner.sort = ListSort{1, platform::kSortDescending};
  body.Refill({2});
  platform::ReportList& list = *body.List();
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"echo", "delta", "charlie", "Bravo", "Alpha"}));
  EXPECT_EQ(list.SelectedData(), Keys{2});
  EXPECT_EQ(platform::ReportList::HeaderArrow(&list, 1), platform::kSortDescending);
  owner.Add(9, "Foxtrot");  // appended: the refill sorts it in
  body.Refill({9, 5});
  // Descending without regard to case, Foxtrot comes before echo; compared by character codes, its
  // capital would put it after charlie.
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"9", "5", "1", "3", "4", "2"}));
  EXPECT_EQ(list.SelectedData(), (Keys{9, 5}));
  EXPECT_FALSE(host.IsControlEnabled(CRecordListBody::kModifyButton));
  // Counts rows from 0: the rows are 9, 5, 1, 3, 4, 2, so row 3 holds key 3. It replaces the
  // selection of two, which enables Modify again.
  body.SelectRow(3);
  EXPECT_EQ(body.SelectedKeys(), Keys{3});
  EXPECT_TRUE(host.IsControlEnabled(CRecordListBody::kModifyButton));
}

TEST_F(RecordListBodyTest, AListAsksItsOwnerOnlyForTheButtonsItHas) {
  struct Case {
    RecordListButtons buttons;
    bool add, erase, modify;
  };
  const Case cases[] = {
      {RecordListButtons::AddEraseModify, true, true, true},
      {RecordListButtons::ModifyOnly, false, false, true},
      {RecordListButtons::EraseOnly, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    FillRecords();
    platform::Dialog host;
    CRecordListBody body(host, owner, kColumns, c.buttons);
    body.Prepare();
    body.Refill({3});
    // A button the list doesn't have isn't created at all, rather than hidden or disabled.
    EXPECT_EQ(host.Control(CRecordListBody::kAddButton) != nullptr, c.add);
    EXPECT_EQ(host.Control(CRecordListBody::kEraseButton) != nullptr, c.erase);
    EXPECT_EQ(host.Control(CRecordListBody::kModifyButton) != nullptr, c.modify);
    // What the buttons do, called as they would be, and a double click.
    body.Modify();
    // Row 2 holds key 3, selected by the refill. Where the list has Modify, this second request
    // makes {3, 3}; without it a double click does nothing.
    emit body.List()->itemDoubleClicked(body.List()->topLevelItem(2), 0);
    body.Add();
    // Comes last because it removes record 3, which the calls before need as the selection.
    body.Erase();
    EXPECT_EQ(owner.modified, c.modify ? (Keys{3, 3}) : Keys{});
    EXPECT_EQ(owner.added.size(), c.add ? 1u : 0u);
    EXPECT_EQ(owner.questions, c.erase ? 1 : 0);
    EXPECT_EQ(owner.removed, c.erase ? Keys{3} : Keys{});
  }
}

TEST_F(RecordListBodyTest, OwnersWithoutAddOrEraseAndWithoutASortWriteNoStubs) {
  platform::Dialog host;
  ModifyOnlyRecords speedDials;
  CRecordListBody modifyOnly(host, speedDials, kColumns, RecordListButtons::ModifyOnly);
  modifyOnly.Prepare();
  modifyOnly.Refill({1});
  platform::ReportList& list = *modifyOnly.List();
  // This owner doesn't override CurrentSort, so the headings can't be clicked, and a signal sent
  // by hand doesn't sort either.
  EXPECT_FALSE(list.header()->sectionsClickable());
  Click(list, 0);  // the rows keep their records' order
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"3", "1", "2"}));
  host.PressButton(CRecordListBody::kModifyButton);
  EXPECT_EQ(speedDials.modified, Keys{1});

  // A second dialog, because both lists use the same default control ids.
  platform::Dialog other;
  EraseOnlyRecords messages;
  CRecordListBody eraseOnly(other, messages, kColumns, RecordListButtons::EraseOnly);
  eraseOnly.Prepare();
  eraseOnly.Refill({1, 2});
  // Without a Modify button the double click must not reach the owner, which has no ModifyRecord
  // of its own.
  emit eraseOnly.List()->itemDoubleClicked(eraseOnly.List()->topLevelItem(1), 0);
  other.PressButton(CRecordListBody::kEraseButton);
  EXPECT_EQ(messages.records, Keys{3});
  EXPECT_EQ(Column(*eraseOnly.List(), 0), std::vector<std::string>{"3"});
}

// A host with two lists lays out this one and its buttons itself, under its
// own ids and with its own pictures: the body takes them as its own.
TEST_F(RecordListBodyTest, AListAndButtonsTheHostLaidOutWorkAsTheBodysOwn) {
  platform::Dialog host;
  // None of the default ids is used here, so a body that fell back on them would not find its
  // controls.
  const RecordListIds ids{.list = 1554, .add = 1558, .erase = 1559, .modify = 1557};
  auto* list = new platform::ReportList(host.Body());
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list and buttons must be known to the host under their ids before the body is made, so
  // that it can take them over.
  host.RegisterControl(ids.list, list);
  for (const int id : {ids.add, ids.erase, ids.modify}) host.AddToolButton(id);
  CRecordListBody body(host, owner, kColumns,
                       {{ids.add, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},
                        {ids.erase, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}},
                        {ids.modify, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}},
                       ids);
  body.Prepare();
  body.Refill({4});
  EXPECT_EQ(body.List(), list);
  EXPECT_EQ(host.Control(CRecordListBody::kList), nullptr);  // nothing laid out beside the host's
  EXPECT_EQ(list->columnCount(), 2);
  EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"delta", "Alpha", "charlie", "Bravo", "echo"}));
  EXPECT_TRUE(host.IsControlEnabled(ids.modify));
  EXPECT_TRUE(host.IsControlEnabled(ids.erase));
  host.PressButton(ids.modify);
  host.PressButton(ids.add);
  // Two rows: Modify goes off, and Erase then removes 3 before 2, starting from the last row.
  list->SelectRowsWithData({2, 3});
  EXPECT_FALSE(host.IsControlEnabled(ids.modify));
  host.PressButton(ids.erase);
  EXPECT_EQ(owner.modified, Keys{4});
  EXPECT_EQ(owner.added.size(), 1u);
  EXPECT_EQ(owner.removed, (Keys{3, 2}));
  EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"1", "4", "5"}));
}

// The erase loop, in a dialog and in a page of a sheet: a failed removal
// stops the loop and closes the window that hosts the list without OK.
class RecordListEraseTest : public RecordListBodyTest {
 protected:
  // Runs the list in `hostKind` (1 dialog, 2 page of a sheet, 3 page running
  // alone), selects
  // `selected` and presses Erase; returns the result the host closed with (0
  // while it stays open).
  int RunErase(int hostKind, const Keys& selected) {
    int closed = kStillOpen;
    // Shared by the three kinds of host. It copies rows, selection and button state while the host
    // still exists, since the tests look at them after the window is gone.
    auto erase = [&](platform::Dialog& host, CRecordListBody& body) {
      body.List()->SelectRowsWithData(selected);
      owner.eraseRules = 0;  // counted from the press on
      host.PressButton(CRecordListBody::kEraseButton);
      rowsLeft = {};
      for (int row = 0; row < body.List()->RowCount(); ++row) rowsLeft.push_back(body.List()->RowData(row));
      selectedAfter = body.SelectedKeys();
      eraseEnabledAfter = host.IsControlEnabled(CRecordListBody::kEraseButton);
    };
    if (hostKind == 1) {
      platform::Dialog dialog;
      CRecordListBody body(dialog, owner, kColumns);
      // The hook runs inside DoModal, so the erase happens in a running dialog and a close it
      // causes can be read from the result.
      platform::Dialog::SetModalHook<platform::Dialog>([&](platform::Dialog& d) {
        body.Prepare();
        body.Refill({});
        erase(d, body);
        closed = d.result();
        return d.result();
      });
      dialog.DoModal();
    } else if (hostKind == 3) {
      platform::PropertyPage page;
      CRecordListBody body(page, owner, kColumns);
      platform::Dialog::SetModalHook<platform::PropertyPage>([&](platform::PropertyPage& p) {
        body.Prepare();
        body.Refill({});
        erase(p, body);
        // Without a sheet around it the page is closed itself, so its own result counts.
        closed = p.result();
        return p.result();
      });
      page.DoModal();
    } else {
      platform::PropertySheet sheet("Sheet");
      auto* page = new platform::PropertyPage;
      sheet.AddPage(page);
      CRecordListBody body(*page, owner, kColumns);
      platform::Dialog::SetModalHook<platform::PropertySheet>([&](platform::PropertySheet& s) {
        body.Prepare();
        body.Refill({});
        erase(*page, body);
        // Erase is pressed on the page, but the result is read from the sheet: that is the window
        // a failed removal has to close.
        closed = s.result();
        return s.result();
      });
      sheet.DoModal();
    }
    return closed;
  }
  Keys rowsLeft, selectedAfter;
  bool eraseEnabledAfter = false;
};

TEST_F(RecordListEraseTest, RemovalsGoFromTheLastSelectedRowToTheFirstThenTheFollowUp) {
  for (const int host : {1, 2}) {
    SCOPED_TRACE(host);
    FillRecords();
    const int closed = RunErase(host, {2, 3, 5});
    EXPECT_EQ(closed, kStillOpen);
    // Keys 2, 3 and 5 are in rows 1, 2 and 4, so from the last row up the order is 5, 3, 2.
    EXPECT_EQ(owner.removed, (Keys{5, 3, 2}));
    // The follow-up comes once, after the last removal, with the removed keys in that same order.
    EXPECT_EQ(owner.afterErase, std::vector<Keys>{(Keys{5, 3, 2})});
    EXPECT_EQ(rowsLeft, (Keys{1, 4}));
    // After the erase the first remaining row, with key 1, is selected.
    EXPECT_EQ(selectedAfter, Keys{1});
    EXPECT_EQ(DataMem().Lookup(kListToken, 3), nullptr);
  }
}

TEST_F(RecordListEraseTest, TheOwnerSaysWhetherTheFirstRowIsSelectedAfterAnErase) {
  for (const bool selectFirst : {true, false}) {
    SCOPED_TRACE(selectFirst);
    FillRecords();
    owner.selectFirstAfterErase = selectFirst;
    EXPECT_EQ(RunErase(2, {1, 4}), kStillOpen);
    EXPECT_EQ(rowsLeft, (Keys{2, 3, 5}));
    EXPECT_EQ(selectedAfter, selectFirst ? Keys{2} : Keys{});
    // With no row selected there is nothing to erase, so the button goes off along with the
    // selection.
    EXPECT_EQ(eraseEnabledAfter, selectFirst);
  }
}

// The rows go with one fill, however many records an erase removes: the
// work per removed record is the owner's removal alone.
TEST_F(RecordListEraseTest, AnEraseFillsTheRowsOnceWhateverTheNumberOfRecordsItRemoves) {
  std::vector<int> rulesAsked;
  for (const Keys& selected : {Keys{3}, Keys{1, 2, 3, 4}}) {
    SCOPED_TRACE(selected.size());
    FillRecords();
    RunErase(1, selected);
    ASSERT_EQ(owner.removed.size(), selected.size());
    EXPECT_EQ(owner.fills, 2);  // the opening fill, the fill after the erase
    rulesAsked.push_back(owner.eraseRules);
  }
  // The owner is asked about Erase as often for four records as for one, so the question isn't
  // repeated per removed row.
  EXPECT_EQ(rulesAsked[0], rulesAsked[1]);
}

TEST_F(RecordListEraseTest, TheFirstFailedRemovalStopsTheLoopAndClosesTheHost) {
  struct Case {
    const char* what;
    int host;
    // The link's answers in the order of the removals: with 5, 3 and 2 to remove, the first is for
    // 5 and the second for 3.
    std::deque<AckResult> acks;
    bool afterEraseSucceeds;
    Keys removed, rowsLeft;
    bool followUp;
  };
  // In the first case 5 is acknowledged and 3 refused: 2 isn't tried, and the rows left show 5
  // gone even though the loop was stopped. The last case gives no answers, so the removals succeed
  // and the follow-up itself fails.
  const Case cases[] = {
      {"dialog, second removal", 1, {AckResult::Acknowledged, AckResult::NotAcknowledged}, true, {5}, {1, 2, 3, 4},
       false},
      {"page, first removal", 2, {AckResult::NotAcknowledged}, true, {}, {1, 2, 3, 4, 5}, false},
      {"page alone, second removal", 3, {AckResult::Acknowledged, AckResult::NotAcknowledged}, true, {5},
       {1, 2, 3, 4}, false},
      {"page, the follow-up", 2, {}, false, {5, 3, 2}, {1, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillRecords();
    // Set after FillRecords, which would put it back to true.
    owner.afterEraseSucceeds = c.afterEraseSucceeds;
    testsupport::FakeLink link;
    link.acks = c.acks;
    // A refused delete brings up a prompt, answered with Yes; a failed follow-up brings up none,
    // so expecting one would leave it unanswered.
    if (!c.followUp) Prompts().Expect(IDYES, "be disconnected");
    EXPECT_EQ(RunErase(c.host, {2, 3, 5}), IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(owner.removed, c.removed);
    EXPECT_EQ(rowsLeft, c.rowsLeft);
    // The follow-up is left out when a removal has failed, even if others went through before it.
    EXPECT_EQ(owner.afterErase.size(), c.followUp ? 1u : 0u);
  }
}

TEST_F(RecordListEraseTest, NoQuestionWithoutASelectionAndNoRemovalWithoutYes) {
  EXPECT_EQ(RunErase(1, {}), kStillOpen);
  EXPECT_EQ(owner.questions, 0);
  owner.confirm = false;
  EXPECT_EQ(RunErase(1, {1, 2}), kStillOpen);
  // The count runs over both presses, so the one question belongs to the second, where the answer
  // was no.
  EXPECT_EQ(owner.questions, 1);
  EXPECT_TRUE(owner.removed.empty());
  EXPECT_EQ(rowsLeft, (Keys{1, 2, 3, 4, 5}));
}

}  // namespace
