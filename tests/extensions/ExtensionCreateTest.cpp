// Creating extensions through the extension table's Add command: the
// new-extension dialog with its proposals and checks, the questions a
// creation may ask (IP phone, VPN count, pre-registered range) and the items
// written.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "rules/ExtensionCreate.h"
#include "extensions/ExtensionNumbers.h"
#include "ip/IpPhoneModels.h"
#include "extensions/ui/ExtensionCreation.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "ip/ui/IpPhone.h"
#include "ip/ui/NumVPN.h"
#include "ip/ui/TelIpPre.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "kit/EraseDlg.h"
#include "support/FakeLink.h"
#include "support/ImageOracle.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kAnalogue1 = 0x0101;   // 1/01, type 1
constexpr std::uint16_t kAnalogue2 = 0x0102;   // 1/02, type 1
constexpr std::uint16_t kBri = 0x0200;         // 2/00, type 4
constexpr std::uint16_t kEthernet = 0x0000;    // 0/00, type 9

class ExtensionCreateTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    Prepare();
  }
  virtual void Prepare() {
    // An empty configuration with two analogue ports, a BRI port and the
    // Ethernet port; company 0 has two working modes, company 1 three.
    TheConfigImage().Clear();
    DataMem().Clear();
    // The ports come from the card codes: the CPU card's 0/00 (Ethernet) and
    // 0/01, 1/00..1/03 analogue (4BCA), 2/00 and 2/02 basic rate (its options
    // item turns 2/00 to the extension side).
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(0, CARD_CPU)
                               .Card(1, CARD_PLUG_IN, PLUGIN_4BCA)
                               .Card(2, CARD_PLUG_IN, PLUGIN_ISDN_BRI)
                               .Number(TOKEN_PORT_OPTIONS, kBri, PORT_OPT_S0_SIDE)
                               .Items());
    FeedModeNames(0, 2);
    FeedModeNames(1, 3);
    theApp().ProfileLevel = 1;
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    ExtensionTableFixture::TearDown();
  }

  // Runs the Add command; `drive` works the live dialog, which is then exited.
  void RunAdd(const std::function<void(CNewInt&)>& drive) {
    platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
      drive(d);
      d.PressButton(IDCANCEL);
      return d.result();
    });
    Table().UpdateMenus();
    ASSERT_TRUE(Table().IsMenuCommandEnabled(kCmdExtAdd));
    Table().OnCommand(kCmdExtAdd);
  }
  static void Choose(platform::Dialog& d, int combo, const std::string& text) {
    auto* box = d.ControlAs<platform::ComboBox>(combo);
    const int row = box->findText(QString::fromStdString(text));
    ASSERT_GE(row, 0) << text;
    box->setCurrentIndex(row);
    emit box->activated(row);
  }
  static std::vector<std::string> Rows(platform::Dialog& d, int combo) {
    std::vector<std::string> rows;
    auto* box = d.ControlAs<platform::ComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) rows.push_back(box->itemText(i).toStdString());
    return rows;
  }
  // Creates with the given fields; the summary box is expected.
  static void Create(CNewInt& d, const std::string& port, const std::string& number, const std::string& name) {
    Choose(d, CNewInt::kPortCombo, port);
    if (!number.empty()) d.SetItemText(CNewInt::kNumberEdit, number);
    d.SetItemText(CNewInt::kNameEdit, name);
    d.PressButton(IDOK);
    // The dialog's loop delivers the tree's refresh before the next creation.
    platform::DrainPostedMessages();
  }
};

TEST_F(ExtensionCreateTest, TheFirstAnalogueExtensionGetsEveryDefaultAndTheOperatorGroup) {
  Prompts().Expect(IDOK, "New extension created:\nId = 0-0\nNumber = 200\nName = Anna\nCard/Port = 1/01\n");
  Prompts().Expect(IDYES, "At least one extension assigned to this card/port already exists");
  Prompts().Expect(IDOK, "New extension created:\nId = 0-1\nNumber = 201\nName = Bruno\nCard/Port = 1/01\n");
  Prompts().Expect(IDOK, "New extension created:\nId = 0-2\nNumber = 202\nName = Carla\nCard/Port = 1/02\n");
  RunAdd([&](CNewInt& d) {
    EXPECT_EQ(Rows(d, CNewInt::kPortCombo),
              (std::vector<std::string>{"0/00", "1/00", "1/01", "1/02", "1/03", "2/00", "AUDIO"}));
    EXPECT_EQ(Rows(d, CNewInt::kNodeCombo), std::vector<std::string>{"0"});  // 31 only above Installer
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "0");
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "200");
    Create(d, "1/01", "", "Anna");
    // The dialog stays open, preset for the next one.
    EXPECT_EQ(d.GetItemText(CNewInt::kNameEdit), "");
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "1");
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "201");
    Create(d, "1/01", "", "Bruno");  // the same port: asked, no CLI with base number
    Create(d, "1/02", "", "Carla");  // a free port
  });
  EXPECT_TRUE(Prompts().AllAnswered());

  struct Item {
    std::uint16_t token, id;
    const char* value;
  } items[] = {
      {0x101, 0x8000, "101"}, {0x102, 0x8000, "200"}, {0x103, 0x8000, "Anna"},
      // First ordinary extension on a free port: CLI with base number,
      // queuing, inclusion, name over key, pick up.
      {0x111, 0x8000, "2000e82"}, {0x10C, 0x8000, "1"}, {0x12F, 0x8000, "0"}, {0x114, 0x8000, "300"},
      {0x1F0, 0x8000, "1"}, {0x1F1, 0x8000, "1"}, {0x1E0, 0x8000, "1"}, {0x1E1, 0x8000, "1"},
      {0x1F2, 0x8000, "<none>"},  // company 1's third mode is not company 0's
      {0x117, 0x8000, "<none>"}, {0x432, 0x8000, "<none>"},
      {0x2401, 0x2000, "690"}, {0x2402, 0x2000, "OPERATOR"}, {0x2403, 0x2000, "4"}, {0x2404, 0x2000, "8000"},
      {0x111, 0x8001, "82"},   // shares the port, not the first: nothing more
      {0x111, 0x8002, "482"},  // a free port of its own: CLI with base number
  };
  for (const Item& item : items) {
    SCOPED_TRACE(testing::Message() << std::hex << item.token << "/" << item.id);
    EXPECT_EQ(Stored(item.token, item.id), item.value);
  }
  // The records are in the table and the tree selects the first one made last.
  const CExtension* anna = TheConfigImage().extensions.FindByKey(0x8000);
  ASSERT_NE(anna, nullptr);
  EXPECT_EQ(anna->name.Bytes(), "Anna");
  EXPECT_EQ(anna->routes[1], 1u);
  EXPECT_EQ(TheConfigImage().groups.FindByKey(0x2000)->members, std::vector<std::uint16_t>{0x8000});
  EXPECT_EQ(Table().LeafCount(), 3);
  std::vector<std::uint32_t> selected;
  for (const auto& leaf : tree->Root(TK_EXTENSIONS).leaves)
    if (leaf->selected) selected.push_back(leaf->key);
  EXPECT_EQ(selected, std::vector<std::uint32_t>{0x8002});
}

