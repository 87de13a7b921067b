// The phone-box list and its dialogs, opened from the System node's
// "Phoneboxes" leaf after a configuration is loaded: proposals and checks of
// a new box, the extension chosen by its row's key, the change of several
// boxes, the erase by id, and the sort that the table keeps for the run.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <algorithm>
#include <functional>

#include "../trunks/TrunksModuleFixture.h"
#include "extensions/PhoneBoxRecords.h"
#include "extensions/ui/ModPBox.h"
#include "extensions/ui/NewPBox.h"
#include "extensions/ui/Telbox.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "shell/ProgramState.h"
#include "image/ConfigImage.h"
#include "system/ui/SystemNode.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testsupport::ConfigBuilder;
using Texts = std::vector<std::string>;

class PhoneBoxesTest : public trunkstest::TrunksModuleFixture {
 protected:
  // Extensions 201 (0x8005), 202 (0x8002), one without a number (0x8007)
  // and one with neither number nor name (0x8008); box 0 of 201, boxes 1
  // and 3 of 202 and box 9 of an extension that is gone.
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder()
        .Extension(0x8005, 0x0101, "201", "Anna")
        .Extension(0x8002, 0x0102, "202", "Bruno")
        .Extension(0x8007, 0x0103, "", "Lobby")
        .Extension(0x8008, 0x0104, "", "")
        .Number(0x3801, 0, 0x8005)
        .Number(0x3801, 1, 0x8002)
        .Number(0x3801, 3, 0x8002)
        .Number(0x3801, 9, 0x8009)
        .Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }
  // Opens the "Phoneboxes" leaf of the System node; `body` drives the list.
  void OnList(const std::function<void(CTelbox&)>& body) {
    platform::Dialog::SetModalHook<CTelbox>([body](CTelbox& d) {
      body(d);
      return IDCANCEL;
    });
    const auto& leaves = tree->Root(TK_SYSTEM).leaves;
    for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
      if (leaves[static_cast<std::size_t>(leaf)]->key == 6) tree->OpenItem(TK_SYSTEM, leaf);
    platform::DrainPostedMessages();
  }
  static Texts Column(const CTelbox& d, int column) {
    Texts texts;
    for (int row = 0; row < d.List()->RowCount(); ++row) texts.push_back(d.List()->CellText(row, column).toStdString());
    return texts;
  }
  // Chooses the row of `key` in a dialog's extension list, as a user does.
  static void ChooseExtension(platform::Dialog& d, int combo, std::intptr_t key) {
    auto* box = d.ControlAs<platform::ComboBox>(combo);
    box->setCurrentIndex(box->FindItemData(key));
    emit box->selectNotice();
  }
  static const CPhoneBox* Box(std::uint16_t id) { return TheConfigImage().phoneBoxes.FindByKey(id); }
};

TEST_F(PhoneBoxesTest, TheListShowsEachBoxWithItsExtension) {
  Texts ids, extensions;
  bool erase = false, modify = false;
  OnList([&](CTelbox& d) {
    ids = Column(d, 0);
    extensions = Column(d, 1);
    erase = d.IsControlEnabled(CTelbox::kEraseButton);
    modify = d.IsControlEnabled(CTelbox::kModifyButton);
    EXPECT_EQ(d.List()->SelectedData(), std::vector<std::int64_t>{0});
    EXPECT_EQ(d.windowTitle().toStdString(), "Phoneboxes");
  });
  EXPECT_EQ(ids, (Texts{"0", "1", "3", "9"}));
  EXPECT_EQ(extensions, (Texts{"201-Anna", "202-Bruno", "202-Bruno", "?"}));  // 0x8009 is gone
  EXPECT_TRUE(erase);
  EXPECT_TRUE(modify);
}

