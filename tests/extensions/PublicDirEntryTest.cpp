// The public-directory entry dialog opened by the public-directory table:
// short numbers of the table's digit count, the area, the route selection,
// the refresh of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "extensions/ui/ModDir.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"
#include "system/ui/PublicDirTable.h"
#include "support/StoredItems.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

class PublicDirEntryTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    Feed(0x2D20, 2, "7fff\x7f" "0\x7f" "0612345\x7f" "Bank");
    Feed(0x2D20, 4, "302\x7f" "2\x7f" "0298765\x7f" "Courier");   // route 2, which exists
    Feed(0x2D20, 6, "305\x7f" "1\x7f" "0244444\x7f" "Gone");      // route 5, which does not
    Feed(0x2301, 0x0302, "");
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return IDCANCEL;
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    ExtensionTableFixture::TearDown();
  }
  CPublicDirTable& Module() { return *dynamic_cast<CPublicDirTable*>(tree->Module(TK_PUBLIC_DIRECTORY)); }
  void SelectEntry(std::uint16_t index) {
    Module().FillTree({});
    for (auto& leaf : tree->Root(TK_PUBLIC_DIRECTORY).leaves) leaf->selected = leaf->key == index ? 1 : 0;
    Module().UpdateMenus();
  }
  void OnDialog(const std::function<void(CModDir&)>& body) {
    platform::Dialog::SetModalHook<CModDir>([body](CModDir& d) {
      body(d);
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
  }
  static std::string Fields(std::uint16_t index) { return testsupport::StoredFieldsWithoutEnd(0x2D20, index); }
};

TEST_F(PublicDirEntryTest, CreationStoresTheEntryAndRefreshesTheTable) {
  testsupport::FakeLink link;
  OnDialog([&](CModDir& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New public directory number");
    EXPECT_EQ(d.GetItemText(CModDir::kPrefixEdit), "5");
    EXPECT_EQ(d.GetItemText(CModDir::kDigitsEdit), "000");
    EXPECT_TRUE(d.IsControlEnabled(CModDir::kRadioRoute));
    EXPECT_FALSE(d.IsControlEnabled(CModDir::kRadioTrunk));  // no trunk line exists
    d.SetItemText(CModDir::kDigitsEdit, "7");                // fewer digits: leading zeros implied
    d.SetItemText(CModDir::kNameEdit, "Taxi");
    d.SetItemText(CModDir::kNumberEdit, "0233333");
    d.PressButton(CModDir::kRadioRoute);
    EXPECT_EQ(d.GetItemText(CModDir::kDestCombo), "2");
    d.ComboSetCurSel(CModDir::kAreaCombo, 2);
    Prompts().Expect(IDOK, "New public directory number created:\nShort N. = 57\nName = Taxi\nNumber = 0233333\n"
                           "Area = Area 3\n");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.GetItemText(CModDir::kDigitsEdit), "000");
    EXPECT_TRUE(d.Saved());
  });
  Module().UpdateMenus();
  ASSERT_TRUE(Module().IsMenuCommandEnabled(kCmdDirAdd));
  Module().OnCommand(kCmdDirAdd);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(7), "302|2|0233333|Taxi");
  EXPECT_EQ(Module().keysToSelect, std::vector<std::uint32_t>{7});
}

// The trunk lines to choose from come in key order, as every trunk-line list.
TEST_F(PublicDirEntryTest, TrunkLinesAreListedInKeyOrder) {
  for (std::uint16_t key : {0x4205, 0x4003, 0x4001}) FeedNumber(0x2001, key, 0x0105);
  std::vector<std::intptr_t> keys;
  OnDialog([&](CModDir& d) {
    d.PressButton(CModDir::kRadioTrunk);
    for (int row = 0; row < d.ControlAs<platform::ComboBox>(CModDir::kDestCombo)->count(); ++row)
      keys.push_back(d.ComboGetItemData(CModDir::kDestCombo, row));
  });
  Module().UpdateMenus();
  Module().OnCommand(kCmdDirAdd);
  EXPECT_EQ(keys, (std::vector<std::intptr_t>{0x4001, 0x4003, 0x4205}));
}