TEST_F(ExtensionCreateTest, ThePortRowsCarryPortCodesAndTheCreationTakesTheChosenRowsCode) {
  Prompts().Expect(IDOK, "Card/Port = Port two\n");
  RunAdd([&](CNewInt& d) {
    auto* box = d.ControlAs<platform::ComboBox>(CNewInt::kPortCombo);
    std::vector<std::int64_t> codes;
    for (int i = 0; i < box->count(); ++i) codes.push_back(box->itemData(i).toLongLong());
    EXPECT_EQ(codes, (std::vector<std::int64_t>{kEthernet, 0x0100, kAnalogue1, kAnalogue2, 0x0103, kBri, 0xFEF7}));
    // The rows' texts are for the user: the port comes from the row's code.
    box->setItemText(3, "Port two");
    Create(d, "Port two", "", "Anna");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x101, 0x8000), "102");
}

TEST_F(ExtensionCreateTest, ProposalsFollowThePortTypeTheNodeAndTheLastNumber) {
  AddExtension(0x8001, kAnalogue2, "101");
  AddExtension(0x8002, kAnalogue2, "102");
  AddExtension(0x8003, kAnalogue2, "150");
  theApp().ProfileLevel = 2;
  Prompts().AllowAny();
  RunAdd([&](CNewInt& d) {
    EXPECT_EQ(Rows(d, CNewInt::kNodeCombo), (std::vector<std::string>{"0", "31"}));
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "0");       // id 0 is free
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "151");  // all below 200: after the highest
    Choose(d, CNewInt::kPortCombo, "2/00");
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "400");  // BRI ports start at 400
    Choose(d, CNewInt::kNodeCombo, "31");
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "0");
    Choose(d, CNewInt::kNodeCombo, "0");
    Choose(d, CNewInt::kPortCombo, "1/01");
    // After a creation the proposal goes on from the number just created.
    Create(d, "1/01", "212", "");
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "213");
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "4");
    // A typed id is kept until the next creation attempt.
    d.SetItemText(CNewInt::kIdEdit, "9");
    Choose(d, CNewInt::kPortCombo, "1/02");
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "9");
  });
  ASSERT_NE(TheConfigImage().extensions.FindByKey(0x8000), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8000)->number, "212");
}

