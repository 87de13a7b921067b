// The record sheet and its page base over a small table of their own: the
// page table decides which pages the sheet holds and which page it opens on,
// the pages keep their keys and find their records when they save, a page
// asks for a reset only after saving a change, and after a failed setter the
// page stops, nothing more is written and the sheet closes without OK.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/NexaloApp.h"
#include "kit/RecordPage.h"
#include "kit/RecordSheet.h"
#include "platform/ui/Dialog.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/AppFixture.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kSheetToken = 0x0150;
constexpr std::uint16_t kOtherToken = 0x0151;
constexpr unsigned kFirst = 40001, kSecond = 40002, kThird = 40003, kNoRow = 40009;

// The small table: records by key.
struct TestRecord {
  std::uint16_t key = 0;
  std::uint32_t value = 0;
};
std::map<std::uint16_t, TestRecord> records;
TestRecord* FindTestRecord(std::uint16_t key) {
  auto it = records.find(key);
  return it == records.end() ? nullptr : &it->second;
}

// Writes its value to every record it finds, through the page base.
class CValuePage : public CRecordPageOf<TestRecord, FindTestRecord> {
 public:
  CValuePage(std::vector<std::uint16_t> keys, std::uint16_t token, std::string caption)
      : CRecordPageOf(std::move(keys)), token_(token) {
    SetCaption(caption);
  }
  using CRecordPageOf::Record;
  using CRecordPageOf::Records;
  std::uint32_t value = 7;
  int applies = 0;
  bool writesWhenShown = false;

 protected:
  void OnInitDialog() override {
    if (writesWhenShown && !Write(SetNumberParam(token_, Key(), value))) return;
  }
  bool OnApply() override {
    ++applies;
    for (TestRecord* record : Records()) {
      if (!Write(SetNumberParam(token_, record->key, value))) return false;
      record->value = value;
    }
    return true;
  }

 private:
  std::uint16_t token_;
};

platform::PropertyPage* MakeFirst(const PageContext& c) { return new CValuePage(c.keys, kSheetToken, "First"); }
platform::PropertyPage* MakeSecond(const PageContext& c) { return new CValuePage(c.keys, kOtherToken, "Second"); }
platform::PropertyPage* MakeThird(const PageContext& c) { return new CValuePage(c.keys, kOtherToken, "Third"); }
bool OffLine(const PageContext& c) { return !c.connected; }
bool SeveralKeys(const PageContext& c) { return c.keys.size() > 1; }
bool TypeAndBit(const PageContext& c) { return c.systemType == 11 && c.profileLevel > 1 && (c.optionsA & 0x8) != 0; }

constexpr RecordPageRow kRows[] = {
    {kFirst, MakeFirst, nullptr, false},
    {kSecond, MakeSecond, OffLine, true},
    {kThird, MakeThird, SeveralKeys, false},
};

class RecordSheetTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    DataMem().Clear();
    theApp().PbxGeneration = 6;
    records = {{1, {1, 0}}, {2, {2, 0}}, {3, {3, 0}}};
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    records.clear();
    AppFixture::TearDown();
  }
  static PageContext Context(std::vector<std::uint16_t> keys, bool connected = false) {
    PageContext context;
    context.keys = std::move(keys);
    context.connected = connected;
    return context;
  }
  // Runs the sheet with `drive` in place of the user; the outcome, and
  // whether the sheet was shown at all.
  RecordSheetOutcome Run(const PageContext& context, unsigned command,
                         const std::function<int(CRecordSheet&)>& drive) {
    platform::Dialog::SetModalHook<CRecordSheet>(drive);
    return RunRecordSheet("Records", kRows, context, command);
  }
  static CValuePage& PageAt(CRecordSheet& sheet, int index) { return *static_cast<CValuePage*>(sheet.Page(index)); }
  static std::string Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* r = DataMem().Lookup(token, id);
    if (!r) return "<none>";
    std::string value(r->ValueView());
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return value;
  }
  // A system number as a read gives it.
  static void LoadSystemNumber(std::uint16_t token, std::uint32_t value) {
    testsupport::LoadItems(testsupport::ConfigBuilder().Number(token, ID_SYSTEM, value).Items());
  }
};

