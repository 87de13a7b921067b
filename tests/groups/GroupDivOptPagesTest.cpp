// The diversions and options pages of the group sheet over one or several
// groups: the items each row writes, the rules between the rows and the
// queuing boxes, loops, the timeout, the voice mail of each group, and the
// options word shared by both pages.
#include <gtest/gtest.h>

#include "GroupDialogFixture.h"
#include "groups/ui/GrpDiv.h"
#include "groups/ui/GrpOpt.h"
#include "platform/ui/Controls.h"
#include "rules/ExtensionDelete.h"
#include "support/FakeLink.h"

namespace groupstest {
namespace {

using Changes = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;
using platform::PropertySheet;
// Row numbers of the diversions page. They index the page's arrays of kind combos, target combos
// and number edits as well as the diversions of a group in the image, so one constant serves both
// the input and the check of a row.
constexpr int kAlways = 0, kOnTime = 1, kOnBusy = 2;

// Each test loads configuration items, drives the real page through RunDiversions or RunPage, and
// then compares the stored items with a snapshot or with single values. Stored values read as
// hexadecimal parts that each end in a bar, so a timeout of 40 shows as "28|". Changed items are
// keyed "token/group", also in hexadecimal.
class GroupDivOptPagesTest : public GroupDialogFixture {
 protected:
  // The base SetUp has to be called by hand, since an override replaces it. Load adds to the items
  // already held, so 692 joins the sample groups instead of replacing them.
  void SetUp() override {
    GroupDialogFixture::SetUp();
    // A third local group, 692, with member 203.
    Load(testsupport::ConfigBuilder().Text(0x2401, 0x2002, "692").Text(0x2404, 0x2002, "8003"));
  }
  // Opens the sheet at the diversions page for the given groups and lets `drive` act on it while
  // it is open. A drive whose OK is refused can correct the input and press OK again.
  int RunDiversions(const std::vector<std::uint16_t>& codes,
                    const std::function<void(PropertySheet&, CGrpDiv&)>& drive) {
    return RunPage<CGrpDiv>(kCmdGroupDiversionsPage, codes, drive);
  }
  // Call this before Target: the kind decides whether the target list offers extensions or groups.
  static void Kind(CGrpDiv& d, int row, const std::string& kind) {
    Choose(d, CGrpDiv::kKindCombos[static_cast<std::size_t>(row)], kind);
  }
  // Matches the start of the label, so "201" is enough to find the row that carries the
  // extension's name as well.
  static void Target(CGrpDiv& d, int row, const std::string& label) {
    ChooseStart(d, CGrpDiv::kTargetCombos[static_cast<std::size_t>(row)], label);
  }
  // Sets the raw text of the edit, numbers separated by commas; splitting and checking are left to
  // the page.
  static void Numbers(CGrpDiv& d, int row, const std::string& text) {
    d.SetItemText(CGrpDiv::kNumberEdits[static_cast<std::size_t>(row)], text);
  }
};

// The options word starts as 0x0B, binary 1011. Choosing a target for Always must clear the two
// low bits and leave the bit 8 alone, hence the "8|" below.
TEST_F(GroupDivOptPagesTest, AlwaysToAnExtensionClearsTheOtherRowsAndQueuing) {
  Load(testsupport::ConfigBuilder()
           .Number(0x2405, kSalesGroup, 0x0B)
           .Text(0x24B6, kSalesGroup, "0123")
           .Number(0x24B2, kSalesGroup, 0x8003));
  // Taken after Load, so that the comparison counts only what the sheet changes.
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunDiversions({kSalesGroup}, [](PropertySheet& sheet, CGrpDiv& d) {
    Kind(d, kAlways, "Ext.");
    Target(d, kAlways, "201");
    EXPECT_EQ(Chosen(d, CGrpDiv::kKindCombos[kOnBusy]), "None");
    EXPECT_FALSE(d.IsControlEnabled(CGrpDiv::kKindCombos[kOnTime]));
    EXPECT_EQ(d.IsButtonChecked(CGrpDiv::kQueueTrunkBox), platform::BST_UNCHECKED);
    EXPECT_TRUE(PressOk(sheet));
  });
  // Exactly four items differ. The other items of the cleared rows were absent from the start, so
  // their deletion leaves no trace in this map.
  EXPECT_EQ(ChangedItems(before), (Changes{{"24b1/2001", "8001|"},
                                           {"24b6/2001", "<none>"},
                                           {"24b2/2001", "<none>"},
                                           {"2405/2001", "8|"}}));
  // Every item of the other rows was deleted, present or not.
  for (std::uint16_t token : {0x24B4, 0x24B3, 0x24B6, 0x24B2, 0x24B5}) EXPECT_EQ(Stored(token, kSalesGroup), "<none>");
}

// An extension or group is kept as a key in 0x24B2, a list of numbers for the same row in 0x24B5.
// Saving one form has to remove the other, or the row would hold two diversions at once.
TEST_F(GroupDivOptPagesTest, ANumberListReplacesTheKeyAndItsLimitIsOneHundred) {
  Load(testsupport::ConfigBuilder().Number(0x24B2, kSalesGroup, 0x8003));
  RunDiversions({kSalesGroup}, [](PropertySheet& sheet, CGrpDiv& d) {
    Kind(d, kOnBusy, "Number");
    Numbers(d, kOnBusy, "0123,0456");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x24B2, kSalesGroup), "<none>");
  // The leading zeros survive, so the numbers are kept as text.
  EXPECT_EQ(Stored(0x24B5, kSalesGroup), "0123|0456|");

  // 101 numbers are refused before anything is written; 100 are taken.
  std::string numbers = "1";
  // Builds "1,2,...,101", one number more than the limit.
  for (int i = 2; i <= 101; ++i) numbers += "," + std::to_string(i);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The expected message and its answer are queued before the run; AllAnswered later proves that
  // the message really came up.
  Prompts().Expect(platform::IDOK, "at most 100 numbers");
  RunDiversions({kSalesGroup}, [&](PropertySheet& sheet, CGrpDiv& d) {
    // No kind is chosen here, because the first run has saved a list and the row opens as "Number"
    // again.
    Numbers(d, kOnBusy, numbers);
    EXPECT_FALSE(PressOk(sheet));
    // Cutting at the last comma drops ",101" and leaves exactly 100 numbers. The refused sheet is
    // still open, so the same page takes the corrected text.
    Numbers(d, kOnBusy, numbers.substr(0, numbers.rfind(',')));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  const auto changes = ChangedItems(before);
  // One changed item means that replacing a list touches neither the key nor the other rows.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(Group(kSalesGroup).diversions[kOnBusy].numbers.size(), 100u);
}

// A list with an empty place is refused before anything is written.
TEST_F(GroupDivOptPagesTest, AListWithAnEmptyNumberIsRefused) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // The empty place is tried in the middle, at the start and at the end, since a splitter can
  // treat each of them differently.
  for (const char* list : {"0612,,0613", ",0612", "0612,"}) {
    SCOPED_TRACE(list);
    Prompts().Expect(platform::IDOK, "A diversion list cannot hold an empty number");
    RunDiversions({kSalesGroup}, [&](PropertySheet& sheet, CGrpDiv& d) {
      Kind(d, kOnBusy, "Number");
      Numbers(d, kOnBusy, list);
      EXPECT_FALSE(PressOk(sheet));
      // A refused OK leaves the sheet open, so the drive has to cancel it before the next list is
      // tried.
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  // One snapshot covers all three lists: a write by any of them would show here.
  EXPECT_EQ(ChangedItems(before), Changes{});
}

// An on-busy extension switched to a list of numbers whose write the PBX
// refuses, the user stopping: the page opened again shows the extension, and
// the PBX still holds it.
TEST_F(GroupDivOptPagesTest, ADiversionSwitchedToNumbersStaysWhenTheListIsRefused) {
  Load(testsupport::ConfigBuilder().Number(0x24B2, kSalesGroup, 0x8003));
  testsupport::RefusingLink link;
  // Token and id pick the one write that is refused, the number list of 691.
  link.token = 0x24B5;
  link.id = kSalesGroup;
  // Yes to the question ends the save, so the steps after the refused list are not carried out.
  Prompts().Expect(platform::IDYES, "stop saving records");
  RunDiversions({kSalesGroup}, [](PropertySheet& sheet, CGrpDiv& d) {
    Kind(d, kOnBusy, "Number");
    Numbers(d, kOnBusy, "0123,0456");
    EXPECT_FALSE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The old key must not be lost to a list that was never stored. Were the key deleted and the
  // list then refused, 691 would be left with no on-busy diversion at all.
  EXPECT_EQ(Stored(0x24B2, kSalesGroup), "8003|");
  RunDiversions({kSalesGroup}, [](PropertySheet&, CGrpDiv& d) {
    EXPECT_EQ(Chosen(d, CGrpDiv::kKindCombos[kOnBusy]), "Ext.");
    EXPECT_EQ(Chosen(d, CGrpDiv::kTargetCombos[kOnBusy]).rfind("203", 0), 0u);
  });
}

// Queuing and an on-busy diversion exclude each other. Ticking the box resets the row to "None"
// and greys it, clearing the box frees it again, and the third press leaves the box ticked for OK.
TEST_F(GroupDivOptPagesTest, AQueuingBoxKeepsOnBusyFree) {
  RunDiversions({kSalesGroup}, [](PropertySheet& sheet, CGrpDiv& d) {
    Kind(d, kOnBusy, "Ext.");
    Target(d, kOnBusy, "202");
    d.PressButton(CGrpDiv::kQueueTrunkBox);
    EXPECT_EQ(Chosen(d, CGrpDiv::kKindCombos[kOnBusy]), "None");
    EXPECT_FALSE(d.IsControlEnabled(CGrpDiv::kKindCombos[kOnBusy]));
    d.PressButton(CGrpDiv::kQueueTrunkBox);
    EXPECT_TRUE(d.IsControlEnabled(CGrpDiv::kKindCombos[kOnBusy]));
    d.PressButton(CGrpDiv::kQueueTrunkBox);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x2405, kSalesGroup), "1|");
  // The 202 chosen before the box was ticked must not reach the configuration.
  EXPECT_EQ(Stored(0x24B2, kSalesGroup), "<none>");
}

// A loop needs both directions to pass through Always or On busy. In the third case 692 always
// diverts to 691 and 691 diverts to 692 when busy, so a call to a busy 691 would go round; with a
// time diversion on either side the sheet accepts the target.
TEST_F(GroupDivOptPagesTest, ALoopThroughAlwaysOrOnBusyIsRefused) {
  struct Case {
    std::uint16_t backToken;  // how 692 diverts to 691
    int row;                  // the row of 691 set to 692
    bool refused;
  } cases[] = {
      {0x24B1, kAlways, true},
      {0x24B2, kAlways, true},
      {0x24B1, kOnBusy, true},
      {0x24B1, kOnTime, false},
      {0x24B3, kAlways, false},  // 692's time diversion is no loop
  };
  for (const Case& c : cases) {
    // The token is printed in decimal, so 0x24B1 shows as 9393 in a failure message.
    SCOPED_TRACE(std::to_string(c.backToken) + "/" + std::to_string(c.row));
    Load(testsupport::ConfigBuilder().Number(c.backToken, 0x2002, kSalesGroup));
    if (c.refused) Prompts().Expect(platform::IDOK, "loop");
    RunDiversions({kSalesGroup}, [&](PropertySheet& sheet, CGrpDiv& d) {
      Kind(d, c.row, "Group");
      // 691 itself is missing from the list, so a group cannot be chosen as its own target.
      EXPECT_EQ(ComboRows(d, CGrpDiv::kTargetCombos[static_cast<std::size_t>(c.row)]),
                (Texts{"690-OPERATOR", "692", "800-Branch"}));
      Target(d, c.row, "692");
      // An accepted case stays stored in 691. The on-time diversion of the fourth case is still
      // there when the fifth begins, and choosing Always then clears that row.
      EXPECT_EQ(PressOk(sheet), !c.refused);
      if (c.refused) sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    // Load keeps earlier items, so without this reset the last case would still find 0x24B1 of 692
    // set and be refused for the wrong reason.
    Load(testsupport::ConfigBuilder().Number(c.backToken, 0x2002, 0));  // 692 diverts nowhere again
  }
}

// The combo still shows 204 after its record is gone. OK has to look the target up again and
// refuse, since a key of zero would be stored as "diverts nowhere".
TEST_F(GroupDivOptPagesTest, ATargetWhoseRecordIsGoneIsRefusedNotWrittenAsZero) {
  testsupport::ConfigItemMap before;
  Prompts().Expect(platform::IDOK, "Diversion unselected!");
  RunDiversions({kSalesGroup}, [&before](PropertySheet& sheet, CGrpDiv& d) {
    Kind(d, kAlways, "Ext.");
    Target(d, kAlways, "204");
    // The extension is erased while the page is open.
    ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, kExt204));
    // Taken after the deletion, so that the items removed with the extension do not count as
    // changes made by the sheet.
    before = testsupport::DataMemItems();
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(GroupDivOptPagesTest, ARowLeftAloneKeepsEachGroupsOwnTarget) {
  Load(testsupport::ConfigBuilder().Number(0x24B2, kSalesGroup, 0x8001).Number(0x24B2, 0x2002, 0x8002));
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunDiversions({kSalesGroup, 0x2002}, [](PropertySheet& sheet, CGrpDiv& d) {
    EXPECT_EQ(Chosen(d, CGrpDiv::kKindCombos[kOnBusy]), "Ext.");
    // Both groups divert to an extension, so the kind is common, but 8001 and 8002 differ and no
    // target is selected. The page must take this as "left alone", not as a missing target.
    EXPECT_EQ(Chosen(d, CGrpDiv::kTargetCombos[kOnBusy]), "<none>");
    d.SetItemText(CGrpDiv::kTimeoutEdit, "40");
    EXPECT_TRUE(PressOk(sheet));
  });
  // 40 is 0x28. Neither 0x24B2 item appears, so each group keeps its own target.
  EXPECT_EQ(ChangedItems(before), (Changes{{"24bb/2001", "28|"}, {"24bb/2002", "28|"}}));
}

// The bounds are tried from both sides: 2147483647 is the largest signed 32-bit value and is
// stored as 7fffffff, one more is refused. Zero is accepted although 20 is too small, and an empty
// edit deletes the item.
TEST_F(GroupDivOptPagesTest, TheTimeoutIsReadWholeWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    const char* message;  // null: accepted
    const char* stored;
  } cases[] = {
      {"20", "Invalid timeout", nullptr},
      {"3000000000", "Invalid number!", nullptr},
      {"2147483648", "Invalid number!", nullptr},
      {"0", nullptr, "0|"},
      {"30", nullptr, "1e|"},
      {"2147483647", nullptr, "7fffffff|"},
      {"", nullptr, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case starts from 100, so a refused text must leave "64|", which is 100 in hexadecimal.
    Load(testsupport::ConfigBuilder().Number(0x24BB, kSalesGroup, 100));
    if (c.message) Prompts().Expect(platform::IDOK, c.message);
    RunDiversions({kSalesGroup}, [&](PropertySheet& sheet, CGrpDiv& d) {
      d.SetItemText(CGrpDiv::kTimeoutEdit, c.text);
      EXPECT_EQ(PressOk(sheet), c.message == nullptr);
      if (c.message) sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x24BB, kSalesGroup), c.stored ? c.stored : "64|");
  }
}

// One choice for several groups stores a different value in each: the voice mail of that group's
// own first member, 900 for 691 and 901 for 692. The kind is therefore offered only when it can be
// resolved for the whole selection.
TEST_F(GroupDivOptPagesTest, EachGroupDivertsToItsOwnVoiceMail) {
  Load(testsupport::ConfigBuilder()
           .Text(0x0116, sample::kSales, "900")       // first member of 691
           .Text(0x0116, sample::kWarehouse, "901"));  // first member of 692
  RunDiversions({kSalesGroup, 0x2002}, [](PropertySheet& sheet, CGrpDiv& d) {
    EXPECT_EQ(ComboRows(d, CGrpDiv::kKindCombos[kOnTime]), (Texts{"None", "Ext.", "Group", "Number", "Voice mail"}));
    Kind(d, kAlways, "Voice mail");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x24B1, kSalesGroup), "900|");
  EXPECT_EQ(Stored(0x24B1, 0x2002), "901|");

  // With the operator group, whose first member has no voice mail, the kind
  // is not offered.
  RunDiversions({kOperatorGroup, kSalesGroup, 0x2002}, [](PropertySheet& sheet, CGrpDiv& d) {
    EXPECT_EQ(ComboRows(d, CGrpDiv::kKindCombos[kOnTime]), (Texts{"None", "Ext.", "Group", "Number"}));
    sheet.PressButton(platform::IDCANCEL);
  });
}

// 300 is refused and leaves the page open. An empty edit means no maximum: the item is deleted and
// the image marks the value as not set, instead of storing a zero.
TEST_F(GroupDivOptPagesTest, TheMaximumOfIncomingCalls) {
  Load(testsupport::ConfigBuilder().Number(0x2408, kSalesGroup, 5));
  Prompts().Expect(platform::IDOK, "Invalid number!");
  RunPage<CGrpOpt>(kCmdGroupOptionsPage, {kSalesGroup}, [](PropertySheet& sheet, CGrpOpt& d) {
    EXPECT_EQ(d.GetItemText(CGrpOpt::kMaxCallsEdit), "5");
    d.SetItemText(CGrpOpt::kMaxCallsEdit, "300");
    EXPECT_FALSE(PressOk(sheet));
    d.SetItemText(CGrpOpt::kMaxCallsEdit, "");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2408, kSalesGroup), "<none>");
  EXPECT_FALSE(Group(kSalesGroup).maxCalls.set);
}

// The groups hold 5 and 6, so the edit shows the mark "$" for differing values. Only the untouched
// mark means "keep"; text around it must not be read as a 5 for both groups.
TEST_F(GroupDivOptPagesTest, AMaximumTypedBesideTheMarkIsRefused) {
  Load(testsupport::ConfigBuilder().Number(0x2408, kSalesGroup, 5).Number(0x2408, 0x2002, 6));
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(platform::IDOK, "Invalid number!");
  RunPage<CGrpOpt>(kCmdGroupOptionsPage, {kSalesGroup, 0x2002}, [](PropertySheet& sheet, CGrpOpt& d) {
    EXPECT_EQ(d.GetItemText(CGrpOpt::kMaxCallsEdit), "$");
    d.SetItemText(CGrpOpt::kMaxCallsEdit, "$5");  // typed after the mark
    EXPECT_FALSE(PressOk(sheet));
    d.SetItemText(CGrpOpt::kMaxCallsEdit, "$");  // the mark alone: each keeps its own
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Compares the complete maps, so a stray write to some other item or group would fail here too.
  EXPECT_EQ(testsupport::DataMemItems(), before);
}

TEST_F(GroupDivOptPagesTest, BothPagesChangeOnlyTheirOwnBitsOfTheOptionsWord) {
  // Apply on the diversions, then the options page, opened before, and OK.
  RunPage<CGrpOpt>(kCmdGroupOptionsPage, {kSalesGroup}, [](PropertySheet& sheet, CGrpOpt&) {
    // The options page already exists at this point and has seen the options word without the
    // queuing bit.
    CGrpDiv& div = Show<CGrpDiv>(sheet);
    div.PressButton(CGrpDiv::kQueueTrunkBox);
    // Apply saves and keeps the sheet open, so the stored word can be checked between the two
    // edits.
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_EQ(Stored(0x2405, kSalesGroup), "1|");
    // Back on the page opened before the Apply. If it saved the word it first read plus its own
    // bit, the result would be 4 and the queuing bit would be lost; merging into the current word
    // gives 1 + 4 = 5.
    CGrpOpt& opt = Show<CGrpOpt>(sheet);
    opt.PressButton(CGrpOpt::kTrunkDiversionBox);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x2405, kSalesGroup), "5|");
  EXPECT_EQ(Group(kSalesGroup).options, 5u);
}

}  // namespace
}  // namespace groupstest