TEST_F(ExtensionCreateTest, EachCheckRefusesWithItsMessageAndKeepsTheDialogOpen) {
  AddExtension(0x8000, kAnalogue2, "1");
  AddExtension(0x8001, kAnalogue2, "300");
  const struct {
    const char* name;
    const char* id;
    const char* number;
    const char* expected;
  } cases[] = {
      {"node-id used", "1", "500", "Node-Id couple already used!"},
      {"id beyond 1023", "1024", "500", "Invalid Id!"},
      {"number used", "7", "300", "Number already used!"},
      {"existing number begins it", "7", "12", "Invalid number because containing"},
      {"letters", "7", "2a", "Invalid number!"},
      {"empty number, Installer", "7", "", "Invalid number!"},
      {"wildcard without IP phone", "7", "50?", "Invalid number!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prompts().Expect(IDOK, c.expected);
    RunAdd([&](CNewInt& d) {
      d.SetItemText(CNewInt::kIdEdit, c.id);
      d.SetItemText(CNewInt::kNumberEdit, c.number);
      if (std::string(c.number).find('?') != std::string::npos)
        d.CheckButton(CNewInt::kIpPhoneCheck, platform::BST_UNCHECKED);
      d.PressButton(IDOK);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
  }
  // "1" when "12" exists is accepted: only an existing number that begins the
  // new one is refused.
  unsigned id = 0;
  EXPECT_TRUE(ValidateExtensionNumber(TheConfigImage().extensions, "30", true, id, 0));
  EXPECT_FALSE(ValidateExtensionNumber(TheConfigImage().extensions, "3001", true, id, 0));
  EXPECT_EQ(id, 189u);
}

TEST_F(ExtensionCreateTest, AnEmptyNumberAboveInstallerNeedsANameAndAConfirmation) {
  theApp().ProfileLevel = 2;
  Prompts().Expect(IDOK, "Impossible to create an extension with no number and name!");
  Prompts().Expect(IDNO, "Setting an empty number the extension will become unreachable!");
  Prompts().Expect(IDYES, "Setting an empty number the extension will become unreachable!");
  Prompts().Expect(IDOK, "New extension created:");
  RunAdd([&](CNewInt& d) {
    d.SetItemText(CNewInt::kNumberEdit, "");
    d.PressButton(IDOK);
    d.SetItemText(CNewInt::kNameEdit, "Door");
    d.PressButton(IDOK);  // answered No: nothing
    d.PressButton(IDOK);
    // After an empty number the proposal starts at 0, which no extension
    // holds: an empty number is not the number 0.
    EXPECT_EQ(d.GetItemText(CNewInt::kNumberEdit), "0");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ASSERT_EQ(TheConfigImage().extensions.Count(), 1u);
  EXPECT_EQ(Stored(0x102, 0x8000), "<none>");
  EXPECT_EQ(Stored(0x103, 0x8000), "Door");
}

TEST_F(ExtensionCreateTest, AnIpPhoneExtensionTakesThePhoneOfTheDialog) {
  const int snom = 16;  // Snom 300
  ASSERT_NE(FindIpPhoneModel(snom), nullptr);
  Prompts().Expect(IDOK, "New extension created:");
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    Choose(d, CIpPhone::kVendorCombo, "Snom");
    Choose(d, CIpPhone::kModelCombo, FindIpPhoneModel(snom)->name);
    d.SetItemText(CIpPhone::kMacEdit, "00041325abcd");
    d.SetItemText(CIpPhone::kAddressEdit, "10.0.0.9");  // only an outside PBX keeps an address
    d.PressButton(IDOK);
    return d.result();
  });
  RunAdd([&](CNewInt& d) {
    EXPECT_TRUE(d.IsControlEnabled(CNewInt::kIpPhoneCheck));
    d.PressButton(CNewInt::kIpPhoneCheck);
    // The Ethernet port and node 0, both locked.
    EXPECT_EQ(d.ComboGetCurSel(CNewInt::kPortCombo), 0);
    EXPECT_FALSE(d.IsControlEnabled(CNewInt::kPortCombo));
    EXPECT_FALSE(d.IsControlEnabled(CNewInt::kNodeCombo));
    d.SetItemText(CNewInt::kNumberEdit, "220");
    d.PressButton(IDOK);
    d.PressButton(CNewInt::kIpPhoneCheck);  // unchecked: unlocked
    EXPECT_TRUE(d.IsControlEnabled(CNewInt::kPortCombo));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x11D, 0x8000), std::string("7f000001\0" "13c4", 13));
  EXPECT_EQ(Stored(0x118, 0x8000), "10");
  EXPECT_EQ(Stored(0x10B, 0x8000), "00041325ABCD");
  EXPECT_EQ(Stored(0x120, 0x8000), "Ringer3");  // a Snom phone's default tone
  EXPECT_EQ(Stored(0x126, 0x8000), "<none>");   // 0 dB
  EXPECT_EQ(Stored(0x101, 0x8000), "0");
  // "Active" from the dialog, the IP-phone flag from the defaults.
  EXPECT_EQ(Stored(0x117, 0x8000), "804");
  const CExtension& ext = *TheConfigImage().extensions.FindByKey(0x8000);
  EXPECT_TRUE(ext.HasIpPhone());
  EXPECT_EQ(ext.model, snom);
  EXPECT_EQ(theApp().ProgramKey.ReadDword(CIpPhone::kLastIpPhoneValue).value_or(0), static_cast<std::uint32_t>(snom));
}

// A ring tone typed with accented letters reaches the PBX one byte per letter.
TEST_F(ExtensionCreateTest, ANewIpPhonesTypedRingToneIsStoredInThePbxCodePage) {
  const int t26p = 20;  // Yealink: a ring tone of free text
  Prompts().Expect(IDOK, "New extension created:");
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    Choose(d, CIpPhone::kVendorCombo, "Yealink");
    Choose(d, CIpPhone::kModelCombo, FindIpPhoneModel(t26p)->name);
    d.SetItemText(CIpPhone::kRingEdit, "Mélodie");
    d.PressButton(IDOK);
    return d.result();
  });
  RunAdd([&](CNewInt& d) {
    d.PressButton(CNewInt::kIpPhoneCheck);
    d.SetItemText(CNewInt::kNumberEdit, "220");
    d.PressButton(IDOK);
  });
  ASSERT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x120, 0x8000), "M\xE9lodie");
}

// A new IP phone's key layout is stored with it: a read of the items gives
// the same ten keys, and erasing the extension a tenth key calls clears it.
TEST_F(ExtensionCreateTest, ANewIpPhonesKeyLayoutIsStoredSoAReadKeepsEveryKey) {
  const int t26p = 20;  // Yealink, ten keys
  ASSERT_NE(FindIpPhoneModel(t26p), nullptr);
  Prompts().Expect(IDOK, "New extension created:");
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    Choose(d, CIpPhone::kVendorCombo, "Yealink");
    Choose(d, CIpPhone::kModelCombo, FindIpPhoneModel(t26p)->name);
    d.PressButton(IDOK);
    return d.result();
  });
  RunAdd([&](CNewInt& d) {
    d.PressButton(CNewInt::kIpPhoneCheck);
    d.SetItemText(CNewInt::kNumberEdit, "220");
    d.PressButton(IDOK);
  });
  ASSERT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x11F, 0x8000), std::string("1\0a", 3));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8000)->keyCount, 10);
  // Extension 221 on F10, as the keys page programs it.
  AddExtension(0x8001, kAnalogue1, "221");
  Feed(0x809, 0x8000, "18001");

  // The extension as a read of its stored items makes it.
  CExtensionRecords reread;
  for (const sConfigKey item : DataMem().KeysOfId(0x8000)) {
    const CDataMemRec* rec = DataMem().Lookup(item);
    if (reread.TakesItem(rec->Token(), rec->Id())) reread.ApplyItem(rec->Token(), rec->Id(), rec->Value(), rec->ValueLength());
  }
  ASSERT_NE(reread.FindByKey(0x8000), nullptr);
  EXPECT_EQ(reread.FindByKey(0x8000)->keyCount, 10);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8000)->keyCount, 10);
  // The tree's Erase of 221, confirmed.
  tree->RebuildAll(false);
  platform::DrainPostedMessages();
  theApp().SelectedTableKind = TK_EXTENSIONS;
  for (auto& leaf : tree->Root(TK_EXTENSIONS).leaves) leaf->selected = leaf->key == 0x8001 ? 1 : 0;
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  ASSERT_TRUE(tree->EraseSelected());
  platform::DrainPostedMessages();
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001), nullptr);
  EXPECT_EQ(Stored(0x809, 0x8000), "<none>");
}

