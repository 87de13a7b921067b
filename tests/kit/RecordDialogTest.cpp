// The record dialog base: creation mode stays open and proposes the next
// record, modification mode writes once and closes, Cancel writes nothing,
// and a failed setter stops the dialog without touching anything more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/AppFixture.h"
#include "support/FakeLink.h"
#include "ui_helpers/Validators.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

// Runs the record dialog base through a minimal dialog, whose record is a bare number stored as
// one item. The derived class supplies the steps the base calls: Validate takes the number from
// the field, Write stores it and returns its key, and in creation mode ShowSummary and ProposeNext
// follow while the dialog stays open. The keys from Write go to the refresh function given at
// construction. The fixture owns the list of records, which the dialog changes by reference, and
// its Run plays the user through a modal hook.
constexpr std::uint16_t kToken = 0x7F01;

// A record is a number; its item is (kToken, number).
class CTestRecordDlg : public CRecordDialog {
 public:
  static constexpr int kNumberEdit = 1004;

  // The vector is held by reference and must outlive the dialog. In creation `edited` can stay 0,
  // which is no valid record, as Validate refuses numbers below 1.
  CTestRecordDlg(bool creation, std::vector<std::uint32_t>& records, RecordRefresh refresh,
                 std::uint32_t edited = 0)
      : CRecordDialog(creation, std::move(refresh)), records_(records), edited_(edited) {
    AddEdit(kNumberEdit);
  }

 protected:
  // Filling the field raises the same EditChange notice as typing. The flag keeps that from
  // counting as a change, so OK on an untouched record writes nothing.
  void OnInitDialog() override {
    initialising_ = true;
    if (IsCreation())
      ProposeNext();
    else
      SetItemText(kNumberEdit, std::to_string(edited_));
    initialising_ = false;
  }
  // The base gets the command in either case; the override just takes note of edits first.
  void OnCommand(int id, platform::Notice notice) override {
    if (id == kNumberEdit && notice == platform::Notice::EditChange && !initialising_) changed_ = true;
    CRecordDialog::OnCommand(id, notice);
  }
  bool HasChanges() const override { return changed_; }
  // Refuses numbers below 1 and numbers in use, except the edited record's own: with {1, 5} and 5
  // edited, "5" passes and "1" doesn't. The comparison is made in long long, before the cast to 32
  // bits. number_ is set on success alone, for Write and ShowSummary to use.
  bool Validate() override {
    const long long number = LeadingDecimal(GetItemText(kNumberEdit));
    const bool used = std::find(records_.begin(), records_.end(), number) != records_.end();
    if (number <= 0 || (used && number != edited_)) {
      platform::ShowPrompt("Id already used!", "", platform::MB_OK);
      return false;
    }
    number_ = static_cast<std::uint32_t>(number);
    return true;
  }
  // The old item goes first, because with an unchanged number a later delete would remove the item
  // just written. The list is touched after both setters have succeeded, so a failure leaves it as
  // it was. Changing 5 to 9 in {1, 5} gives {1, 9}.
  bool Write(std::vector<std::uint32_t>& keys) override {
    if (!IsCreation() && !DeleteParam(kToken, static_cast<std::uint16_t>(edited_))) return false;
    if (!SetNumberParam(kToken, static_cast<std::uint16_t>(number_), number_)) return false;
    if (!IsCreation()) std::erase(records_, edited_);
    records_.push_back(number_);
    keys = {number_};
    return true;
  }
  void ShowSummary() override {
    platform::ShowPrompt("Record " + std::to_string(number_) + " created", "", platform::MB_OK);
  }
  // The next free number.
  void ProposeNext() override {
    // Counts up from 1 to the first gap: {1, 3} gives 2, and {1, 3, 2, 4} gives 5.
    std::uint32_t next = 1;
    while (std::find(records_.begin(), records_.end(), next) != records_.end()) ++next;
    SetItemText(kNumberEdit, std::to_string(next));
    // SetItemText has just raised a change notice; a proposal isn't the user's edit, so the flag
    // is cleared again.
    changed_ = false;
  }