TEST_F(RecordSheetTest, ThePageTableDecidesThePagesAndTheFirstOne) {
  struct Case {
    const char* what;
    PageContext context;
    unsigned command;
    std::vector<std::string> pages;
    int active;
    unsigned activeCommand;
  };
  const Case cases[] = {
      {"off line, several keys", Context({1, 2}), kSecond, {"First", "Second", "Third"}, 1, kSecond},
      {"on line: no second page", Context({1, 2}, true), kThird, {"First", "Third"}, 1, kThird},
      {"one key: no third page", Context({1}), kThird, {"First", "Second"}, 0, kFirst},
      {"a command without a row", Context({1, 2}), kNoRow, {"First", "Second", "Third"}, 0, kFirst},
      {"no key at all", Context({}), kFirst, {"First", "Second"}, 0, kFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> pages;
    int active = -1;
    const RecordSheetOutcome outcome = Run(c.context, c.command, [&](CRecordSheet& sheet) {
      for (int i = 0; i < sheet.PageCount(); ++i) pages.push_back(sheet.Page(i)->Caption());
      active = sheet.ActiveIndex();
      EXPECT_EQ(sheet.RowOf(active)->command, c.activeCommand);
      return IDCANCEL;
    });
    EXPECT_TRUE(outcome.shown);
    EXPECT_EQ(outcome.result, IDCANCEL);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(active, c.active);
  }
  // The menu's question is the same rule.
  EXPECT_TRUE(IsPageOffered(kRows, kSecond, Context({1})));
  EXPECT_FALSE(IsPageOffered(kRows, kSecond, Context({1}, true)));
  EXPECT_FALSE(IsPageOffered(kRows, kNoRow, Context({1})));

  // A table whose rows are all refused shows nothing.
  const RecordPageRow onlyOffLine[] = {kRows[1]};
  platform::Dialog::ClearModalHooks();
  EXPECT_FALSE(RunRecordSheet("Records", onlyOffLine, Context({1}, true), kSecond).shown);
}

TEST_F(RecordSheetTest, TheContextIsTheProgramsStateWhenTheSheetOpens) {
  const RecordPageRow rows[] = {{kFirst, MakeFirst, TypeAndBit, false}};
  LoadSystemNumber(TOKEN_SYSTEM_TYPE, 11);
  LoadSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x8);
  theApp().ProfileLevel = 2;
  EXPECT_TRUE(IsPageOffered(rows, kFirst, CurrentPageContext()));
  const PageContext context = CurrentPageContext({3, 1});
  EXPECT_EQ(context.keys, (std::vector<std::uint16_t>{3, 1}));
  EXPECT_FALSE(context.connected);
  for (auto change : {+[] { theApp().ProfileLevel = 1; }, +[] { LoadSystemNumber(TOKEN_SYSTEM_TYPE, 9); },
                      +[] { LoadSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0); }}) {
    change();
    EXPECT_FALSE(IsPageOffered(rows, kFirst, CurrentPageContext()));
    theApp().ProfileLevel = 2;
    LoadSystemNumber(TOKEN_SYSTEM_TYPE, 11);
    LoadSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x8);
  }
}

TEST_F(RecordSheetTest, APageKeepsItsKeysAndPassesOverARecordErasedMeanwhile) {
  const RecordSheetOutcome outcome = Run(Context({3, 1, 2}), kFirst, [&](CRecordSheet& sheet) {
    CValuePage& page = PageAt(sheet, 0);
    EXPECT_EQ(page.Keys(), (std::vector<std::uint16_t>{3, 1, 2}));
    EXPECT_EQ(page.Record()->key, 3);
    records.erase(1);
    page.value = 0x2a;
    sheet.PressButton(IDOK);
    return sheet.result();
  });
  EXPECT_EQ(outcome.result, IDOK);
  EXPECT_EQ(Stored(kSheetToken, 3), "2a");
  EXPECT_EQ(Stored(kSheetToken, 1), "<none>");
  EXPECT_EQ(Stored(kSheetToken, 2), "2a");
  EXPECT_EQ(records[2].value, 0x2au);
  // The page's first record gone: it has none.
  Run(Context({1}), kFirst, [&](CRecordSheet& sheet) {
    EXPECT_EQ(PageAt(sheet, 0).Record(), nullptr);
    EXPECT_TRUE(PageAt(sheet, 0).Records().empty());
    return IDCANCEL;
  });
}