// While connected, a new IP phone whose model group has no firmware version
// chosen in the configuration's provisioning selections is reminded of it.
TEST_F(ExtensionCreateTest, ANewIpPhoneIsRemindedOfAMissingFirmwareVersion) {
  const int snom = 16;  // Snom 300: the first group of the Snom page
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    Choose(d, CIpPhone::kVendorCombo, "Snom");
    Choose(d, CIpPhone::kModelCombo, FindIpPhoneModel(snom)->name);
    d.SetItemText(CIpPhone::kMacEdit, "00041325abcd");
    d.PressButton(IDOK);
    return d.result();
  });
  struct Case {
    const char* name;
    const char* version;  // chosen for the group; empty: none
    bool reminded;
  } cases[] = {{"no version chosen", "", true}, {"a version chosen", "8.9.3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    Feed(0x2756, 0x0500, c.version);  // the Snom page's first version label
    connection::SetLinkState(1);
    testsupport::FakeLink link;
    const std::size_t shown = Prompts().Shown().size();
    Prompts().Expect(IDOK, "New extension created:");
    if (c.reminded) Prompts().Expect(IDOK, "Remind to set firmware version for Ip Phones");
    RunAdd([&](CNewInt& d) {
      d.PressButton(CNewInt::kIpPhoneCheck);
      d.SetItemText(CNewInt::kNumberEdit, "220");
      d.PressButton(IDOK);
    });
    connection::SetLinkState(0xFF);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), shown + (c.reminded ? 2 : 1));
    EXPECT_NE(TheConfigImage().extensions.FindByKey(0x8000), nullptr);
  }
}

TEST_F(ExtensionCreateTest, CancellingTheIpPhoneCreatesNothing) {
  const std::size_t items = DataMem().Keys().size();
  platform::Dialog::SetModalHook<CIpPhone>([](CIpPhone& d) {
    d.PressButton(IDCANCEL);
    return d.result();
  });
  RunAdd([&](CNewInt& d) {
    d.PressButton(CNewInt::kIpPhoneCheck);
    d.SetItemText(CNewInt::kNumberEdit, "220");
    d.SetItemText(CNewInt::kNameEdit, "Phone");
    d.PressButton(IDOK);
    EXPECT_EQ(d.GetItemText(CNewInt::kNameEdit), "");  // reset as after a creation
  });
  EXPECT_EQ(TheConfigImage().extensions.Count(), 0u);
  EXPECT_EQ(DataMem().Keys().size(), items);
}

class VpnCreateTest : public ExtensionCreateTest {
 protected:
  void Prepare() override {
    ExtensionCreateTest::Prepare();
    Feed(0x2719, 0x0500, "1001");   // the own node is node 1
    Feed(0x3903, 0x1001, "Home");
    Feed(0x3903, 0x1002, "Milan");  // a VPN node: node 2
  }
  // Creates on the VPN port of node 2 with the count answered.
  void CreateOnVpn(const std::string& id, const std::string& number, int count) {
    platform::Dialog::SetModalHook<CNumVPN>([count](CNumVPN& d) {
      EXPECT_EQ(d.GetItemText(CNumVPN::kCountEdit), "1");
      d.SetItemText(CNumVPN::kCountEdit, std::to_string(count));
      d.PressButton(IDOK);
      return d.result();
    });
    RunAdd([&](CNewInt& d) {
      Choose(d, CNewInt::kPortCombo, "VPN");
      EXPECT_EQ(Rows(d, CNewInt::kNodeCombo), std::vector<std::string>{"2"});  // network nodes only
      d.SetItemText(CNewInt::kIdEdit, id);
      d.SetItemText(CNewInt::kNumberEdit, number);
      d.PressButton(IDOK);
    });
  }
};

TEST_F(VpnCreateTest, ACountMakesConsecutiveIdsNumbersAndPorts) {
  CreateOnVpn("5", "300", 3);
  const std::uint16_t base = 0x8000 | 2 << 10;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto key = static_cast<std::uint16_t>(base | (5 + i));
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->number, std::to_string(300 + i));
    const char* ports[] = {"fb00", "fb01", "fb02"};
    EXPECT_EQ(Stored(0x101, key), ports[i]);
  }
  EXPECT_EQ(Prompts().Shown().size(), 0u);  // no summary for a run of three
}

TEST_F(VpnCreateTest, AFurtherKeyOrNumberInUseStopsTheRunBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    std::function<void()> existing;
    const char* message;
  } cases[] = {
      {"third number taken",
       [this] { AddExtension(0x8000, kAnalogue1, "302"); },
       "Number already used! (302)"},
      {"second key taken",
       [this] { AddExtension(0x8806, kAnalogue1, "900"); },
       "Node-Id couple already used! (2-6)"},
      {"a further number begins with an existing one",
       [this] { AddExtension(0x8000, kAnalogue1, "30"); },
       "Invalid number because containing\nprefix already used! (300)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.existing();
    const std::size_t items = DataMem().Keys().size();
    Prompts().Expect(IDOK, c.message);
    CreateOnVpn("5", "299", 4);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(DataMem().Keys().size(), items);  // nothing written
    EXPECT_EQ(TheConfigImage().extensions.Count(), 1u);
  }
}

// The further numbers of a run meet the group numbers and feature codes as
// the first one does: a question naming the number, whose No writes nothing.
TEST_F(VpnCreateTest, AFurtherNumberThatAGroupOrFeatureCodeBeginsIsAskedAboutBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    std::function<void()> existing;
    const char* question;
  } cases[] = {
      {"a group number", [this] { Feed(0x2401, 0x2005, "30"); },
       "The extension 300 isn't selectable because contains as prefix the group 30."},
      {"a feature code", [this] { Feed(0x2501, 0x11, "301"); },
       "The extension 301 isn't selectable because contains as prefix\nthe service 'Menu (code 301)'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    c.existing();
    const std::size_t items = DataMem().Keys().size();
    const std::size_t extensions = TheConfigImage().extensions.Count();
    const std::size_t shown = Prompts().Shown().size();
    Prompts().Expect(IDNO, c.question);
    CreateOnVpn("5", "299", 4);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), shown + 1);  // the question, no further message
    EXPECT_EQ(DataMem().Keys().size(), items);
    EXPECT_EQ(TheConfigImage().extensions.Count(), extensions);
  }
}

