// The automatic selections, opened by the System node's leaf: the list and
// its sorts, the entry dialog's refusals, the id and token of a new entry,
// the modify that rewrites its token, and the limit of 16 entries.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "../ddi_lcr/LcrDialogFixture.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "system/ui/AutoSel.h"
#include "system/ui/ModAutoD.h"

namespace {

using lcrtest::kAnna;
using lcrtest::kBruno;
using platform::IDCANCEL;
using platform::IDOK;
using Texts = std::vector<std::string>;

// Entries 0 (Bruno, Sa and holidays, 12:00, "0"), 1 (Anna, Mo-Fr, 07:30,
// "5") and 3 (an extension that is gone, Mo, 25:00, "7").
std::vector<testsupport::ConfigItem> EntryItems() {
  auto items = lcrtest::LcrDialogItems();
  testsupport::ConfigBuilder b;
  // The fields are extension key, day mask, time and number, the first three in hexadecimal. The
  // time holds the hour in its high byte and the minute in its low one: 71e is 07:30, 1900 is
  // 25:00. In the mask 7c is Monday to Friday and 4 Monday alone. The literals are split after
  // \x7f because a hex escape would swallow the digits that follow it. The token is 0x2790 plus
  // the entry's id, and id 2 is left free for the creation test.
  b.Text(0x2790, 0x0500, "8005\x7f" "81\x7f" "c00\x7f" "0")
      .Text(0x2791, 0x0500, "80c9\x7f" "7c\x7f" "71e\x7f" "5")
      .Text(0x2793, 0x0500, "8077\x7f" "4\x7f" "1900\x7f" "7");
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

class AutoSelectionDialogsTest : public lcrtest::LcrDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override { return EntryItems(); }
  // Runs `drive` on the list dialog that the System node's leaf 5 opens; what a test wants to
  // compare afterwards is copied out while the dialog is open.
  int OnList(const std::function<void(CAutoSel&)>& drive) {
    return RunHooked<CAutoSel>(drive, [&] { OpenSystemLeaf(5); });
  }
  // Sets every field of the entry dialog, so nothing remains from an earlier attempt. An `ext` of
  // 0 clears the selection; the notice of a choice is raised by hand after the index is set.
  static void Fill(CModAutoD& d, std::uint16_t ext, std::uint8_t days, std::uint16_t time, const std::string& number) {
    auto* combo = d.ControlAs<platform::ComboBox>(CModAutoD::kExtCombo);
    combo->setCurrentIndex(ext ? combo->FindItemData(ext) : -1);
    emit combo->selectNotice();
    d.ControlAs<platform::DayBoxes>(CModAutoD::kDays)->SetMask(days);
    d.ControlAs<platform::TimePicker>(CModAutoD::kTimePicker)->SetValue(time);
    d.SetItemText(CModAutoD::kNumberEdit, number);
  }
};

TEST_F(AutoSelectionDialogsTest, TheListShowsTheEntriesAndSortsByTime) {
  // The sorts order the rows only: the system record's entries stay as loaded.
  const auto loaded = [] {
    std::vector<int> ids;
    for (const AutoSelectionEntry& e : TheConfigImage().system.Record().autoSelections) ids.push_back(e.index);
    return ids;
  };
  const std::vector<int> before = loaded();
  Texts exts, days, byTime, reversed, reopened;
  OnList([&](CAutoSel& list) {
    exts = Rows(list.List(), 0);
    days = Rows(list.List(), 1);
    // The first click on the time column sorts it ascending, the second turns the order round.
    emit list.List()->header()->sectionClicked(2);
    byTime = Rows(list.List(), 2);
    emit list.List()->header()->sectionClicked(2);
    reversed = Rows(list.List(), 2);
    EXPECT_EQ(loaded(), before);
  });
  OnList([&](CAutoSel& list) { reopened = Rows(list.List(), 2); });
  EXPECT_EQ(reopened, reversed);  // opened again, the list keeps its sort
  // Before any click the rows already stand by extension, not by id: Bruno is entry 0, yet Anna
  // comes first, and the missing extension comes last as "?".
  EXPECT_EQ(exts, (Texts{"201-Anna", "202-Bruno", "?"}));
  EXPECT_EQ(days, (Texts{"Mo,Tu,We,Th,Fr", "Sa,Ho", "Mo"}));
  EXPECT_EQ(byTime, (Texts{"07:30", "12:00", "25:00"}));
  EXPECT_EQ(reversed, (Texts{"25:00", "12:00", "07:30"}));
}

TEST_F(AutoSelectionDialogsTest, ANewEntryIsCheckedAndTakesTheFirstFreeId) {
  testsupport::FakeLink link;
  Texts extensions;
  OnList([&](CAutoSel& list) {
    Nested<CModAutoD>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModAutoD& d) {
      extensions = ComboRows(d, CModAutoD::kExtCombo);
      EXPECT_EQ(Chosen(d, CModAutoD::kExtCombo), "<none>");
      const struct {
        std::uint16_t ext;
        std::uint8_t days;
        const char *number, *message;
      } refusals[] = {
          {0, 0x7C, "123", "Ext. unselected!"},
          {kAnna, 0, "123", "Select at least one day of validity!"},
          {kAnna, 0x7C, "", "At least one digit must be provided!"},
          {kAnna, 0x7C, "12e", "Only the following digits are valid"},
      };
      // Each row has a single fault and is otherwise valid, so the message can only come from that
      // fault. The dialog stays open after a refusal and is filled again.
      for (const auto& r : refusals) {
        Fill(d, r.ext, r.days, 0x071E, r.number);
        Prompts().Expect(IDOK, r.message);
        d.PressButton(IDOK);
      }
      Fill(d, kAnna, 0x7C, 0x071E, "1,2F3");  // a pause and a flash
      Prompts().Expect(IDOK,
                       "New automatic dial entry created:\nExt. = 201-Anna\nFor days = Mo,Tu,We,Th,Fr\nTime = "
                       "07:30\nPhone number = 1,2F3\n");
      d.PressButton(IDOK);
      // A successful creation leaves the dialog open for another entry, so it has to be closed
      // explicitly.
      d.PressButton(IDCANCEL);
    });
    // Ids 0, 1 and 3 are in use, so the new entry gets 2, and the list selects it.
    EXPECT_EQ(list.List()->SelectedData(), std::vector<std::int64_t>{2});
  });
  // One write in all: the four refused attempts sent nothing.
  EXPECT_EQ(Requests(link), Texts{"w2792/0500=80c9|7c|71e|1,2F3|"});
  EXPECT_EQ(extensions, (Texts{"201-Anna", "202-Bruno", "301-Far"}));  // not the service port's
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(AutoSelectionDialogsTest, AModifyRewritesItsTokenAndKeepsAnUnshownTime) {
  testsupport::FakeLink link;
  OnList([&](CAutoSel& list) {
    list.List()->SelectRowsWithData({3});
    Nested<CModAutoD>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModAutoD& d) {
      // Its extension is gone: choosing one is asked for.
      d.SetItemText(CModAutoD::kNumberEdit, "8");
      Prompts().Expect(IDOK, "Ext. unselected!");
      d.PressButton(IDOK);
      auto* combo = d.ControlAs<platform::ComboBox>(CModAutoD::kExtCombo);
      combo->setCurrentIndex(combo->FindItemData(kBruno));
      emit combo->selectNotice();
      d.PressButton(IDOK);
    });
  });
  // The time picker was never touched, so the stored 25:00 must come back as 1900, along with the
  // day mask 4. The token stays that of id 3 although id 2 is free.
  EXPECT_EQ(Requests(link), Texts{"w2793/0500=8005|4|1900|8|"});
}

