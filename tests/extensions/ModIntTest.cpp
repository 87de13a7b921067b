// The extension-modify dialog, run from the extension table's Modify command
// and driven through its dialog hook: what opens enabled, the checks of the
// changed fields, the items written, and the Intercall channel rules.
#include <gtest/gtest.h>

#include <functional>

#include "ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/Controls.h"
#include "shell/AppViews.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "support/ConfigFixture.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"
#include "support/FakeLink.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace mod_int_test {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

constexpr std::uint16_t kA = 0x8001;       // "201" Anna on 1/01
constexpr std::uint16_t kB = 0x8002;       // "202" Bruno on 1/02
constexpr std::uint16_t kRemote = 0x8403;  // "1003" on node 1
constexpr std::uint16_t kIp = 0x8004;      // "204" with an IP phone
constexpr std::uint16_t kPreReg = 0x8005;  // "205" pre-registered IP phone
constexpr std::uint16_t kIcA = 0x8006;     // "206" INTERCALL channel 5
constexpr std::uint16_t kIcB = 0x8007;     // "207" INTERCALL channel 5
constexpr std::uint16_t kIcC = 0x8008;     // "208" INTERCALL channel 9, company 1

struct RecordingView : platform::MessageTarget {
  int redraws = 0;
  void OnMessage(unsigned message, platform::WPARAM, platform::LPARAM) override {
    if (message == platform::WM_REDRAW_EQUIPMENT) ++redraws;
  }
};

class ModIntTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    theApp().IntercallEnabled = 1;
    FeedModeNames(0, 2);
    FeedModeNames(1, 1);
    Feed(0x7001, 0, "Alfa");
    Feed(0x7001, 1, "Beta");
    // The ports come from the card codes: the CPU card's 0/00 (Ethernet) and
    // 0/01, 1/00..1/03 analogue (4BCA), 1/04 and 1/06 basic rate (its options
    // item turns 1/04 to the extension side).
    testsupport::LoadItems(testsupport::ConfigBuilder()
                               .Card(0, CARD_CPU)
                               .Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI)
                               .Number(TOKEN_PORT_OPTIONS, 0x0104, PORT_OPT_S0_SIDE)
                               .Items());
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kRemote, 0x0101, "1003");
    AddExtension(kIp, 0x0000, "204");
    Feed(0x11D, kIp, "c0a8000a");
    AddExtension(kPreReg, 0x0000, "205");
    FeedNumber(0x117, kPreReg, 0x10);
    for (auto [key, number] : {std::pair{kIcA, "206"}, {kIcB, "207"}, {kIcC, "208"}}) AddExtension(key, 0x0006, number);
    FeedNumber(0x432, kIcA, 5);
    FeedNumber(0x432, kIcB, 5);
    FeedNumber(0x432, kIcC, 9);
    FeedNumber(0x12F, kIcC, 1);
    // Destinations of channels 5 and 9.
    CIntercallRecords& intercall = TheConfigImage().intercall;
    ASSERT_TRUE(intercall.SetDestination(1, 5, 0, 0x84, kA));
    ASSERT_TRUE(intercall.SetDestination(2, 5, 1, 0x88, kB));
    ASSERT_TRUE(intercall.SetDestination(3, 9, 0, 0x84, kA));
    ShowView(kViewDefault);
    platform::DrainPostedMessages();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    connection::SetLinkState(0xFF);
    ExtensionTableFixture::TearDown();
  }

  // Opens Modify on the extension; `drive` plays the user and gives the result.
  int Modify(std::uint16_t key, std::function<int(CModInt&)> drive) {
    int result = -1;
    platform::Dialog::SetModalHook<CModInt>([&](CModInt& d) {
      result = drive(d);
      return result;
    });
    ShowView(kViewDefault);  // the leaves this profile sees
    Select({key});
    EXPECT_TRUE(Table().IsMenuCommandEnabled(kCmdExtModify));
    Table().OnCommand(kCmdExtModify);
    platform::DrainPostedMessages();
    return result;
  }
  // Presses OK; the dialog's result, or -1 while it stays open.
  static int PressOk(CModInt& d) {
    d.setResult(-1);
    d.PressButton(IDOK);
    return d.result();
  }
  static void ChoosePort(CModInt& d, const std::string& label) { Choose(d, CModInt::kPortCombo, label); }
  // The texts and the port codes of the card/port rows.
  static std::vector<std::string> PortRows(CModInt& d) {
    auto* combo = d.ControlAs<platform::ComboBox>(CModInt::kPortCombo);
    std::vector<std::string> rows;
    for (int i = 0; i < combo->GetCount(); ++i) rows.push_back(combo->GetRowText(i));
    return rows;
  }
  static std::vector<std::int64_t> PortCodes(CModInt& d) {
    auto* combo = d.ControlAs<platform::ComboBox>(CModInt::kPortCombo);
    std::vector<std::int64_t> codes;
    for (int i = 0; i < combo->count(); ++i) codes.push_back(combo->itemData(i).toLongLong());
    return codes;
  }
  static void ChooseCompany(CModInt& d, const std::string& name) { Choose(d, CModInt::kCompanyCombo, name); }
  static void Choose(CModInt& d, int comboId, const std::string& label) {
    auto* combo = d.ControlAs<platform::ComboBox>(comboId);
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetRowText(i) == label) {
        combo->SetCurSel(i);
        emit combo->selectNotice();  // as the user's choice
        return;
      }
    ADD_FAILURE() << "no row " << label;
  }
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  void ExpectChannelKeptUntilItsLastCarrierGoes(const std::function<void(CModInt&)>& change, bool leavesIntercall);
  static std::vector<std::uint16_t> DestinationChannels() {
    std::vector<std::uint16_t> channels;
    for (const auto& d : TheConfigImage().intercall.Destinations()) channels.push_back(d->channel);
    return channels;
  }
};