// The PBX takes the typed key while a question about a further number is
// open: the run passes over it, and the summary names the extension made,
// not the PBX's one.
TEST_F(VpnCreateTest, TheSummaryNamesTheExtensionMadeWhenThePbxTookTheTypedKey) {
  Feed(0x2401, 0x2005, "30");
  Prompts().Expect(IDYES, "The extension 300 isn't selectable", [this] { Feed(0x0102, 0x8805, "777"); });
  Prompts().Expect(IDOK, "created");
  CreateOnVpn("5", "299", 2);
  EXPECT_TRUE(Prompts().AllAnswered());
  ASSERT_NE(TheConfigImage().extensions.FindByKey(0x8806), nullptr);
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8806)->number, "300");
  const std::string summary = Prompts().Texts().back();
  EXPECT_NE(summary.find("2-6"), std::string::npos) << summary;
  EXPECT_NE(summary.find("300"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("777"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("2-5"), std::string::npos) << summary;
}

TEST_F(ExtensionCreateTest, PreRegisteredPhonesAreCreatedForTheWholeRange) {
  AddExtension(0x8000, kAnalogue1, "20");
  platform::Dialog::SetModalHook<CTelIpPre>([](CTelIpPre& d) {
    EXPECT_EQ(d.GetItemText(CTelIpPre::kFirstEdit), "301");
    EXPECT_EQ(d.GetItemText(CTelIpPre::kPortEdit), "5060");
    d.SetItemText(CTelIpPre::kLastEdit, "303");
    d.SetItemText(CTelIpPre::kAddressEdit, "192.168.1.50");
    d.SetItemText(CTelIpPre::kPortEdit, "");
    d.PressButton(IDOK);
    return d.result();
  });
  bool group = false;
  bool failed = true;
  int model = 0;
  std::vector<std::uint16_t> created;
  EXPECT_EQ(CreateExtension(0x8001, "301", PbxText::Stored("Ignored"), kEthernet, false, 0, false, false, true, -1, group, model, failed,
                            created),
            3);
  EXPECT_FALSE(failed);
  EXPECT_EQ(created, (std::vector<std::uint16_t>{0x8001, 0x8002, 0x8003}));
  for (std::uint16_t key : {0x8001, 0x8002, 0x8003}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Stored(0x11D, key), std::string("c0a80132\0" "13c4", 13));
    EXPECT_EQ(Stored(0x117, key), "10");
    EXPECT_EQ(Stored(0x103, key), "<none>");  // a pre-registered phone has no name
  }
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8003)->number, "303");
}

TEST_F(ExtensionCreateTest, ThePreRegisteredRangeIsCheckedNumberByNumber) {
  AddExtension(0x8000, kAnalogue1, "20");
  AddExtension(0x8001, kAnalogue1, "253");
  const struct {
    const char* first;
    const char* last;
    const char* address;
    const char* port;
    const char* message;
    int focus;
  } cases[] = {
      {"201", "205", "10.0.0.1", "", "Invalid number because containing", CTelIpPre::kFirstEdit},
      {"251", "255", "10.0.0.1", "", "Invalid range!", CTelIpPre::kFirstEdit},
      {"260", "259", "10.0.0.1", "", "Invalid range!", CTelIpPre::kLastEdit},
      {"300", "301", "", "", "Specify an IP address!", CTelIpPre::kAddressEdit},
      {"300", "301", "10.0.0.1", "70000", "Invalid number!", CTelIpPre::kPortEdit},
      {"300", "1400", "10.0.0.1", "", "Invalid range!", CTelIpPre::kLastEdit},  // more than a node's ids
      {"", "3", "10.0.0.1", "", "Invalid number!", CTelIpPre::kFirstEdit},  // no first number
      {"0", "", "10.0.0.1", "", "Invalid number!", CTelIpPre::kLastEdit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Prompts().Expect(IDOK, c.message);
    CTelIpPre d({"20", "253"}, "300");
    platform::Dialog::SetModalHook<CTelIpPre>([&](CTelIpPre& dlg) {
      dlg.SetItemText(CTelIpPre::kFirstEdit, c.first);
      dlg.SetItemText(CTelIpPre::kLastEdit, c.last);
      dlg.SetItemText(CTelIpPre::kAddressEdit, c.address);
      dlg.SetItemText(CTelIpPre::kPortEdit, c.port);
      dlg.PressButton(IDOK);
      EXPECT_TRUE(dlg.Control(c.focus)->hasFocus() || QApplication::focusWidget() == nullptr);
      dlg.PressButton(IDCANCEL);
      return dlg.result();
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

}  // namespace

namespace {

TEST_F(ExtensionCreateTest, AWriteTheUserStopsClosesTheDialogWithoutTouchingMore) {
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};  // port written, number refused
  Prompts().Expect(IDYES);  // stop and be disconnected
  int result = 0;
  bool writeFailed = false;
  platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
    d.SetItemText(CNewInt::kNumberEdit, "200");
    d.PressButton(IDOK);
    result = d.result();
    writeFailed = d.WriteFailed();  // ended as the record dialogs end after a failed write
    return result;
  });
  Table().UpdateMenus();
  Table().OnCommand(kCmdExtAdd);
  EXPECT_TRUE(Prompts().AllAnswered());  // no summary
  EXPECT_EQ(link.linkLostCalls, 1);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(writeFailed);
  // The record was listed before its first write; it stays with the items
  // the PBX took, without the number it refused: the image and the data
  // memory agree.
  ASSERT_EQ(TheConfigImage().extensions.Count(), 1u);
  const CExtension& ext = *TheConfigImage().extensions.Records().front();
  EXPECT_NE(Stored(0x101, ext.key), "<none>");
  EXPECT_EQ(Stored(0x102, ext.key), "<none>");
  EXPECT_EQ(ext.number, "");
}

}  // namespace

namespace {

// The IP phone's fields are checked in order before the creation goes on.
TEST_F(ExtensionCreateTest, TheIpPhoneRefusesWhatThePhoneCannotTake) {
  const CExtension& other = AddExtension(0x8005, kEthernet, "205", "Desk");
  Feed(0x11D, 0x8005, "c0a80015\x7f" "13c4");
  Feed(0x10B, 0x8005, "00041325ABCD");
  AddExtension(0x8006, kAnalogue1, "206");
  Feed(0x10B, 0x8006, "00041325EEEE");  // no IP phone: its MAC does not count
  ASSERT_TRUE(other.HasIpPhone());
  const struct {
    const char* name;
    const char* mac;
    const char* sip;
    const char* rtp;
    const char* message;  // empty: accepted
  } cases[] = {
      {"MAC of 11 characters", "00041325ABC", "5060", "", "MAC-address must contain 12 digits!"},
      {"MAC with a G", "00041325ABCG", "5060", "", "Digit only the following characters"},
      {"MAC of another phone, in lower case", "00041325abcd", "5060", "", "MAC-address already used! (Ext. 205-Desk)"},
      {"odd SIP port", "", "5061", "", "Invalid number!"},
      {"RTP port equal to the SIP port", "", "5060", "5060", "Invalid number!"},
      {"RTP port below 1024", "", "5060", "1000", "Invalid number!"},
      {"odd RTP port", "", "5060", "7001", "Invalid number!"},
      {"MAC of an extension without phone, even RTP port", "00041325eeee", "5062", "7000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    CIpPhone d("230");
    platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& dlg) {
      Choose(dlg, CIpPhone::kVendorCombo, "Snom");
      dlg.SetItemText(CIpPhone::kMacEdit, c.mac);
      dlg.SetItemText(CIpPhone::kSipEdit, c.sip);
      dlg.SetItemText(CIpPhone::kRtpEdit, c.rtp);
      dlg.PressButton(IDOK);
      if (dlg.result() != IDOK) dlg.PressButton(IDCANCEL);
      return dlg.result();
    });
    const int result = d.DoModal();
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(result, *c.message ? IDCANCEL : IDOK);
    if (!*c.message) {
      EXPECT_EQ(d.Result().mac.Bytes(), "00041325EEEE");
      EXPECT_EQ(d.Result().sipPort, "5062");
      EXPECT_EQ(d.Result().rtpPort, "7000");
      EXPECT_TRUE(d.Result().accepted);
    }
  }
}

}  // namespace