TEST_F(PublicDirEntryTest, ModificationChecksTheShortNumberAndTheSelection) {
  testsupport::FakeLink link;
  int opened = 0;
  OnDialog([&](CModDir& d) {
    ++opened;
    EXPECT_EQ(d.windowTitle().toStdString(), "Public directory modify");
    if (opened == 1) {
      // Route 2 exists: chosen. OK without a change writes nothing.
      EXPECT_EQ(d.IsButtonChecked(CModDir::kRadioRoute), platform::BST_CHECKED);
      EXPECT_EQ(d.GetItemText(CModDir::kDestCombo), "2");
      EXPECT_EQ(d.ComboGetCurSel(CModDir::kAreaCombo), 2);
      EXPECT_EQ(d.GetItemText(CModDir::kDigitsEdit), "004");
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), IDOK);
      return;
    }
    // Route 5 is gone: the radio is on and nothing is chosen.
    EXPECT_EQ(d.IsButtonChecked(CModDir::kRadioRoute), platform::BST_CHECKED);
    EXPECT_EQ(d.ComboGetCurSel(CModDir::kDestCombo), platform::CB_ERR);
    d.SetItemText(CModDir::kDigitsEdit, "7");
    Prompts().Expect(IDOK, "Short number incomplete!");
    d.PressButton(IDOK);
    d.SetItemText(CModDir::kDigitsEdit, "007");
    Prompts().Expect(IDOK, "Selection type not selected!");
    d.PressButton(IDOK);
    d.PressButton(CModDir::kRadioDefault);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  SelectEntry(4);
  ASSERT_TRUE(Module().IsMenuCommandEnabled(kCmdDirModify));
  Module().OnCommand(kCmdDirModify);
  EXPECT_TRUE(link.sent.empty());  // no write
  SelectEntry(6);
  Module().OnOpenItem(0);  // a double click
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2D20, 6), "<none>");
  EXPECT_EQ(Fields(7), "7fff|1|0244444|Gone");
}

// Giving an entry another short number moves it (written under the new one,
// deleted under the old one last): the programmable keys that called it
// follow it, in memory, in the data memory and on the PBX. A key on another
// entry stays.
TEST_F(PublicDirEntryTest, KeysFollowAnEntryGivenAnotherShortNumber) {
  constexpr std::uint16_t kPhone = 0x8000;
  Feed(0x0101, kPhone, "100");
  Feed(0x0102, kPhone, "200");
  FeedNumber(0x0800, kPhone, 0x30006);  // key 0: short number 6
  FeedNumber(0x0801, kPhone, 0x30004);  // key 1: short number 4
  testsupport::FakeLink link;
  OnDialog([](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "007");
    d.PressButton(CModDir::kRadioDefault);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  SelectEntry(6);
  Module().OnCommand(kCmdDirModify);
  EXPECT_EQ(Stored(0x2D20, 6), "<none>");
  EXPECT_EQ(Fields(7), "7fff|1|0244444|Gone");
  const CExtension* phone = TheConfigImage().extensions.FindByKey(kPhone);
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->keys[0], 0x30007);
  EXPECT_EQ(phone->keys[1], 0x30004);
  EXPECT_EQ(Stored(0x0800, kPhone), "30007");
  EXPECT_EQ(Stored(0x0801, kPhone), "30004");
  // The PBX got the entry under its new number, the key's new target, then
  // the delete of the old number.
  const std::vector<std::string> ops = testsupport::SentItemOps(link);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].rfind("W 2d20 7 ", 0), 0u) << ops[0];
  EXPECT_EQ(ops[1], "W 800 8000 30007");
  EXPECT_EQ(ops[2], "D 2d20 6");
}