TEST_F(PhoneBoxesTest, ANewBoxIsProposedCheckedWrittenAndSelected) {
  Texts proposals, selected;
  OnList([&](CTelbox& list) {
    platform::Dialog::SetModalHook<CNewPBox>([&](CNewPBox& d) {
      proposals.push_back(d.GetItemText(CNewPBox::kIdEdit));
      // Ids beyond 16 bits are refused as they stand, never wrapped; an id in
      // use is refused.
      for (const auto& [typed, message] : {std::pair{"65536", "Invalid Id!"}, std::pair{"99999", "Invalid Id!"},
                                           std::pair{"3", "Id already used!"}}) {
        Prompts().Expect(IDOK, message);
        d.SetItemText(CNewPBox::kIdEdit, typed);
        d.PressButton(IDOK);
      }
      d.SetItemText(CNewPBox::kIdEdit, "2");
      ChooseExtension(d, CNewPBox::kExtensionCombo, 0x8005);
      Prompts().Expect(IDOK, "New phonebox created:\nId = 2\nAssoc. extension = 201-Anna\n");
      d.PressButton(IDOK);
      proposals.push_back(d.GetItemText(CNewPBox::kIdEdit));
      selected = {};
      for (std::int64_t id : list.List()->SelectedData()) selected.push_back(std::to_string(id));
      d.PressButton(IDCANCEL);
      return d.result();
    });
    list.PressButton(CTelbox::kNewButton);
  });
  EXPECT_EQ(proposals, (Texts{"2", "4"}));
  EXPECT_EQ(Stored(0x3801, 0x0002), "8005|");
  ASSERT_NE(Box(2), nullptr);
  EXPECT_EQ(Box(2)->extensionKey, 0x8005);
  EXPECT_EQ(selected, Texts{"2"});
  EXPECT_TRUE(Prompts().AllAnswered());
  // None of the refused ids made a box.
  EXPECT_EQ(Stored(0x3801, 0x0000), "8005|");  // 65536 did not wrap to 0
  EXPECT_EQ(Stored(0x3801, 34463), "<none>");  // 99999 & 0xFFFF
}

TEST_F(PhoneBoxesTest, TheListClosesWithABoxDialogWhoseWriteFailed) {
  // The PBX refuses the box's item and the user stops: the box dialog ends,
  // and the list that opened it ends too, without OK.
  const struct {
    const char* what;
    int button;
  } openers[] = {{"new", CTelbox::kNewButton}, {"modify", CTelbox::kModifyButton}};
  for (const auto& opener : openers) {
    testsupport::FakeLink link;
    link.defaultAck = AckResult::NotAcknowledged;
    int boxResult = -1, listResult = -1;
    platform::Dialog::SetModalHook<CNewPBox>([&](CNewPBox& d) {
      d.SetItemText(CNewPBox::kIdEdit, "2");
      ChooseExtension(d, CNewPBox::kExtensionCombo, 0x8005);
      d.PressButton(IDOK);
      boxResult = d.result();
      return d.result();
    });
    platform::Dialog::SetModalHook<CModPBox>([&](CModPBox& d) {
      ChooseExtension(d, CModPBox::kExtensionCombo, 0x8005);
      d.PressButton(IDOK);
      boxResult = d.result();
      return d.result();
    });
    Prompts().Expect(IDYES, "stop saving records");
    OnList([&](CTelbox& list) {
      list.List()->SelectRowsWithData({3});
      list.PressButton(opener.button);
      listResult = list.result();
    });
    EXPECT_EQ(link.sent.size(), 1u) << opener.what;
    EXPECT_EQ(boxResult, IDCANCEL) << opener.what;
    EXPECT_EQ(listResult, IDCANCEL) << opener.what;
    EXPECT_TRUE(Prompts().AllAnswered()) << opener.what;
  }
}