namespace {

// A device of an outside PBX keeps the address typed for it, and its number
// may end in wildcards: typing one ticks "IP Phone".
TEST_F(ExtensionCreateTest, AnOutsidePbxKeepsItsAddressAndMayEndInWildcards) {
  Prompts().Expect(IDOK, "New extension created:");
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
    Choose(d, CIpPhone::kVendorCombo, "Ext Pabx");
    EXPECT_TRUE(d.IsControlEnabled(CIpPhone::kAddressEdit));
    d.SetItemText(CIpPhone::kAddressEdit, "10.0.0.9");
    d.SetItemText(CIpPhone::kPortEdit, "5070");
    d.PressButton(IDOK);
    return d.result();
  });
  RunAdd([&](CNewInt& d) {
    d.SetItemText(CNewInt::kNumberEdit, "23??");
    EXPECT_EQ(d.IsButtonChecked(CNewInt::kIpPhoneCheck), platform::BST_CHECKED);
    EXPECT_TRUE(d.IsControlEnabled(CNewInt::kPortCombo));  // ticked, not locked
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x102, 0x8000), "23??");
  EXPECT_EQ(Stored(0x11D, 0x8000), std::string("a000009\0" "13ce", 12));
  EXPECT_EQ(Stored(0x118, 0x8000), "30");  // device code 48
}

}  // namespace

namespace {

// "IP phones pre-registered" beside "IP Phone": offered under the same rule,
// locking the Ethernet port and node 0 as it does, the two excluding each
// other; a pre-registered phone gets no name, so the name field is locked.
TEST_F(ExtensionCreateTest, ThePreRegisteredBoxLocksThePortAndNodeAndExcludesIpPhone) {
  using platform::BST_CHECKED;
  using platform::BST_UNCHECKED;
  RunAdd([&](CNewInt& d) {
    ASSERT_TRUE(d.IsControlEnabled(CNewInt::kPreRegisteredCheck));
    EXPECT_EQ(d.GetItemText(CNewInt::kPreRegisteredCheck), "IP phones pre-registered");
    Choose(d, CNewInt::kPortCombo, "1/02");
    d.SetItemText(CNewInt::kNameEdit, "Desk");
    const struct {
      const char* step;
      int press;                 // the box pressed, or 0 for the number typed below
      int ipPhone, preRegistered;  // the boxes' states after the step
      bool locked;               // port and node locked on 0/00 and node 0
    } steps[] = {
        {"pre-registered ticked", CNewInt::kPreRegisteredCheck, BST_UNCHECKED, BST_CHECKED, true},
        {"IP Phone ticked", CNewInt::kIpPhoneCheck, BST_CHECKED, BST_UNCHECKED, true},
        {"pre-registered ticked again", CNewInt::kPreRegisteredCheck, BST_UNCHECKED, BST_CHECKED, true},
        {"pre-registered unticked", CNewInt::kPreRegisteredCheck, BST_UNCHECKED, BST_UNCHECKED, false},
        {"pre-registered ticked once more", CNewInt::kPreRegisteredCheck, BST_UNCHECKED, BST_CHECKED, true},
        {"a number ending in '?'", 0, BST_CHECKED, BST_UNCHECKED, true},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.step);
      if (s.press)
        d.PressButton(s.press);
      else
        d.SetItemText(CNewInt::kNumberEdit, "23?");
      EXPECT_EQ(d.IsButtonChecked(CNewInt::kIpPhoneCheck), s.ipPhone);
      EXPECT_EQ(d.IsButtonChecked(CNewInt::kPreRegisteredCheck), s.preRegistered);
      EXPECT_EQ(d.IsControlEnabled(CNewInt::kPortCombo), !s.locked);
      EXPECT_EQ(d.IsControlEnabled(CNewInt::kNodeCombo), !s.locked);
      if (s.locked) {
        EXPECT_EQ(d.ComboGetCurSel(CNewInt::kPortCombo), 0);
      }
      if (s.preRegistered == BST_CHECKED) {
        EXPECT_FALSE(d.IsControlEnabled(CNewInt::kNameEdit));
        EXPECT_EQ(d.GetItemText(CNewInt::kNameEdit), "");
      }
    }
  });
  // Without a port of type 9 neither box is offered.
  testsupport::LoadItems(testsupport::ConfigBuilder().Card(0, CARD_NONE).Items());  // no CPU card: no Ethernet port
  RunAdd([&](CNewInt& d) {
    EXPECT_FALSE(d.IsControlEnabled(CNewInt::kIpPhoneCheck));
    EXPECT_FALSE(d.IsControlEnabled(CNewInt::kPreRegisteredCheck));
  });
}

