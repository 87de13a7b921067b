// Dialogs that create a record, or give one a new number, against a PBX
// whose other users create records while a question of the dialog waits for
// the user: the dialog checks what is stored again after the answer, so the
// PBX's record stays as it is, the user is told the id or number is in use,
// and the dialog stays open with what was typed.
#include <gtest/gtest.h>

#include "AnnouncedWhileSaving.h"
#include "PbxTextFields.h"
#include "connection/LinkState.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/RinumSuf.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/ModPDir.h"
#include "extensions/ui/NewACD.h"
#include "extensions/ui/NewInt.h"
#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/IpPhone.h"
#include "platform/ui/Controls.h"
#include "extensions/ui/ExtensionViews.h"
#include "store/PbxFrames.h"
#include "support/ConfigFixture.h"
#include "system/ui/DirIdLen.h"
#include "system/ui/PublicDirTable.h"

namespace linktest::created_meanwhile_dialogs {
namespace {

using pbx_text::ItemOf;
using pbx_text::Shown;

// A record the PBX makes: its item ('|' ends each field).
struct Made {
  std::uint16_t token, id;
  std::string fields;
};

class CreatedMeanwhileDialogsTest : public pbx_text::PbxTextRoadTest {
 protected:
  // The PBX announces the item; the program stores it.
  void Announce(const Made& made) {
    const Bytes value = ItemOf(made.fields);
    fake_.SetItem(made.token, made.id, value);
    fake_.SendRaw(store::BuildReplyFrame(made.id, made.token, value.data(), static_cast<std::uint16_t>(value.size())));
    EXPECT_TRUE(Pump([&] { return testsupport::StoredFields(made.token, made.id) == made.fields; }));
  }
  // Runs the dialog of class D that `launch` opens: `act` works in it, then
  // the dialog is closed if it still stands.
  template <class D>
  static void InDialog(const std::function<void()>& launch, const std::function<void(D&)>& act) {
    platform::Dialog::SetModalHook<D>([act](D& d) {
      act(d);
      if (d.result() == 0) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    launch();
    platform::Dialog::ClearModalHooks();
  }
  void ExpectHeld(const Made& made) {
    EXPECT_EQ(Shown(fake_.Item(made.token, made.id)), made.fields) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(made.token, made.id), made.fields) << "the data memory";
  }
  // No extension other than `except` holds the number, in the PBX.
  void ExpectNumberOnlyAt(const std::string& number, std::uint16_t except) {
    for (const auto& item : fake_.Items())
      if (item.token == 0x0102 && item.id != except) EXPECT_NE(Shown(item.value), number + "|") << "extension " << item.id;
  }
};

// The row of the port combo whose text starts so.
void ChoosePort(platform::Dialog& d, int combo, const char* start) {
  auto* ports = d.ControlAs<platform::ComboBox>(combo);
  int row = -1;
  for (int i = 0; i < ports->count(); ++i)
    if (ports->itemText(i).startsWith(start)) row = i;
  ASSERT_GE(row, 0) << start;
  ports->setCurrentIndex(row);
  emit ports->activated(row);
}

void ChooseText(platform::Dialog& d, int combo, const std::string& text) {
  auto* box = d.ControlAs<platform::ComboBox>(combo);
  const int row = box->findText(QString::fromStdString(text));
  ASSERT_GE(row, 0) << text;
  box->setCurrentIndex(row);
  emit box->activated(row);
}

constexpr std::uint16_t kTheirs = 0x8030;  // the extension the PBX makes

// New extension 250 (251) on the port of 201: while the question about the
// port in use waits, the PBX makes an extension numbered so, or one at the
// proposed id. After Yes, Create refuses and writes nothing; a taken
// proposed id gives way to the next free one.
TEST_F(CreatedMeanwhileDialogsTest, ANewExtensionIsCheckedAgainAfterThePortQuestion) {
  ConnectAndRead();
  const struct {
    const char* what;
    bool atProposedId;
    const char* number;
    const char* refusal;
  } cases[] = {{"the number", false, "250", "Number already used!"},
               {"the proposed id", true, "251", "Node-Id couple already used!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Made made{};
    std::string proposed, shownAfter;
    const std::string name = std::string("Lab ") + c.number;
    InDialog<CNewInt>([] { ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtAdd)); }, [&](CNewInt& d) {
      ChoosePort(d, CNewInt::kPortCombo, "1/01");
      d.SetItemText(CNewInt::kNumberEdit, c.number);
      d.SetItemText(CNewInt::kNameEdit, name);
      proposed = d.GetItemText(CNewInt::kIdEdit);
      made = c.atProposedId ? Made{0x0102, static_cast<std::uint16_t>(0x8000 | std::stoi(proposed)), "5123|"}
                            : Made{0x0102, kTheirs, std::string(c.number) + "|"};
      Prompts().Expect(platform::IDYES, "already exists", [&] { Announce(made); });
      Prompts().Expect(platform::IDOK, c.refusal);
      d.PressButton(platform::IDOK);
      EXPECT_EQ(d.result(), 0) << "the dialog closed";
      EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), c.number);
      EXPECT_EQ(d.GetItemText(CNewInt::kNameEdit), name);
      shownAfter = d.GetItemText(CNewInt::kIdEdit);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_TRUE(connection::IsConnected());
    ExpectHeld(made);
    if (c.atProposedId) EXPECT_NE(shownAfter, proposed) << "the taken id is still proposed";
    ExpectNumberOnlyAt(c.number, c.atProposedId ? made.id : kTheirs);
    for (const auto& item : fake_.Items())
      if (item.token == 0x0103) EXPECT_NE(Shown(item.value), name + "|") << "extension " << item.id << " written";
  }
}

// A new IP phone extension 260: while the phone's dialog stands open, the
// PBX gives 260 to an extension of its own. After the phone's OK, Create
// refuses; the dialog stays open with the number, and nothing is written.
TEST_F(CreatedMeanwhileDialogsTest, ANewIpPhoneExtensionIsCheckedAgainAfterThePhonesDialog) {
  ConnectAndRead();
  const Made made{0x0102, kTheirs, "260|"};
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    ChooseText(d, CIpPhone::kVendorCombo, "Snom");
    ChooseText(d, CIpPhone::kModelCombo, FindIpPhoneModel(16)->name);
    d.SetItemText(CIpPhone::kMacEdit, "00041325abcd");
    Announce(made);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  std::uint16_t proposed = 0;
  InDialog<CNewInt>([] { ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtAdd)); }, [&](CNewInt& d) {
    d.PressButton(CNewInt::kIpPhoneCheck);
    d.SetItemText(CNewInt::kNumberEdit, "260");
    proposed = static_cast<std::uint16_t>(0x8000 | std::stoi(d.GetItemText(CNewInt::kIdEdit)));
    Prompts().Expect(platform::IDOK, "Number already used!");
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "260");
    EXPECT_EQ(d.IsButtonChecked(CNewInt::kIpPhoneCheck), platform::BST_CHECKED);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  ExpectNumberOnlyAt("260", kTheirs);
  EXPECT_FALSE(fake_.Item(0x0101, proposed).has_value()) << "the new extension's port was written";
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(proposed), nullptr);
}