TEST_F(RecordSheetTest, AResetIsAskedOnlyForASavedChangeOfARowThatAsksIt) {
  struct Case {
    const char* what;
    unsigned command;  // the active page, which the user changes
    bool apply;        // Apply, then Cancel; else OK
    int resetPending;
  };
  const Case cases[] = {
      {"the second page changed, OK", kSecond, false, 1},
      {"the second page changed, Apply then Cancel", kSecond, true, 1},
      {"the first page changed, OK", kFirst, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    theApp().ResetPending = 0;
    Run(Context({1}), c.command, [&](CRecordSheet& sheet) {
      sheet.ActivePage()->SetModified();
      sheet.PressButton(c.apply ? platform::ID_APPLY_NOW : IDOK);
      if (c.apply) sheet.PressButton(IDCANCEL);
      return sheet.result();
    });
    EXPECT_EQ(theApp().ResetPending, c.resetPending);
  }
  // Shown and applied without a change: nothing to reset.
  theApp().ResetPending = 0;
  Run(Context({1}), kSecond, [&](CRecordSheet& sheet) {
    sheet.PressButton(IDOK);
    EXPECT_EQ(PageAt(sheet, 0).applies, 0);  // the first page was never shown
    EXPECT_EQ(PageAt(sheet, 1).applies, 1);
    return sheet.result();
  });
  EXPECT_EQ(theApp().ResetPending, 0);
}

TEST_F(RecordSheetTest, AfterAFailedSetterThePageStopsAndTheSheetClosesWithoutOk) {
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
  int appliesAfterStop = -1;
  const RecordSheetOutcome outcome = Run(Context({1, 2, 3}), kFirst, [&](CRecordSheet& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(1));  // both pages shown, both to be applied
    EXPECT_TRUE(sheet.SetActivePage(0));
    sheet.ActivePage()->SetModified();
    PageAt(sheet, 1).SetModified();
    sheet.PressButton(IDOK);
    EXPECT_TRUE(sheet.IsStopped());
    EXPECT_EQ(sheet.result(), IDCANCEL);
    EXPECT_EQ(sheet.ActiveIndex(), 0);
    // Nothing the user still does writes anything.
    sheet.PressButton(platform::ID_APPLY_NOW);
    sheet.PressButton(IDOK);
    EXPECT_FALSE(sheet.SetActivePage(1));
    appliesAfterStop = PageAt(sheet, 0).applies + PageAt(sheet, 1).applies;
    return sheet.result();
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(outcome.result, IDCANCEL);
  EXPECT_EQ(appliesAfterStop, 1);  // the first page, once; the second never
  EXPECT_EQ(link.sent.size(), 2u);  // the refused write, nothing after it
  EXPECT_EQ(records[1].value, 7u);
  EXPECT_EQ(records[2].value, 0u);  // its write was refused: the record keeps its value
  EXPECT_EQ(Stored(kSheetToken, 3), "<none>");
  EXPECT_EQ(Stored(kOtherToken, 1), "<none>");
  EXPECT_EQ(theApp().ResetPending, 0);  // the second page, which asks for a reset, saved nothing
}

TEST_F(RecordSheetTest, AFailedSetterStopsAPageAloneAndASheetStillFillingItself) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  // Alone as a modal dialog: it ends with Cancel, and OK does nothing more.
  Prompts().Expect(IDYES, "Record saving failed!");
  CValuePage alone({1, 2}, kSheetToken, "Alone");
  platform::Dialog::SetModalHook<CValuePage>([](CValuePage& page) {
    page.PressButton(IDOK);
    EXPECT_TRUE(page.IsStopped());
    page.PressButton(IDOK);
    EXPECT_EQ(page.applies, 1);
    return page.result();
  });
  EXPECT_EQ(alone.DoModal(), IDCANCEL);
  EXPECT_EQ(link.sent.size(), 1u);

  // A page whose write fails while it fills itself: the sheet is never shown.
  link.connected = true;
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");
  const RecordPageRow rows[] = {{kFirst, [](const PageContext& c) -> platform::PropertyPage* {
                                   auto* page = new CValuePage(c.keys, kSheetToken, "First");
                                   page->writesWhenShown = true;
                                   return page;
                                 },
                                 nullptr, false}};
  bool shown = false;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet&) {
    shown = true;
    return IDOK;
  });
  const RecordSheetOutcome outcome = RunRecordSheet("Records", rows, Context({1}), kFirst);
  EXPECT_FALSE(shown);
  EXPECT_EQ(outcome.result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