// A range of one pre-registered phone is summed up like an IP phone, notes the
// PBX reset on an older PBX, and has no firmware reminder (no model chosen).
TEST_F(ExtensionCreateTest, APreRegisteredPhoneIsSummedUpAndNotesTheResetWithoutAReminder) {
  theApp().PbxGeneration = 4;
  connection::SetLinkState(1);
  testsupport::FakeLink link;
  platform::Dialog::SetModalHook<CTelIpPre>([](CTelIpPre& d) {
    EXPECT_EQ(d.GetItemText(CTelIpPre::kFirstEdit), "230");  // the number typed
    EXPECT_EQ(d.GetItemText(CTelIpPre::kLastEdit), "230");
    d.SetItemText(CTelIpPre::kAddressEdit, "192.168.1.40");
    d.PressButton(IDOK);
    return d.result();
  });
  Prompts().Expect(IDOK, "New extension created:\nId = 0-0\nNumber = 230\nName = \nCard/Port = 0/00\n");
  RunAdd([&](CNewInt& d) {
    d.PressButton(CNewInt::kPreRegisteredCheck);
    d.SetItemText(CNewInt::kNumberEdit, "230");
    d.PressButton(IDOK);
  });
  connection::SetLinkState(0xFF);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_NE(theApp().ResetPending, 0);
  const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8000);
  ASSERT_NE(ext, nullptr);
  EXPECT_TRUE(ext->IsPreRegistered());
  EXPECT_EQ(ext->ipAddress, 0xC0A80128u);
  EXPECT_EQ(Stored(0x117, 0x8000), "10");
}

// The range may start at another number than the one typed: the summary
// shows the number created, and a changed first number meets the group
// numbers and feature codes as the typed one did.
TEST_F(ExtensionCreateTest, AFirstNumberChangedForThePreRegisteredRangeIsShownAndChecked) {
  const struct {
    const char* name;
    const char* first;      // chosen in the range dialog
    int answer;             // to the question about group 30; 0: none asked
    const char* summary;    // empty: nothing created
  } cases[] = {
      {"changed, free", "240", 0, "New extension created:\nId = 0-0\nNumber = 240\nName = \nCard/Port = 0/00\n"},
      {"changed into a group's prefix, refused", "300", IDNO, ""},
      {"changed into a group's prefix, accepted", "300", IDYES,
       "New extension created:\nId = 0-0\nNumber = 300\nName = \nCard/Port = 0/00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    Feed(0x2401, 0x2005, "30");  // group 30
    const std::size_t shown = Prompts().Shown().size();
    if (c.answer) Prompts().Expect(c.answer, "The extension 300 isn't selectable because contains as prefix the group 30.");
    if (*c.summary) Prompts().Expect(IDOK, c.summary);
    platform::Dialog::SetModalHook<CTelIpPre>([&](CTelIpPre& d) {
      d.SetItemText(CTelIpPre::kFirstEdit, c.first);
      d.SetItemText(CTelIpPre::kLastEdit, c.first);
      d.SetItemText(CTelIpPre::kAddressEdit, "192.168.1.40");
      d.PressButton(IDOK);
      return d.result();
    });
    RunAdd([&](CNewInt& d) {
      d.PressButton(CNewInt::kPreRegisteredCheck);
      d.SetItemText(CNewInt::kNumberEdit, "230");
      d.PressButton(IDOK);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Prompts().Shown().size(), shown + (c.answer ? 1 : 0) + (*c.summary ? 1 : 0));
    const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8000);
    EXPECT_EQ(ext != nullptr, *c.summary != '\0');
    if (ext) {
      EXPECT_EQ(ext->number, c.first);
    }
  }
}

// The range is checked against the numbers as they are stored, as New checks
// them, and every number of it has the width of the first one.
TEST_F(ExtensionCreateTest, ThePreRegisteredRangeIsTheTextsTypedCheckedAsDialled) {
  using Numbers = std::vector<std::string>;
  const struct {
    Numbers existing;
    const char* first;
    const char* last;
    const char* refusal;  // empty: the range is created
    Numbers created;
  } cases[] = {
      {{"021"}, "21", "21", "", {"21"}},
      {{"*5", "#9", ""}, "0300", "0301", "", {"0300", "0301"}},
      {{}, "0021", "0023", "", {"0021", "0022", "0023"}},
      {{}, "0098", "0102", "", {"0098", "0099", "0100", "0101", "0102"}},
      {{}, "98", "101", "", {"98", "99", "100", "101"}},
      {{}, "0021", "23", "Invalid range!", {}},
      {{}, "21", "0023", "Invalid range!", {}},
      {{"0022"}, "0021", "0023", "Invalid range!", {}},
      {{"22"}, "0021", "0023", "", {"0021", "0022", "0023"}},
  };
  Prompts().AnswerEvery(IDOK, "New extension");
  Prompts().AnswerEvery(IDYES, "contains as prefix\nthe service");  // trunk selection 0, operator 9
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.last);
    Prepare();
    std::uint16_t other = 0x8010;
    for (const std::string& number : c.existing) AddExtension(other++, kAnalogue1, number);
    bool refused = false;
    platform::Dialog::SetModalHook<CTelIpPre>([&](CTelIpPre& d) {
      if (*c.refusal) Prompts().Expect(IDOK, c.refusal);
      d.SetItemText(CTelIpPre::kFirstEdit, c.first);
      d.SetItemText(CTelIpPre::kLastEdit, c.last);
      d.SetItemText(CTelIpPre::kAddressEdit, "192.168.1.40");
      d.PressButton(IDOK);
      if (d.result() == IDOK) return IDOK;
      refused = true;
      d.PressButton(IDCANCEL);
      return d.result();
    });
    RunAdd([&](CNewInt& d) {
      d.PressButton(CNewInt::kPreRegisteredCheck);
      d.SetItemText(CNewInt::kNumberEdit, c.first);
      d.PressButton(IDOK);
    });
    EXPECT_EQ(refused, *c.refusal != '\0');
    Numbers created;
    for (std::uint16_t key = 0x8000; key < 0x8010; ++key)
      if (const CExtension* ext = TheConfigImage().extensions.FindByKey(key)) created.push_back(Stored(0x102, key));
    EXPECT_EQ(created, c.created);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

// A partial address typed at creation is stored as the check read it, blank
// parts as 0; a blank field is refused.
TEST_F(ExtensionCreateTest, AGatewayAddressTypedAtCreationIsWholeAndNotZero) {
  const struct {
    const char* typed;
    const char* stored;  // empty: refused with the message
    const char* message;
  } cases[] = {
      {"10.0.7.1", "a000701\0" "13d0", "New extension created:"},
      // Zeros filled in would make another address.
      {"10.0.7", "", "Incomplete IP address"},
      {"10.0.0.", "", "Incomplete IP address"},
      // Address 0 is no IP phone: the extension would lose its phone.
      {"0.0.0.0", "", "Specify an IP address!"},
      {"", "", "Specify an IP address!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Prepare();
    Prompts().Expect(IDOK, c.message);
    platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
      Choose(d, CIpPhone::kVendorCombo, "Gateway int.");
      d.SetItemText(CIpPhone::kAddressEdit, c.typed);
      d.SetItemText(CIpPhone::kPortEdit, "5072");
      if (d.IsControlEnabled(CIpPhone::kTrunkCombo)) d.ComboSetCurSel(CIpPhone::kTrunkCombo, 0);  // None
      d.PressButton(IDOK);
      if (!*c.stored) d.PressButton(IDCANCEL);  // refused: the dialog stayed open
      return d.result();
    });
    RunAdd([&](CNewInt& d) {
      d.PressButton(CNewInt::kIpPhoneCheck);
      d.SetItemText(CNewInt::kNumberEdit, "220");
      d.PressButton(IDOK);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    if (*c.stored) {
      EXPECT_EQ(Stored(0x11D, 0x8000), std::string(c.stored, std::string(c.stored).size() + 5));
    } else {
      EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8000), nullptr);
    }
  }
}