TEST_F(ModIntTest, WhatTheDialogLetsChangeDependsOnTheExtensionAndTheProfile) {
  struct Case {
    const char* name;
    std::uint16_t key;
    int profile;
    bool connected;
    bool port, number, name_, company;  // enabled
    std::string portRow;                // the selected row's label, empty for none
  } cases[] = {
      {"ordinary", kA, 1, false, true, true, true, true, "1/01"},
      {"another node", kRemote, 1, false, false, true, true, true, "1/01"},
      {"IP phone", kIp, 1, false, false, true, true, true, "0/00"},
      {"pre-registered", kPreReg, 1, false, true, true, false, true, "0/00"},
      {"User while connected", kA, 0, true, false, false, true, true, "1/01"},
      {"User off line", kA, 0, false, true, true, true, true, "1/01"},
      {"HDLC service", 0xFFFF, 2, false, false, true, true, false, "HDLC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    theApp().ProfileLevel = c.profile;
    connection::SetLinkState(c.connected ? 1 : 0xFF);
    Modify(c.key, [&](CModInt& d) {
      EXPECT_EQ(d.IsControlEnabled(CModInt::kPortCombo), c.port);
      EXPECT_EQ(d.IsControlEnabled(CModInt::kNumberEdit), c.number);
      EXPECT_EQ(d.IsControlEnabled(CModInt::kNameEdit), c.name_);
      EXPECT_EQ(d.IsControlEnabled(CModInt::kCompanyCombo), c.company);
      const int row = d.ComboGetCurSel(CModInt::kPortCombo);
      EXPECT_EQ(row < 0 ? std::string() : PortRows(d)[static_cast<std::size_t>(row)], c.portRow);
      EXPECT_TRUE(d.Control(CModInt::kChannelEdit)->isHidden());
      EXPECT_EQ(d.GetItemText(CModInt::kCaption), "Ext. " + Ext(c.key).KeyNumberText());
      return PressOk(d);  // nothing touched: nothing written
    });
  }
  connection::SetLinkState(0xFF);
  EXPECT_TRUE(Prompts().Shown().empty());
  EXPECT_EQ(Stored(0x102, kA), "201");
  EXPECT_EQ(Stored(0x103, kA), "Anna");
}

TEST_F(ModIntTest, ThePortListOffersServicePortsOnlyToAHighProfileOnOne) {
  theApp().ProfileLevel = 2;
  Modify(kA, [](CModInt& d) {
    EXPECT_EQ(PortRows(d),
              (std::vector<std::string>{"0/00", "1/00", "1/01", "1/02", "1/03", "1/04", "AUDIO", "INTERCALL"}));
    EXPECT_EQ(PortCodes(d),
              (std::vector<std::int64_t>{0x0000, 0x0100, 0x0101, 0x0102, 0x0103, 0x0104, 0xFEF7, 0x0006}));
    return IDCANCEL;
  });
  Modify(0xFFFF, [](CModInt& d) {
    EXPECT_EQ(PortRows(d), (std::vector<std::string>{"0/00", "1/00", "1/01", "1/02", "1/03", "1/04", "HDLC",
                                                     "PPPOE", "TEST", "AUDIO", "INTERCALL"}));
    EXPECT_EQ(PortCodes(d), (std::vector<std::int64_t>{0x0000, 0x0100, 0x0101, 0x0102, 0x0103, 0x0104, 0xFEFE,
                                                       0xFEFC, 0xFEF8, 0xFEF7, 0x0006}));
    return IDCANCEL;
  });
}

TEST_F(ModIntTest, TheChosenRowsPortCodeIsWrittenWhateverTheRowSays) {
  // The rows' texts are for the user: the port comes from the row's code.
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     auto* combo = d.ControlAs<platform::ComboBox>(CModInt::kPortCombo);
                     combo->setItemText(4, "Port three");
                     ChoosePort(d, "Port three");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_EQ(Stored(0x101, kA), "103");
  EXPECT_EQ(Ext(kA).port.code, 0x0103u);
  // INTERCALL is known by its code too: the channel field shows.
  Modify(kB, [](CModInt& d) {
    auto* combo = d.ControlAs<platform::ComboBox>(CModInt::kPortCombo);
    combo->setItemText(7, "Intercall");
    ChoosePort(d, "Intercall");
    EXPECT_FALSE(d.Control(CModInt::kChannelEdit)->isHidden());
    return IDCANCEL;
  });
  EXPECT_EQ(Stored(0x101, kB), "102");
}

TEST_F(ModIntTest, NumberAndNameAreWrittenAndTheTreeAskedToSelectTheExtension) {
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     d.SetItemText(CModInt::kNumberEdit, "301");
                     d.SetItemText(CModInt::kNameEdit, "Annalisa");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_EQ(Stored(0x102, kA), "301");
  EXPECT_EQ(Stored(0x103, kA), "Annalisa");
  EXPECT_EQ(Ext(kA).number, "301");
  EXPECT_EQ(Ext(kA).name.Bytes(), "Annalisa");
  EXPECT_EQ(Stored(0x101, kA), "101");   // the port untouched
  EXPECT_EQ(Stored(0x12F, kA), "<none>");  // the company untouched
  // The refresh selected the extension again and the list shows the change.
  ASSERT_EQ(Table().SelectedRecords().size(), 1u);
  EXPECT_EQ(Table().SelectedRecords().front()->key, kA);
  EXPECT_NE(std::find(RowNumbers().begin(), RowNumbers().end(), "301"), RowNumbers().end());
  EXPECT_TRUE(Prompts().Shown().empty());

  // Clearing the name deletes its item.
  Modify(kA, [](CModInt& d) {
    d.SetItemText(CModInt::kNameEdit, "");
    return PressOk(d);
  });
  EXPECT_EQ(Stored(0x103, kA), "<none>");
  EXPECT_EQ(Ext(kA).name.Bytes(), "");
}

TEST_F(ModIntTest, ARefusedNumberKeepsTheDialogOpenAndWritesNothing) {
  struct Case {
    const char* number;
    int profile;
    std::vector<std::pair<int, std::string>> boxes;
    bool closes;
    std::string stored;
  } cases[] = {
      {"202", 1, {{IDOK, "Number already used!"}}, false, "201"},
      {"201", 1, {}, true, "201"},  // its own number is no conflict
      {"2021", 1, {{IDOK, "Invalid number because containing"}}, false, "201"},
      {"2?", 1, {{IDOK, "Invalid number!"}}, false, "201"},
      {"", 1, {{IDOK, "Invalid number!"}}, false, "201"},
      {"", 2, {{IDNO, "Setting an empty number"}}, false, "201"},
      {"", 2, {{IDYES, "Setting an empty number"}}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " profile " + std::to_string(c.profile));
    theApp().ProfileLevel = c.profile;
    ASSERT_TRUE(SetTextParam(0x102, kA, PbxText::Stored("201")));
    for (const auto& [answer, text] : c.boxes) Prompts().Expect(answer, text);
    const int result = Modify(kA, [&](CModInt& d) {
      d.SetItemText(CModInt::kNumberEdit, c.number);
      const int r = PressOk(d);
      return r == -1 ? IDCANCEL : r;
    });
    EXPECT_EQ(result == IDOK, c.closes);
    EXPECT_EQ(Stored(0x102, kA), c.stored);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
}

TEST_F(ModIntTest, AnotherPortIsWrittenAfterTheQuestionWhenItCarriesAnExtension) {
  // No: the dialog stays open, nothing is written.
  Prompts().Expect(IDNO, "At least one extension assigned to this card/port already exists.");
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     ChoosePort(d, "1/02");
                     return PressOk(d) == -1 ? IDCANCEL : IDOK;
                   }),
            IDCANCEL);
  EXPECT_EQ(Stored(0x101, kA), "101");
  // Yes: the port item and the record follow.
  Prompts().Expect(IDYES, "At least one extension assigned to this card/port already exists.");
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     ChoosePort(d, "1/02");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_EQ(Stored(0x101, kA), "102");
  EXPECT_EQ(Ext(kA).port.code, 0x0102u);
  // A free port, and the Ethernet port 0 of the CPU card, ask nothing.
  for (const char* port : {"1/03", "0/00"}) {
    SCOPED_TRACE(port);
    Modify(kB, [&](CModInt& d) {
      ChoosePort(d, port);
      return PressOk(d);
    });
  }
  EXPECT_EQ(Stored(0x101, kB), "0");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ModIntTest, MovingOntoIntercallAsksForAChannelOfTheExtensionsCompany) {
  Prompts().Expect(IDOK, "Invalid channel!");
  Prompts().Expect(IDOK, "Same Intercall channel cannot belong to different companies!");
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     ChoosePort(d, "INTERCALL");
                     EXPECT_FALSE(d.Control(CModInt::kChannelEdit)->isHidden());
                     EXPECT_FALSE(d.Control(CModInt::kChannelLabel)->isHidden());
                     EXPECT_EQ(d.GetItemText(CModInt::kChannelEdit), "");
                     EXPECT_EQ(PressOk(d), -1);  // no channel given
                     d.SetItemText(CModInt::kChannelEdit, "9");  // company 1's channel
                     EXPECT_EQ(PressOk(d), -1);
                     d.SetItemText(CModInt::kChannelEdit, "5");  // shared within company 0
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x101, kA), "6");
  EXPECT_EQ(Stored(0x432, kA), "5");
  EXPECT_EQ(Ext(kA).intercallChannel, 5);
  EXPECT_EQ(DestinationChannels(), (std::vector<std::uint16_t>{5, 5, 9}));
}