 private:
  std::vector<std::uint32_t>& records_;
  std::uint32_t edited_;
  // Set by Validate, and read by Write and ShowSummary after it.
  std::uint32_t number_ = 0;
  bool changed_ = false;
  bool initialising_ = false;
};

class RecordDialogTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges writes
  }
  void TearDown() override {
    // The hook refers to locals of Run, which no longer exist once Run has returned.
    platform::Dialog::ClearModalHooks();
    AppFixture::TearDown();
  }
  // Runs the dialog with `steps` in place of the user; the dialog ends with
  // Cancel (Exit) unless the steps ended it.
  int Run(CTestRecordDlg& dialog, const std::function<void(CTestRecordDlg&)>& steps) {
    platform::Dialog::SetModalHook<CTestRecordDlg>([&](CTestRecordDlg& d) {
      steps(d);
      // Result 0 means the dialog is still open, so it is left by Cancel. A dialog that the steps
      // or a failed write have ended keeps its own result.
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
    return dialog.DoModal();
  }
  // Adds one entry per refresh, so the tests can check how often it came as well as with which
  // keys.
  RecordRefresh Recorder() {
    return [this](const std::vector<std::uint32_t>& keys) { refreshes.push_back(keys); };
  }
  static bool Stored(std::uint32_t number) {
    return DataMem().Lookup(kToken, static_cast<std::uint16_t>(number)) != nullptr;
  }

  std::vector<std::uint32_t> records;
  std::vector<std::vector<std::uint32_t>> refreshes;
};

TEST_F(RecordDialogTest, CreationStaysOpenAndProposesTheNextRecord) {
  records = {1, 3};
  CTestRecordDlg dialog(true, records, Recorder());
  std::vector<std::string> proposed;
  const int result = Run(dialog, [&](CTestRecordDlg& d) {
    EXPECT_EQ(d.GetItemText(IDOK), "Create");
    EXPECT_EQ(d.GetItemText(IDCANCEL), "Exit");
    proposed.push_back(d.GetItemText(CTestRecordDlg::kNumberEdit));
    Prompts().Expect(IDOK, "Record 2 created");
    // Pressed without touching the field: in creation mode the untouched proposal is written too.
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    proposed.push_back(d.GetItemText(CTestRecordDlg::kNumberEdit));
    // A refused record writes nothing and keeps the fields.
    d.SetItemText(CTestRecordDlg::kNumberEdit, "3");
    Prompts().Expect(IDOK, "Id already used!");
    d.PressButton(IDOK);
    // After a refusal the typed text stays, so the user can correct it; no new number is proposed.
    EXPECT_EQ(d.GetItemText(CTestRecordDlg::kNumberEdit), "3");
    d.SetItemText(CTestRecordDlg::kNumberEdit, "4");
    Prompts().Expect(IDOK, "Record 4 created");
    d.PressButton(IDOK);
    proposed.push_back(d.GetItemText(CTestRecordDlg::kNumberEdit));
    EXPECT_EQ(d.result(), 0);
  });
  // Leaving by Exit gives Cancel, although two records were written on the way.
  EXPECT_EQ(result, IDCANCEL);  // Exit
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(proposed, (std::vector<std::string>{"2", "4", "5"}));
  // New records are appended in the order of their creation, not sorted in.
  EXPECT_EQ(records, (std::vector<std::uint32_t>{1, 3, 2, 4}));
  EXPECT_EQ(refreshes, (std::vector<std::vector<std::uint32_t>>{{2}, {4}}));
  EXPECT_TRUE(Stored(2) && Stored(4));
}

TEST_F(RecordDialogTest, ModificationWritesOnceOnOkAndNothingOnCancel) {
  struct Case {
    const char* what;
    const char* typed;  // null: the field is left as it is
    int button;
    int result;
    std::vector<std::uint32_t> records;
    bool refreshed;
  };
  const Case cases[] = {
      {"OK after a change", "9", IDOK, IDOK, {1, 9}, true},
      {"OK without a change", nullptr, IDOK, IDOK, {1, 5}, false},
      {"Cancel after a change", "9", IDCANCEL, IDCANCEL, {1, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, or its item 9 would make Stored(9) true in the cases that
    // write nothing.
    DataMem().Clear();
    records = {1, 5};
    refreshes.clear();
    // Gives record 5 its item directly, so that a modification has something to delete and Cancel
    // something to keep.
    ASSERT_TRUE(SetNumberParam(kToken, 5, 5));
    CTestRecordDlg dialog(false, records, Recorder(), 5);
    const int result = Run(dialog, [&](CTestRecordDlg& d) {
      EXPECT_EQ(d.GetItemText(IDOK), "OK");
      EXPECT_EQ(d.GetItemText(IDCANCEL), "Cancel");
      EXPECT_EQ(d.GetItemText(CTestRecordDlg::kNumberEdit), "5");
      if (c.typed) d.SetItemText(CTestRecordDlg::kNumberEdit, c.typed);
      d.PressButton(c.button);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(records, c.records);
    // `refreshed` also stands for "written": after a change from 5 to 9 item 9 exists and item 5
    // is gone, otherwise the reverse.
    EXPECT_EQ(Stored(9), c.refreshed);
    EXPECT_EQ(Stored(5), !c.refreshed);
    EXPECT_EQ(refreshes.size(), c.refreshed ? 1u : 0u);
  }
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(RecordDialogTest, AFailedSetterClosesWithoutOkAndTouchesNothingMore) {
  for (const bool creation : {true, false}) {
    SCOPED_TRACE(creation ? "creation" : "modification");
    records = {5};
    refreshes.clear();
    testsupport::FakeLink link;
    // One refusal is enough, as it meets the first setter: the write in creation, the delete of
    // item 5 in modification.
    link.acks = {AckResult::NotAcknowledged};
    CTestRecordDlg dialog(creation, records, Recorder(), 5);
    const int result = Run(dialog, [&](CTestRecordDlg& d) {
      d.SetItemText(CTestRecordDlg::kNumberEdit, "7");
      Prompts().Expect(IDYES, "be disconnected");  // stop: no summary follows
      d.PressButton(IDOK);
      // The failed write has closed the dialog by itself, so Run presses no Cancel after the
      // steps.
      EXPECT_EQ(d.result(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
    // In both modes the list still has 5 and not 7, because Write returned before changing it.
    EXPECT_EQ(records, std::vector<std::uint32_t>{5});
    EXPECT_TRUE(refreshes.empty());
    EXPECT_EQ(link.linkLostCalls, 1);
  }
}

// The table's refresh: the module's keys to select and the tree's message.
class TreeMessages : public platform::MessageTarget {
 public:
  // Keeps the message with its two parameters as plain numbers, so that a whole list can be
  // compared at once.
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override {
    posted.push_back({static_cast<int>(message), static_cast<int>(wParam), static_cast<int>(lParam)});
  }
  std::vector<std::vector<int>> posted;
};

TEST_F(RecordDialogTest, AWriteRefreshesTheTableWithTheNewRecordSelected) {
  CTableModule module(TK_EXPANSIONS, TableKindInfo{.selectsOnInit = false});
  module.keysToSelect = {77};  // from an earlier write: replaced
  TreeMessages tree;
  // The refresh works on the module and the tree by pointer, so both are declared before the
  // dialog and outlive it. With no records yet the first proposal is 1.
  CTestRecordDlg dialog(true, records, TableRefresh(&module, &tree));
  Run(dialog, [&](CTestRecordDlg& d) {
    Prompts().Expect(IDOK, "created");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(module.keysToSelect, std::vector<std::uint32_t>{1});
  // The keys are set on the module at once, but the tree's message is posted and arrives when the
  // queue is drained.
  platform::DrainPostedMessages();
  EXPECT_EQ(tree.posted, (std::vector<std::vector<int>>{{static_cast<int>(platform::WM_REFRESH_TABLE), TK_EXPANSIONS, 1}}));
  EXPECT_FALSE(TableRefresh(nullptr, &tree));  // no module, nothing to refresh
}

}  // namespace