// A gateway interface and an outside PBX keep the address and port typed at
// creation; a phone whose address field is locked keeps none of it.
TEST_F(ExtensionCreateTest, AGatewayKeepsTheAddressTypedAtCreation) {
  const struct {
    const char* vendor;
    const char* model;  // empty: a vendor without models
    const char* stored;
  } cases[] = {
      {"Gateway int.", "", "a000007\0" "13d0"},
      {"Ext Pabx", "", "a000007\0" "13d0"},
      {"Snom", "320", "7f000001\0" "13c4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vendor);
    Prepare();
    Prompts().Expect(IDOK, "New extension created:");
    platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& d) {
      Choose(d, CIpPhone::kVendorCombo, c.vendor);
      if (*c.model) Choose(d, CIpPhone::kModelCombo, c.model);
      d.SetItemText(CIpPhone::kAddressEdit, "10.0.0.7");
      d.SetItemText(CIpPhone::kPortEdit, "5072");
      if (d.IsControlEnabled(CIpPhone::kTrunkCombo)) d.ComboSetCurSel(CIpPhone::kTrunkCombo, 0);  // None
      d.PressButton(IDOK);
      return d.result();
    });
    RunAdd([&](CNewInt& d) {
      d.PressButton(CNewInt::kIpPhoneCheck);
      d.SetItemText(CNewInt::kNumberEdit, "220");
      d.PressButton(IDOK);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    const std::string expected(c.stored, std::string(c.stored).size() + 5);
    EXPECT_EQ(Stored(0x11D, 0x8000), expected);
  }
  // A gateway's address left blank is asked for, not replaced.
  Prompts().Expect(IDOK, "Specify an IP address!");
  CIpPhone d("221");
  platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& dlg) {
    Choose(dlg, CIpPhone::kVendorCombo, "Gateway int.");
    dlg.SetItemText(CIpPhone::kAddressEdit, "");
    dlg.ComboSetCurSel(CIpPhone::kTrunkCombo, 0);
    dlg.PressButton(IDOK);
    if (dlg.result() != IDOK) dlg.PressButton(IDCANCEL);
    return dlg.result();
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
}

// OK of the creation dialog also tells that "Call waiting" only mirrors a
// generic phone while connected.
TEST_F(ExtensionCreateTest, TheCreationDialogsOkGivesTheCallWaitingNotice) {
  const struct {
    const char* what;
    const char* vendor;
    const char* model;
    bool wait;  // "Enable wait calls" checked
    bool connected;
    bool notice;
  } cases[] = {
      {"generic, checked, connected", "Generic", "", true, true, true},
      {"generic, checked, off line", "Generic", "", true, false, false},
      {"generic, unchecked, connected", "Generic", "", false, true, false},
      {"another type, checked, connected", "Snom", "320", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::FakeLink link;
    connection::SetLinkState(c.connected ? 1 : 0xFF);
    if (c.notice) Prompts().Expect(IDOK, "\"Call waiting\" just reflects the status on the phone");
    CIpPhone d("230");
    platform::Dialog::SetModalHook<CIpPhone>([&](CIpPhone& dlg) {
      Choose(dlg, CIpPhone::kVendorCombo, c.vendor);
      if (*c.model) Choose(dlg, CIpPhone::kModelCombo, c.model);
      if (c.wait) dlg.PressButton(CIpPhone::kWaitCallsCheck);
      dlg.PressButton(IDOK);
      return dlg.result();
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    connection::SetLinkState(0xFF);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

}  // namespace