// The destinations of a channel stay while any extension carries it, and go
// with its last carrier, whether it takes another channel or leaves INTERCALL.
void ModIntTest::ExpectChannelKeptUntilItsLastCarrierGoes(const std::function<void(CModInt&)>& change,
                                                          bool leavesIntercall) {
  ModIntTest& t = *this;
  EXPECT_EQ(t.Modify(kIcA,
                     [&](CModInt& d) {
                       EXPECT_FALSE(d.Control(CModInt::kChannelEdit)->isHidden());
                       EXPECT_EQ(d.GetItemText(CModInt::kChannelEdit), "5");
                       change(d);
                       return ModIntTest::PressOk(d);
                     }),
            IDOK);
  EXPECT_EQ(ModIntTest::DestinationChannels(), (std::vector<std::uint16_t>{5, 5, 9}));  // kIcB keeps channel 5
  EXPECT_EQ(t.Modify(kIcB,
                     [&](CModInt& d) {
                       change(d);
                       return ModIntTest::PressOk(d);
                     }),
            IDOK);
  EXPECT_EQ(ModIntTest::DestinationChannels(), (std::vector<std::uint16_t>{9}));
  EXPECT_EQ(DataMem().Lookup(0x6010, 1), nullptr);
  EXPECT_EQ(DataMem().Lookup(0x6011, 2), nullptr);
  for (std::uint16_t key : {kIcA, kIcB}) {
    EXPECT_EQ(Stored(0x432, key), leavesIntercall ? "<none>" : "6");
    EXPECT_EQ(ModIntTest::Ext(key).intercallChannel, leavesIntercall ? 0xFFFF : 6);
  }
}