// The PBX refuses the entry under its new short number and the user stops:
// the entry is still listed under its old number, and the PBX still holds it.
TEST_F(PublicDirEntryTest, ARefusedMoveLeavesTheEntryUnderItsOldNumber) {
  testsupport::RefusingLink link;
  link.token = 0x2D20;
  link.id = 7;
  Prompts().Expect(IDYES, "stop saving records");
  OnDialog([](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "007");
    d.PressButton(CModDir::kRadioDefault);
    d.PressButton(IDOK);
  });
  SelectEntry(6);
  Module().OnCommand(kCmdDirModify);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(6), "305|1|0244444|Gone");
  EXPECT_EQ(Stored(0x2D20, 7), "<none>");
  Module().FillTree({});
  std::vector<std::uint16_t> listed;
  for (const auto& leaf : tree->Root(TK_PUBLIC_DIRECTORY).leaves) listed.push_back(static_cast<std::uint16_t>(leaf->key));
  EXPECT_EQ(listed, (std::vector<std::uint16_t>{2, 4, 6}));
  for (const std::string& op : testsupport::SentItemOps(link)) EXPECT_NE(op, "D 2d20 6");
}

// While the write under the new short number waits, the PBX gives that
// number to an entry of its own: the PBX's entry stays, the edited entry
// stays under its old number and the user is told.
TEST_F(PublicDirEntryTest, AMoveLeavesAShortNumberThePbxGaveMeanwhile) {
  testsupport::ChattyLink link;
  link.chatter = [](std::uint16_t token, std::uint16_t id) {
    if (token == 0x2D20 && id == 7) testsupport::SendDataItem(0x2D20, 7, "7fff\x7f" "0\x7f" "0111\x7f" "Theirs");
  };
  Prompts().Expect(IDOK, "another entry");
  OnDialog([](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "007");
    d.PressButton(CModDir::kRadioDefault);
    d.PressButton(IDOK);
    EXPECT_NE(d.result(), IDOK);
  });
  SelectEntry(6);
  Module().OnCommand(kCmdDirModify);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(7), "7fff|0|0111|Theirs");
  EXPECT_EQ(Fields(6), "305|1|0244444|Gone");
  for (const std::string& op : testsupport::SentItemOps(link)) EXPECT_NE(op, "D 2d20 6");
}

// The PBX gave short number 7 to an entry of its own while the creation
// dialog stood open: Create refuses the number and writes nothing.
TEST_F(PublicDirEntryTest, CreateRefusesANumberThePbxGaveWhileTheDialogStoodOpen) {
  testsupport::FakeLink link;
  OnDialog([&](CModDir& d) {
    testsupport::SendDataItem(0x2D20, 7, "7fff\x7f" "0\x7f" "0111\x7f" "Theirs");
    d.SetItemText(CModDir::kDigitsEdit, "7");
    d.SetItemText(CModDir::kNameEdit, "Taxi");
    d.SetItemText(CModDir::kNumberEdit, "0233333");
    Prompts().Expect(IDOK, "Id already used!");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(d.Saved());
  });
  Module().UpdateMenus();
  Module().OnCommand(kCmdDirAdd);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(7), "7fff|0|0111|Theirs");
  EXPECT_TRUE(testsupport::SentItemOps(link).empty());
}

// A stored name with a letter the name check does not take: the entry's
// other fields can still be changed; a name the user types is checked.
TEST_F(PublicDirEntryTest, AnUnchangedNameIsNotCheckedAgain) {
  Feed(0x2D20, 8, "7fff\x7f" "0\x7f" "0555\x7f" "Caff\xe8");
  testsupport::FakeLink link;
  OnDialog([](CModDir& d) {
    d.SetItemText(CModDir::kNumberEdit, "0556");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), IDOK);
  });
  SelectEntry(8);
  Module().OnCommand(kCmdDirModify);
  EXPECT_EQ(Fields(8), "7fff|0|0556|Caff\xe8");
  OnDialog([&](CModDir& d) {
    d.SetItemText(CModDir::kNameEdit, "Bank");
    Prompts().Expect(IDOK, "already used");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
  });
  SelectEntry(8);
  Module().OnCommand(kCmdDirModify);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Fields(8), "7fff|0|0556|Caff\xe8");
}

}  // namespace