TEST_F(PhoneBoxesTest, TheChosenRowsKeyIsTheBoxesExtension) {
  // Two extensions without a number: each gets its own box, and no choice at
  // all is refused instead of being written as some key.
  OnList([&](CTelbox& list) {
    platform::Dialog::SetModalHook<CNewPBox>([&](CNewPBox& d) {
      d.SetItemText(CNewPBox::kIdEdit, "5");
      ChooseExtension(d, CNewPBox::kExtensionCombo, 0x8008);
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.SetItemText(CNewPBox::kIdEdit, "6");
      d.ControlAs<platform::ComboBox>(CNewPBox::kExtensionCombo)->setCurrentIndex(-1);
      Prompts().Expect(IDOK, "Select an extension!");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
      return d.result();
    });
    list.PressButton(CTelbox::kNewButton);
  });
  EXPECT_EQ(Stored(0x3801, 5), "8008|");
  EXPECT_EQ(Stored(0x3801, 6), "<none>");
  EXPECT_EQ(Box(6), nullptr);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(PhoneBoxesTest, SeveralBoxesGetOneExtension) {
  std::string group;
  int chosen = 0;
  OnList([&](CTelbox& list) {
    list.List()->SelectRowsWithData({0, 3, 9});
    platform::Dialog::SetModalHook<CModPBox>([&](CModPBox& d) {
      group = d.ControlAs<QGroupBox>(CModPBox::kGroup)->title().toStdString();
      chosen = d.ComboGetCurSel(CModPBox::kExtensionCombo);
      d.ControlAs<platform::ComboBox>(CModPBox::kExtensionCombo)->setCurrentIndex(-1);
      emit d.ControlAs<platform::ComboBox>(CModPBox::kExtensionCombo)->selectNotice();
      Prompts().Expect(IDOK, "Select an extension!");
      d.PressButton(IDOK);
      ChooseExtension(d, CModPBox::kExtensionCombo, 0x8007);
      d.PressButton(IDOK);
      return d.result();
    });
    list.PressButton(CTelbox::kModifyButton);
    EXPECT_EQ(Column(list, 1), (Texts{"Lobby", "202-Bruno", "Lobby", "Lobby"}));
  });
  EXPECT_EQ(group, "Phoneboxes 0,3,9");
  EXPECT_EQ(chosen, -1);  // the boxes differ
  for (std::uint16_t id : {0, 3, 9}) EXPECT_EQ(Stored(0x3801, id), "8007|") << id;
  EXPECT_EQ(Stored(0x3801, 1), "8002|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(PhoneBoxesTest, OneBoxOpensWithItsExtensionAndOkUntouchedWritesNothing) {
  std::string group, chosen;
  OnList([&](CTelbox& list) {
    list.List()->SelectRowsWithData({3});
    platform::Dialog::SetModalHook<CModPBox>([&](CModPBox& d) {
      group = d.ControlAs<QGroupBox>(CModPBox::kGroup)->title().toStdString();
      chosen = d.ControlAs<platform::ComboBox>(CModPBox::kExtensionCombo)->currentText().toStdString();
      d.PressButton(IDOK);
      return d.result();
    });
    // Anything written would be stored anew, under a later serial.
    auto lastSerial = [] {
      std::uint64_t last = 0;
      DataMem().ForEach([&last](const CDataMemRec& rec) { last = std::max(last, rec.Serial()); });
      return last;
    };
    const std::uint64_t before = lastSerial();
    list.PressButton(CTelbox::kModifyButton);
    EXPECT_EQ(lastSerial(), before);
  });
  EXPECT_EQ(group, "Phonebox 3");
  EXPECT_EQ(chosen, "202-Bruno");
  EXPECT_EQ(Stored(0x3801, 3), "8002|");
}

TEST_F(PhoneBoxesTest, EraseDeletesEachSelectedBoxById) {
  Texts rows;
  OnList([&](CTelbox& list) {
    Prompts().Expect(IDNO, "Are you sure");
    list.List()->SelectRowsWithData({1, 9});
    list.PressButton(CTelbox::kEraseButton);
    EXPECT_EQ(Column(list, 0), (Texts{"0", "1", "3", "9"}));  // "No" keeps them
    Prompts().Expect(IDYES, "Are you sure");
    list.List()->SelectRowsWithData({1, 9});
    list.PressButton(CTelbox::kEraseButton);
    rows = Column(list, 0);
    EXPECT_EQ(list.List()->SelectedData(), std::vector<std::int64_t>{0});
  });
  EXPECT_EQ(rows, (Texts{"0", "3"}));
  EXPECT_EQ(Stored(0x3801, 1), "<none>");
  EXPECT_EQ(Stored(0x3801, 9), "<none>");
  EXPECT_EQ(TheConfigImage().phoneBoxes.Ids(), (std::vector<std::uint16_t>{0, 3}));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(PhoneBoxesTest, HeadingClicksSortAndTheSortLastsForTheRun) {
  Texts afterId, afterExtension, reopened, afterReset;
  OnList([&](CTelbox& list) {
    list.List()->SelectRowsWithData({3});
    emit list.List()->header()->sectionClicked(0);  // ascending by id: now descending
    afterId = Column(list, 0);
    emit list.List()->header()->sectionClicked(1);  // by extension key, ascending
    afterExtension = Column(list, 0);
    EXPECT_EQ(list.List()->SelectedData(), std::vector<std::int64_t>{3});  // the selection stays
    EXPECT_EQ(platform::ReportList::HeaderArrow(list.List(), 1), platform::kSortAscending);
  });
  // A new configuration keeps the order; the program's reset returns to id.
  tree->DestroyTables();
  LoadItems(Items());
  tree->RebuildAll(false);
  OnList([&](CTelbox& list) { reopened = Column(list, 0); });
  ResetProgramState();
  EXPECT_EQ(TheConfigImage().phoneBoxes.LastSort().column, kPhoneBoxSortById);
  EXPECT_EQ(TheConfigImage().phoneBoxes.LastSort().direction, platform::kSortAscending);
  EXPECT_EQ(afterId, (Texts{"9", "3", "1", "0"}));
  EXPECT_EQ(afterExtension, (Texts{"3", "1", "0", "9"}));  // 0x8002 twice (in their order), 0x8005, 0x8009
  EXPECT_EQ(reopened, (Texts{"1", "3", "0", "9"}));
}

}  // namespace