TEST_F(AutoSelectionDialogsTest, SixteenEntriesDisableAddAndTheOpenDialogRefusesMore) {
  CSystemRecords& system = TheConfigImage().system;
  // Both flags start opposite to what is expected, so the test fails if the hook never runs.
  bool addBefore = false, addAfter = true;
  OnList([&](CAutoSel& list) {
    addBefore = list.IsControlEnabled(CRecordListBody::kAddButton);
    Nested<CModAutoD>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModAutoD& d) {
      // Three entries are loaded, so thirteen creations fill the table to 16. They are all alike,
      // which shows that equal entries are accepted.
      for (int n = 3; n < 16; ++n) {
        Fill(d, kAnna, 0x04, 0x0100, "1");
        Prompts().Expect(IDOK, "created");
        d.PressButton(IDOK);
      }
      // Valid in every field, so that only the limit can refuse it.
      Fill(d, kBruno, 0x04, 0x0100, "999");
      Prompts().Expect(IDOK, "There are already 16 automatic dial entries!");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    // Read once the entry dialog has closed but with the list still open, which must have disabled
    // its button by then.
    addAfter = list.IsControlEnabled(CRecordListBody::kAddButton);
  });
  EXPECT_TRUE(addBefore);
  EXPECT_FALSE(addAfter);
  EXPECT_EQ(system.Record().autoSelections.size(), 16u);
  EXPECT_EQ(Stored(0x2790, 0x0500), "8005|81|c00|0|");  // entry 0 untouched
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