// Modify gives 201 the number 250 and the operator's port: while the port
// question waits, the PBX gives 250 to an extension of its own. After Yes,
// OK refuses; neither the port nor the number is written.
TEST_F(CreatedMeanwhileDialogsTest, AnExtensionsNewNumberIsCheckedAgainAfterThePortQuestion) {
  theApp().ProfileLevel = 3;  // an installer may move an extension to another port
  ConnectAndRead();
  const Made made{0x0102, kTheirs, "250|"};
  InDialog<CModInt>(
      [] {
        Select(TK_EXTENSIONS, {testsupport::sample::kSales});
        ASSERT_TRUE(TreeMenuCommand(TK_EXTENSIONS, kCmdExtModify));
      },
      [&](CModInt& d) {
        ChoosePort(d, CModInt::kPortCombo, "1/00");
        d.SetItemText(CModInt::kNumberEdit, "250");
        Prompts().Expect(platform::IDYES, "already exists", [&] { Announce(made); });
        Prompts().Expect(platform::IDOK, "Number already used!");
        d.PressButton(platform::IDOK);
        EXPECT_EQ(d.result(), 0) << "the dialog closed";
        EXPECT_EQ(d.GetItemText(CModInt::kNumberEdit), "250");
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_EQ(Shown(fake_.Item(0x0102, testsupport::sample::kSales)), "201|");
  EXPECT_EQ(Shown(fake_.Item(0x0101, testsupport::sample::kSales)), "101|");
}

// Entries 1 and 2 renumbered from suffix 41 while the PBX gives 41 to an
// entry of its own: refused, nothing renumbered.
TEST_F(CreatedMeanwhileDialogsTest, ARenumberingIsCheckedAgainstTheSuffixesStoredAtOk) {
  SeedDdiTable(fake_);
  ConnectAndRead();
  const Made made{0x3605, kSeededDdiTable, "41|8000|Theirs|41|0|0|0|"};
  platform::Dialog::SetModalHook<CDDITable>([](CDDITable& list) {
    list.List()->SelectRowsWithData({1, 2});
    list.PressButton(CDDITable::kRenumberButton);
    return platform::IDCANCEL;
  });
  Prompts().Expect(platform::IDOK, "Number already used!");
  InDialog<CRinumSuf>(OpenDdiEntries, [&](CRinumSuf& d) {
    d.SetItemText(CRinumSuf::kStartEdit, "41");
    Announce(made);
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_EQ(Shown(fake_.Item(0x3601, kSeededDdiTable)), "21|8000|Front|21|0|0|0|");
  EXPECT_EQ(Shown(fake_.Item(0x3602, kSeededDdiTable)), "22|8001|Back|22|0|0|0|");
}

// A new ACD number of the reception, 0444, while the PBX gives 0444 to the
// desk's ACD list: Create refuses it, nothing is written.
TEST_F(CreatedMeanwhileDialogsTest, ANewAcdNumberThePbxGaveAnotherOwnerMeanwhileIsRefused) {
  constexpr unsigned kAcdPage = 32803;
  ConnectAndRead();
  const Made made{0x2900, office::kDesk, "0444|"};
  Prompts().Expect(platform::IDOK, "Number already used in another ACD table!");
  InDialog<CNewACD>(
      [] {
        pbx_text::ListPage<CACD>(pbx_text::OnSelected(TK_EXTENSIONS, {office::kReception}, kAcdPage))(
            [](platform::Dialog& list, platform::ReportList*) { list.PressButton(CRecordListBody::kAddButton); });
      },
      [&](CNewACD& d) {
        d.SetItemText(CNewACD::kNumberEdit, "0444");
        Announce(made);
        d.PressButton(platform::IDOK);
        EXPECT_EQ(d.result(), 0) << "the dialog closed";
        EXPECT_EQ(d.GetItemText(CNewACD::kNumberEdit), "0444");
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  for (const auto& item : fake_.Items())
    if ((item.token & 0xFF00) == 0x2900 && item.id == office::kReception)
      EXPECT_NE(Shown(item.value), "0444|") << "written at " << item.token;
}

void OpenPublicDirectory(unsigned command, std::vector<unsigned> selected) {
  Select(TK_PUBLIC_DIRECTORY, selected);
  TheTree()->OnCommand(command, 0);
}

// A new public entry named "Pizza" while the PBX makes an entry of that name:
// Create refuses the name, nothing is written under the typed short number.
TEST_F(CreatedMeanwhileDialogsTest, ANewDirectoryEntrysNameThePbxGaveMeanwhileIsRefused) {
  ConnectAndRead();
  const Made made{0x2D20, 9, "7fff|0|0555|Pizza|"};
  InDialog<CModDir>([] { OpenPublicDirectory(kCmdDirAdd, {}); }, [&](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "07");
    d.SetItemText(CModDir::kNameEdit, "Pizza");
    d.SetItemText(CModDir::kNumberEdit, "0612");
    Announce(made);
    Prompts().Expect(platform::IDOK, "already used");
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
    EXPECT_EQ(d.GetItemText(CModDir::kNameEdit), "Pizza");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_FALSE(fake_.Item(0x2D20, 7).has_value());
}

// A new public entry at the proposed short number, which the PBX gives to an
// entry of its own meanwhile: refused, and the next free number proposed.
TEST_F(CreatedMeanwhileDialogsTest, ADirectoryEntryAtTheProposedShortNumberGivesWayToTheNextFree) {
  ConnectAndRead();
  Made made{};
  std::string proposed, shownAfter;
  InDialog<CModDir>([] { OpenPublicDirectory(kCmdDirAdd, {}); }, [&](CModDir& d) {
    proposed = d.GetItemText(CModDir::kDigitsEdit);
    d.SetItemText(CModDir::kNameEdit, "Taxi");
    d.SetItemText(CModDir::kNumberEdit, "0616");
    made = {0x2D20, static_cast<std::uint16_t>(std::stoi(proposed)), "7fff|0|0555|Theirs|"};
    Announce(made);
    Prompts().Expect(platform::IDOK, "Id already used!");
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
    EXPECT_EQ(d.GetItemText(CModDir::kNameEdit), "Taxi");
    shownAfter = d.GetItemText(CModDir::kDigitsEdit);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_NE(shownAfter, proposed) << "the taken number is still proposed";
  for (const auto& item : fake_.Items())
    if (item.token == 0x2D20) EXPECT_EQ(Shown(item.value).find("Taxi"), std::string::npos) << "entry " << item.id;
}

// Entry 1 (112) moved onto 05 "Bank", Yes to replace it; while that question
// waits, the PBX gives 112 to an entry of its own. After Yes the user is
// asked about the number too; No leaves everything as the PBX holds it.
TEST_F(CreatedMeanwhileDialogsTest, ADirectoryEntrysNumberIsCheckedAgainAfterTheReplaceQuestion) {
  fake_.SetItem(0x2D20, 5, testsupport::bytes::Fields({"7fff", "0", "0612", "Bank"}));
  ConnectAndRead();
  const Made made{0x2D20, 9, "7fff|0|112|Police|"};
  Prompts().Expect(platform::IDYES, "already exists", [&] { Announce(made); });
  Prompts().Expect(platform::IDNO, "Number already used!");
  InDialog<CModDir>([] { OpenPublicDirectory(kCmdDirModify, {1}); }, [&](CModDir& d) {
    d.SetItemText(CModDir::kDigitsEdit, "05");
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0) << "the dialog closed";
    EXPECT_EQ(d.GetItemText(CModDir::kDigitsEdit), "05");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ExpectHeld(made);
  EXPECT_EQ(Shown(fake_.Item(0x2D20, 1)), "7fff|0|112|Emergency|");
  EXPECT_EQ(Shown(fake_.Item(0x2D20, 5)), "7fff|0|0612|Bank|");
}

// The public directory's numbers cut from 3 digits to 2: entry 150 no longer
// fits; while the question waits, the PBX makes entry 120. After Yes the
// user is asked again, for both, and neither stays behind a count it does
// not fit.
TEST_F(CreatedMeanwhileDialogsTest, TheEntriesANumberLengthLosesAreListedAgainAfterItsQuestion) {
  fake_.SetTextItem(0x2D10, 0, "3");
  fake_.SetItem(0x2D20, 150, testsupport::bytes::Fields({"7fff", "0", "0555", "Far"}));
  ConnectAndRead();
  Prompts().Expect(platform::IDYES, "N. 1", [&] { Announce({0x2D20, 120, "7fff|0|0777|Near|"}); });
  Prompts().Expect(platform::IDYES, "N. 2");
  InDialog<CDirIdLen>([] { OpenPublicDirectory(kCmdDirDigits, {}); }, [](CDirIdLen& d) {
    d.SetItemText(CDirIdLen::kDigitsEdit, "2");
    d.PressButton(platform::IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(fake_.Item(0x2D20, 150).has_value());
  EXPECT_FALSE(fake_.Item(0x2D20, 120).has_value());
  EXPECT_EQ(Shown(fake_.Item(0x2D10, 0)), "2|");
  EXPECT_EQ(TheConfigImage().publicDir.FindByKey(120), nullptr);
}

// The desk's private entry 03 "Courier" moved onto 05 "Pizza", Yes to
// replace it; the PBX gives 05 to an entry of its own while the first key's
// rewrite waits. The move is undone, the user cancels the dialog: the key
// that called Courier calls 03 again, the one that called 05 still does, and
// the sheet's keys page shows the entries as stored (05 is the PBX's now).
constexpr unsigned kDirectoryPage = 32801;
constexpr std::uint16_t kFirstKey = 0x0800, kSecondKey = 0x0801;
constexpr std::uint16_t kPrivateEntry = 0x0300;  // + index, id = the owner

class UndoneMoveTest : public AnnouncedWhileSaving {};

TEST_F(UndoneMoveTest, APrivateEntryMovedOntoAnotherAndUndoneLeavesItsKeysAndTheKeysPageAsStored) {
  std::vector<std::string> keysBefore, keysAfter;
  const AnnouncedCase c{
      "PrivateDirectoryEntryReplacingTakenWhileAKeyFollows",
      [](testsupport::FakePbx& fake) {
        fake.SetItem(kPrivateEntry + 3, office::kDesk, testsupport::bytes::Fields({"0", "0298765", "Courier"}));
        fake.SetItem(kPrivateEntry + 5, office::kDesk, testsupport::bytes::Fields({"0", "0612", "Pizza"}));
        fake.SetTextItem(kFirstKey, office::kDesk, "20003");
        fake.SetTextItem(kSecondKey, office::kDesk, "20005");
      },
      [&] {
        SaveSheet(TK_EXTENSIONS, office::kDesk, kDirectoryPage, [&](CRecordSheet& sheet) {
          CExtKeys* keys = nullptr;
          int keysIndex = -1, dirIndex = -1;
          for (int i = 0; i < sheet.PageCount(); ++i) {
            if (auto* k = dynamic_cast<CExtKeys*>(sheet.Page(i))) keys = k, keysIndex = i;
            if (dynamic_cast<CExtDir*>(sheet.Page(i))) dirIndex = i;
          }
          EXPECT_NE(keys, nullptr);
          if (!keys || dirIndex < 0) return false;
          const auto names = [&] {
            return std::vector<std::string>{
                keys->KeyList()->topLevelItem(0)->text(CExtKeys::kColName).toStdString(),
                keys->KeyList()->topLevelItem(1)->text(CExtKeys::kColName).toStdString()};
          };
          sheet.SetActivePage(keysIndex);
          keysBefore = names();
          sheet.SetActivePage(dirIndex);
          auto* page = ActivePage<CExtDir>(sheet);
          platform::Dialog::SetModalHook<CModPDir>([](CModPDir& d) {
            d.SetItemText(CModPDir::kDigitsEdit, "05");
            d.PressButton(platform::IDOK);
            if (d.result() == 0) d.PressButton(platform::IDCANCEL);
            return d.result();
          });
          page->List()->SelectRowsWithData({3});
          page->PressButton(CExtDir::kModifyButton);
          sheet.SetActivePage(keysIndex);
          keysAfter = names();
          return true;
        });
      },
      kPrivateEntry + 5, office::kDesk, std::string("7fff\x7f" "0999\x7f" "Theirs"),
      [] {
        const CExtension* ext = TheConfigImage().extensions.FindByKey(office::kDesk);
        if (ext)
          for (const CPrivDirEntry& e : ext->privateDirectory)
            if (e.index == 5) return e.name.Bytes();
        return std::string("<none>");
      },
      "Theirs",
      AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, kFirstKey, office::kDesk},
  };
  Run(c, true);
  EXPECT_EQ(Shown(fake_.Item(kFirstKey, office::kDesk)), "20003|");
  EXPECT_EQ(Shown(fake_.Item(kSecondKey, office::kDesk)), "20005|");
  EXPECT_EQ(Shown(fake_.Item(kPrivateEntry + 3, office::kDesk)), "0|0298765|Courier|");
  ASSERT_EQ(keysBefore.size(), 2u);
  EXPECT_NE(keysBefore[1].find("Pizza"), std::string::npos) << keysBefore[1];
  ASSERT_EQ(keysAfter.size(), 2u);
  EXPECT_NE(keysAfter[0].find("Courier"), std::string::npos) << keysAfter[0];
  EXPECT_NE(keysAfter[1].find("Theirs"), std::string::npos) << "the keys page shows " << keysAfter[1];
}

}  // namespace
}  // namespace linktest::created_meanwhile_dialogs