TEST_F(ModIntTest, AnotherChannelRemovesTheOldOnesDestinationsOnlyWithItsLastCarrier) {
  ExpectChannelKeptUntilItsLastCarrierGoes([](CModInt& d) { d.SetItemText(CModInt::kChannelEdit, "6"); },
                                           false);
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(ModIntTest, LeavingIntercallLeavesNoDestinationsOfAChannelNobodyCarries) {
  Prompts().Expect(IDYES, "At least one extension assigned");  // the second joins the first on 1/03
  ExpectChannelKeptUntilItsLastCarrierGoes([](CModInt& d) { ChoosePort(d, "1/03"); }, true);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ModIntTest, OkWithNothingChangedNotesAResetOnAnOldPbxWhileConnected) {
  theApp().PbxGeneration = 4;
  connection::SetLinkState(1);
  EXPECT_EQ(Modify(kA, [](CModInt& d) { return PressOk(d); }), IDOK);
  EXPECT_EQ(theApp().ResetPending, 1);
  connection::SetLinkState(0xFF);
  theApp().ResetPending = 0;
  theApp().PbxGeneration = 5;
  connection::SetLinkState(1);
  Modify(kA, [](CModInt& d) { return PressOk(d); });
  EXPECT_EQ(theApp().ResetPending, 0);
}

// An extension moved to another company leaves the modes of the old one: its
// masks at the slots of modes the new company lacks go (item and memory),
// with its keys that switch to such a mode; each mode of the new company
// starts as a new mode does (route mask 1, phone-locked barring table 1).
TEST_F(ModIntTest, AChangeOfCompanyGivesTheExtensionTheModesOfItsNewCompany) {
  Feed(0x27A2, 0x0500, "Night");  // "Alfa": modes 0, 1 and 2; "Beta": 0 and 1
  for (std::uint16_t token : {0x1C0, 0x1C2, 0x1D2, 0x1E2, 0x1F2}) FeedNumber(token, kA, 3);
  FeedNumber(0x1F0, kA, 6);
  Feed(0x801, kA, "40034");  // key 1: switch to working mode 2
  Feed(0x802, kA, "40033");  // key 2: switch to working mode 1
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     ChooseCompany(d, "Beta");
                     return PressOk(d);
                   }),
            IDOK);
  for (std::uint16_t token : {0x1C2, 0x1D2, 0x1E2, 0x1F2}) EXPECT_EQ(Stored(token, kA), "<none>") << token;
  EXPECT_EQ(Ext(kA).trunkBarring[2], 0u);
  EXPECT_EQ(Ext(kA).routes[2], 0u);
  for (int m : {0, 1}) {
    const auto token = [m](int base) { return static_cast<std::uint16_t>(base + m); };
    EXPECT_EQ(Stored(token(0x1F0), kA), "1") << m;
    EXPECT_EQ(Stored(token(0x1E0), kA), "1") << m;
    EXPECT_EQ(Ext(kA).routes[static_cast<std::size_t>(m)], 1u) << m;
    EXPECT_EQ(Ext(kA).lockedBarring[static_cast<std::size_t>(m)], 1u) << m;
  }
  EXPECT_EQ(Stored(0x1C0, kA), "3");  // a barring table of a mode it keeps
  EXPECT_EQ(Stored(0x801, kA), "<none>");
  EXPECT_EQ(Ext(kA).keys[1], -1);
  EXPECT_EQ(Stored(0x802, kA), "40033");
}

// The extension's own company chosen again (at once, or after another) is no
// move: its settings in every mode stay as they are.
TEST_F(ModIntTest, ItsOwnCompanyChosenAgainKeepsTheSettingsOfEveryMode) {
  FeedNumber(0x1F0, kA, 6);
  FeedNumber(0x1E1, kA, 3);
  const std::vector<std::vector<std::string>> choices = {{"Alfa"}, {"Beta", "Alfa"}};
  for (const std::vector<std::string>& chosen : choices) {
    SCOPED_TRACE(chosen.size());
    EXPECT_EQ(Modify(kA,
                     [&](CModInt& d) {
                       for (const std::string& name : chosen) ChooseCompany(d, name);
                       return PressOk(d);
                     }),
              IDOK);
    EXPECT_EQ(Ext(kA).company, 0);
    EXPECT_EQ(Stored(0x1F0, kA), "6");
    EXPECT_EQ(Stored(0x1E1, kA), "3");
    for (std::uint16_t token : {0x1F1, 0x1E0}) EXPECT_EQ(Stored(token, kA), "<none>") << std::hex << token;
    EXPECT_EQ(Ext(kA).routes[0], 6u);
    EXPECT_EQ(Ext(kA).lockedBarring[1], 3u);
  }
}

// A change of company alone writes the company and refreshes nothing; with a
// change of channel the channel is checked against the company chosen.
TEST_F(ModIntTest, TheCompanyIsWrittenAloneAndAChannelCheckedAgainstTheChosenOne) {
  RecordingView view;
  ViewHooks().equipmentView = &view;
  EXPECT_EQ(Modify(kA,
                   [](CModInt& d) {
                     const int row = d.ComboGetCurSel(CModInt::kCompanyCombo);
                     EXPECT_EQ(d.ControlAs<platform::ComboBox>(CModInt::kCompanyCombo)->GetRowText(row), "Alfa");
                     ChooseCompany(d, "Beta");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_EQ(Stored(0x12F, kA), "1");
  EXPECT_EQ(Ext(kA).company, 1);
  EXPECT_EQ(view.redraws, 0);
  // A name that differs from another only in case still names its own company.
  Feed(0x7001, 2, "ALFA");
  Modify(kB, [](CModInt& d) {
    ChooseCompany(d, "ALFA");
    return PressOk(d);
  });
  EXPECT_EQ(Stored(0x12F, kB), "2");

  // kIcA (company 0, channel 5) moves to company 1: channel 5 stays with
  // kIcB in company 0, so it is refused there; company 1's channel 9 is not.
  Prompts().Expect(IDOK, "Same Intercall channel cannot belong to different companies!");
  EXPECT_EQ(Modify(kIcA,
                   [](CModInt& d) {
                     ChooseCompany(d, "Beta");
                     d.SetItemText(CModInt::kChannelEdit, "5");
                     EXPECT_EQ(PressOk(d), -1);
                     d.SetItemText(CModInt::kChannelEdit, "9");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x12F, kIcA), "1");
  EXPECT_EQ(Stored(0x432, kIcA), "9");
  EXPECT_EQ(view.redraws, 0);
  ViewHooks().equipmentView = nullptr;
}

// A new company alone is checked as when the channel changes with it: the
// channel the extension keeps must not belong to another company.
TEST_F(ModIntTest, ACompanyChangedAloneChecksTheChannelItKeeps) {
  Prompts().Expect(IDOK, "Same Intercall channel cannot belong to different companies!");
  EXPECT_EQ(Modify(kIcA,
                   [](CModInt& d) {
                     ChooseCompany(d, "Beta");  // channel 5 stays with kIcB in company 0
                     EXPECT_EQ(PressOk(d), -1);
                     ChooseCompany(d, "Alfa");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Ext(kIcA).company, 0);
  // kIcC (company 1, channel 9, alone on it) may move to company 0.
  EXPECT_EQ(Modify(kIcC,
                   [](CModInt& d) {
                     ChooseCompany(d, "Alfa");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_EQ(Stored(0x12F, kIcC), "0");
  EXPECT_EQ(Ext(kIcC).company, 0);
}

// The PBX refuses a write and the user chooses to stop: the dialog ends with
// Cancel as a write that failed, writes nothing after it, and the extension
// table that opened it refreshes nothing.
TEST_F(ModIntTest, ARefusedWriteTheUserStopsEndsTheDialogAndTheTableRefreshesNothing) {
  RecordingView view;
  ViewHooks().equipmentView = &view;
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};  // the number written, the name refused
  Prompts().Expect(IDYES);  // stop and be disconnected
  bool writeFailed = false;
  EXPECT_EQ(Modify(kA,
                   [&](CModInt& d) {
                     d.SetItemText(CModInt::kNumberEdit, "301");
                     d.SetItemText(CModInt::kNameEdit, "Annalisa");
                     ChooseCompany(d, "Beta");
                     const int result = PressOk(d);
                     writeFailed = d.WriteFailed();
                     return result;
                   }),
            IDCANCEL);
  EXPECT_TRUE(writeFailed);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.linkLostCalls, 1);
  EXPECT_EQ(link.waits, 2);  // the company is not written after the refusal
  EXPECT_EQ(Ext(kA).name.Bytes(), "Anna");
  EXPECT_EQ(Ext(kA).company, 0);
  EXPECT_EQ(view.redraws, 0);
  ViewHooks().equipmentView = nullptr;
}

}  // namespace
}  // namespace mod_int_test
