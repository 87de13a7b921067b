// The IP-phone page of the extension sheet: what it shows of an extension's
// phone, exactly which items a save writes, the checks of its fields, and
// the rules that keep what the user did not change.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "../extensions/ExtensionPageFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "ip/ui/IpPhone.h"
#include "kit/NexaloApp.h"
#include "rules/ExtensionDelete.h"
#include "store/DataMem.h"
#include "support/FakeLink.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kPhone = 0x8001;    // "201", Snom 320 at 192.168.0.21
constexpr std::uint16_t kOther = 0x8002;    // "202", Yealink T26P, MAC stored in lower case
constexpr std::uint16_t kPreReg = 0x8003;   // "203", pre-registered Yealink T26P
constexpr std::uint16_t kGateway = 0x8004;  // "204", gateway interface at 10.0.0.9
constexpr std::uint16_t kPlain = 0x8005;    // "205", no IP phone, a MAC of its own
constexpr std::uint16_t kGxp = 0x8006;      // "206", Grandstream GXP2010
constexpr std::uint16_t kVision = 0x8010;   // "210", a Snom Vision console
constexpr std::uint16_t kTrunkNumber5 = 0x0205;

class IpPhonePageTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddIpPhone(kPhone, "201", 45, "c0a80015");
    Feed(0x120, kPhone, "Ringer3");
    Feed(0x11F, kPhone, "3\x7f" "a");  // first key 3, 10 keys
    Feed(0x805, kPhone, "18004");     // key 6 calls 202
    Feed(0x80C, kPhone, "18004");     // key 13
    AddIpPhone(kOther, "202", 20, "c0a80016");
    Feed(0x10B, kOther, "00041325abce");
    AddIpPhone(kPreReg, "203", 20, "0");
    FeedNumber(0x117, kPreReg, 0x10);
    AddIpPhone(kGateway, "204", 17, "a000009");
    AddExtension(kPlain, 0x0105, "205", "Plain");
    Feed(0x10B, kPlain, "00041325ABCF");
    AddIpPhone(kGxp, "206", 7, "c0a80017");
    AddIpPhone(kVision, "210", 52, "c0a80018");
    Feed(0x2102, kTrunkNumber5, "0551234");
    ShowView(kViewDefault);
  }
  void AddIpPhone(std::uint16_t key, const std::string& number, int model, const std::string& address) {
    AddExtension(key, 0x0000, number);
    Feed(0x11D, key, address + "\x7f" "13c4");
    FeedNumber(0x118, key, static_cast<std::uint32_t>(model));
  }
  int Run(std::uint16_t key, const std::function<void(Sheet&, CIpPhone&)>& drive) {
    return RunPage<CIpPhone>(CIpPhone::kCommand, {key}, drive);
  }
  // Chooses the row of a combo whose item data is `data`.
  static bool ChooseData(platform::Dialog& dialog, int combo, std::intptr_t data) {
    auto* box = dialog.ControlAs<QComboBox>(combo);
    for (int row = 0; box && row < box->count(); ++row)
      if (dialog.ComboGetItemData(combo, row) == data) return Choose(dialog, combo, row);
    return false;
  }
  static void ChooseModel(CIpPhone& page, const std::string& vendor, const std::string& model) {
    ASSERT_TRUE(ChooseText(page, CIpPhone::kVendorCombo, vendor)) << vendor;
    if (!model.empty()) {
      ASSERT_TRUE(ChooseText(page, CIpPhone::kModelCombo, model)) << model;
    }
  }
  // Sets a field and presses OK; true when the sheet closed.
  bool SaveField(std::uint16_t key, int edit, const std::string& text) {
    return Run(key, [&](Sheet& sheet, CIpPhone& page) {
             page.SetItemText(edit, text);
             if (!PressOk(sheet)) sheet.PressButton(IDCANCEL);
           }) == IDOK;
  }
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
};

TEST_F(IpPhonePageTest, ThePageShowsTheExtensionsPhone) {
  Feed(0x10B, kPhone, "00041325ABCD");
  FeedNumber(0x126, kPhone, 1);           // -6 dB
  Feed(0x128, kPhone, "ffffffff");       // -1 dB
  FeedNumber(0x117, kPhone, 0x80000800);  // Active, DTMF in-band
  FeedNumber(0x127, kPhone, 5062);
  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_EQ(Chosen(page, CIpPhone::kVendorCombo), "Snom");
    EXPECT_EQ(Chosen(page, CIpPhone::kModelCombo), "320");
    EXPECT_EQ(page.GetItemText(CIpPhone::kMacEdit), "00041325ABCD");
    EXPECT_EQ(page.GetItemText(CIpPhone::kAddressEdit), "192.168.0.21");
    EXPECT_FALSE(page.IsControlEnabled(CIpPhone::kAddressEdit));  // a phone takes no fixed address
    EXPECT_EQ(Rows(page, CIpPhone::kGainCombo).size(), 19u);
    EXPECT_EQ(Chosen(page, CIpPhone::kGainCombo), "-7");
    EXPECT_EQ(Chosen(page, CIpPhone::kRingCombo), "Ringer3");
    EXPECT_EQ(page.IsButtonChecked(CIpPhone::kActiveCheck), platform::BST_CHECKED);
    EXPECT_EQ(page.IsButtonChecked(CIpPhone::kDtmfCheck), platform::BST_CHECKED);
    EXPECT_EQ(page.IsButtonChecked(CIpPhone::kWaitCallsCheck), platform::BST_UNCHECKED);
    EXPECT_EQ(page.GetItemText(CIpPhone::kSipEdit), "5062");
    EXPECT_EQ(page.GetItemText(CIpPhone::kRtpEdit), "");
    EXPECT_FALSE(page.IsControlEnabled(CIpPhone::kTrunkCombo));
    EXPECT_FALSE(page.IsControlEnabled(CIpPhone::kResetButton));  // off line
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  // Opened and closed untouched: nothing written.
  EXPECT_EQ(Stored(0x11D, kPhone), std::string("c0a80015\0" "13c4", 13));
  EXPECT_EQ(Stored(0x11F, kPhone), std::string("3\0" "a", 3));
}

TEST_F(IpPhonePageTest, TheMacIsCheckedStoredInUpperCaseAndUniqueWithoutRegardToCase) {
  struct Case {
    const char* typed;
    const char* refusal;  // empty: saved
    const char* stored;
  };
  const Case cases[] = {
      {"00041325abcd", "", "00041325ABCD"},
      {"00041325abc", "MAC-address must contain 12 digits!", "00041325ABCD"},
      {"00041325abcG", "Digit only the following characters", "00041325ABCD"},
      {"00041325ABCE", "MAC-address already used! (Ext. 202", "00041325ABCD"},  // stored as abce
      {"00041325abcf", "", "00041325ABCF"},  // the MAC of an extension without a phone
      {"00041325ABCF", "", "00041325ABCF"},  // its own MAC again
      {"", "", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.refusal) Prompts().Expect(IDOK, c.refusal);
    EXPECT_EQ(SaveField(kPhone, CIpPhone::kMacEdit, c.typed), *c.refusal == '\0');
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x10B, kPhone), c.stored);
  }
}

TEST_F(IpPhonePageTest, ANewModelWritesTheTypeAndGivesUpTheKeysAndAddressOfTheOld) {
  EXPECT_EQ(Run(kPhone,
                [](Sheet& sheet, CIpPhone& page) {
                  ChooseModel(page, "Yealink", "T26P");
                  EXPECT_TRUE(PressOk(sheet));
                }),
            IDOK);
  EXPECT_EQ(Stored(0x118, kPhone), "14");
  EXPECT_EQ(Stored(0x11F, kPhone), "<none>");
  EXPECT_EQ(Stored(0x80C, kPhone), "<none>");  // beyond the T26P's 10 keys
  EXPECT_EQ(Stored(0x805, kPhone), "18004");
  EXPECT_EQ(Stored(0x120, kPhone), "<none>");  // a Yealink phone has no ring-tone list
  EXPECT_EQ(Stored(0x11D, kPhone), std::string("7f000001\0" "13c4", 13));
  EXPECT_EQ(theApp().ProgramKey.ReadDword(CIpPhone::kLastIpPhoneValue).value_or(0), 20u);
  EXPECT_EQ(Ext(kPhone).keyCount, 10);

  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    ChooseModel(page, "Generic", "");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x118, kPhone), "<none>");
}

TEST_F(IpPhonePageTest, ASaveWithoutANewModelKeepsTheKeysAndTheAddress) {
  ASSERT_TRUE(SaveField(kPhone, CIpPhone::kSipEdit, "5062"));
  EXPECT_EQ(Stored(0x127, kPhone), "13c6");
  EXPECT_EQ(Stored(0x11F, kPhone), std::string("3\0" "a", 3));
  EXPECT_EQ(Ext(kPhone).keyCount, 10);
  EXPECT_EQ(Ext(kPhone).firstKeyItem.value, 3);
  EXPECT_EQ(Stored(0x11D, kPhone), std::string("c0a80015\0" "13c4", 13));
  // A new MAC alone sends the phone back to no fixed address, its keys stay.
  ASSERT_TRUE(SaveField(kPhone, CIpPhone::kMacEdit, "00041325ABCD"));
  EXPECT_EQ(Stored(0x11D, kPhone), std::string("7f000001\0" "13c4", 13));
  EXPECT_EQ(Stored(0x11F, kPhone), std::string("3\0" "a", 3));
  EXPECT_EQ(Stored(0x80C, kPhone), "18004");
}

TEST_F(IpPhonePageTest, PortsAreEvenDistinctAndAnEmptyOneIsDeleted) {
  struct Case {
    int edit;
    const char* typed;
    bool saved;
  };
  const Case cases[] = {
      {CIpPhone::kSipEdit, "5061", false}, {CIpPhone::kRtpEdit, "5060", false}, {CIpPhone::kRtpEdit, "1000", false},
      {CIpPhone::kRtpEdit, "4000", true},  {CIpPhone::kRtpEdit, "", true},      {CIpPhone::kSipEdit, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (!c.saved) Prompts().Expect(IDOK, "Invalid number!");
    EXPECT_EQ(SaveField(kPhone, c.edit, c.typed), c.saved);
    EXPECT_TRUE(Prompts().AllAnswered());
  }
  EXPECT_EQ(Stored(0x12D, kPhone), "<none>");
  EXPECT_EQ(Stored(0x127, kPhone), "<none>");
  EXPECT_EQ(Ext(kPhone).sipPort, 5060);
}

TEST_F(IpPhonePageTest, TheGainIsWrittenByTheRuleOfThePhonesType) {
  struct Case {
    std::uint16_t key;
    const char* db;
    const char* step;
    const char* fine;
  };
  const Case cases[] = {
      {kPhone, "-7", "1", "ffffffff"}, {kPhone, "4", "2", "fffffffe"}, {kPhone, "0", "<none>", "<none>"},
      {kGxp, "-6", "1", "<none>"},     {kGxp, "0", "<none>", "<none>"}, {kGxp, "6", "2", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " " + c.db);
    Run(c.key, [&](Sheet& sheet, CIpPhone& page) {
      EXPECT_EQ(Rows(page, CIpPhone::kGainCombo).size(), c.key == kGxp ? 3u : 19u);
      ASSERT_TRUE(ChooseData(page, CIpPhone::kGainCombo, std::stoi(c.db)));
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(0x126, c.key), c.step);
    EXPECT_EQ(Stored(0x128, c.key), c.fine);
  }
}

TEST_F(IpPhonePageTest, TheGainListFollowsAChangeOfFamily) {
  FeedNumber(0x126, kPhone, 1);  // -6 dB on the Snom phone
  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    ChooseModel(page, "Grandstream", "GXP2010");
    EXPECT_EQ(Rows(page, CIpPhone::kGainCombo), (std::vector<std::string>{"-6", "0", "6"}));
    EXPECT_EQ(Chosen(page, CIpPhone::kGainCombo), "-6");
    ChooseModel(page, "Snom", "320");
    EXPECT_EQ(Rows(page, CIpPhone::kGainCombo).size(), 19u);
    EXPECT_EQ(Chosen(page, CIpPhone::kGainCombo), "-6");
    ChooseModel(page, "Grandstream", "GXP2010");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x126, kPhone), "1");  // step -6 dB, read by the 3-entry rule
  // -7 dB has no row in the Grandstream list: 0 dB is chosen.
  Feed(0x128, kGxp, "ffffffff");
  FeedNumber(0x126, kGxp, 1);
  FeedNumber(0x118, kGxp, 45);
  Run(kGxp, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_EQ(Chosen(page, CIpPhone::kGainCombo), "-7");
    ChooseModel(page, "Grandstream", "GXP2010");
    EXPECT_EQ(Chosen(page, CIpPhone::kGainCombo), "0");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x126, kGxp), "<none>");
}

TEST_F(IpPhonePageTest, AGatewayKeepsItsAddressAndHasAnAssociatedTrunkNumber) {
  Run(kGateway, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_TRUE(page.IsControlEnabled(CIpPhone::kAddressEdit));
    EXPECT_TRUE(page.IsControlEnabled(CIpPhone::kTrunkCombo));
    ASSERT_TRUE(ChooseData(page, CIpPhone::kTrunkCombo, kTrunkNumber5));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x129, kGateway), "205");
  Run(kGateway, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_EQ(page.ComboGetItemData(CIpPhone::kTrunkCombo, page.ComboGetCurSel(CIpPhone::kTrunkCombo)),
              kTrunkNumber5);
    ASSERT_TRUE(Choose(page, CIpPhone::kTrunkCombo, 0));  // None
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x129, kGateway), "<none>");
  EXPECT_EQ(Stored(0x11D, kGateway), std::string("a000009\0" "13c4", 12));
  // An outside PBX typed in the same save as its type keeps its address.
  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    ChooseModel(page, "Ext Pabx", "");
    ASSERT_TRUE(page.IsControlEnabled(CIpPhone::kAddressEdit));
    page.SetItemText(CIpPhone::kAddressEdit, "10.0.0.9");
    page.SetItemText(CIpPhone::kPortEdit, "5070");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x11D, kPhone), std::string("a000009\0" "13ce", 12));
  EXPECT_EQ(Stored(0x118, kPhone), "30");
}

TEST_F(IpPhonePageTest, AGatewaysAddressIsRefusedWhenZeroOrIncomplete) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      // Address 0 means "no IP phone": the page would not be offered again.
      {"0.0.0.0", "Specify an IP address!"},
      {"10.0.7", "Incomplete IP address"},
      {"10.0.0.", "Incomplete IP address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    Prompts().Expect(IDOK, c.message);
    Run(kGateway, [&](Sheet& sheet, CIpPhone& page) {
      page.SetItemText(CIpPhone::kAddressEdit, c.typed);
      EXPECT_FALSE(PressOk(sheet));
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(testsupport::DataMemItems(), before);
    EXPECT_EQ(Ext(kGateway).ipAddress, 0x0A000009u);
  }
}

TEST_F(IpPhonePageTest, ASnomVisionConsoleIsPairedAndTheKeysThatCallItGo) {
  FeedNumber(0x118, kPhone, 49);  // Snom 720
  Feed(0x11F, kPhone, "3\x7f" "10");
  Feed(0x803, kPhone, "18010");  // key 4 calls the console
  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    ASSERT_FALSE(page.ControlAs<QWidget>(CIpPhone::kVisionCombo)->isHidden());
    EXPECT_EQ(Chosen(page, CIpPhone::kVisionCombo), "None");
    ASSERT_TRUE(ChooseData(page, CIpPhone::kVisionCombo, kVision));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x434, kPhone), "8010");
  EXPECT_EQ(Stored(0x803, kPhone), "<none>");
  EXPECT_EQ(Stored(0x805, kPhone), "18004");
}

TEST_F(IpPhonePageTest, APreRegisteredPhoneShowsOnlyItsOwnControlsAndKeepsItsFlag) {
  Run(kPreReg, [](Sheet& sheet, CIpPhone& page) {
    for (int id : {CIpPhone::kModelCombo, CIpPhone::kAddressEdit, CIpPhone::kPortEdit, CIpPhone::kSipEdit,
                   CIpPhone::kRtpEdit, CIpPhone::kTrunkCombo, CIpPhone::kResetButton})
      EXPECT_FALSE(page.ControlAs<QWidget>(id)->isHidden()) << id;
    for (int id : {CIpPhone::kVendorCombo, CIpPhone::kMacEdit, CIpPhone::kGainCombo, CIpPhone::kRingCombo,
                   CIpPhone::kRingEdit, CIpPhone::kActiveCheck, CIpPhone::kDtmfCheck})
      EXPECT_TRUE(page.ControlAs<QWidget>(id)->isHidden()) << id;
    EXPECT_TRUE(page.IsControlEnabled(CIpPhone::kAddressEdit));
    EXPECT_TRUE(page.IsControlEnabled(CIpPhone::kPortEdit));
    page.SetItemText(CIpPhone::kAddressEdit, "192.168.0.30");
    ASSERT_TRUE(ChooseText(page, CIpPhone::kModelCombo, "T28P"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x11D, kPreReg), std::string("c0a8001e\0" "13c4", 13));
  EXPECT_EQ(Stored(0x118, kPreReg), "15");
  EXPECT_EQ(Stored(0x117, kPreReg), "10");
  EXPECT_TRUE(Ext(kPreReg).IsPreRegistered());
}

// A type code the program does not know (a newer PBX firmware's) selects no
// vendor. The phone's other settings are saved all the same, under the stored
// code: the type item and the keys the extension has stay as they are. Only a
// new type needs a vendor: the creation dialog opened on such a code refuses
// until one is chosen.
TEST_F(IpPhonePageTest, AnUnknownTypeSelectsNoVendorAndItsOtherSettingsAreSaved) {
  FeedNumber(0x118, kOther, 72);
  Feed(0x11F, kOther, "2\x7f" "c");
  const int keyCount = Ext(kOther).keyCount;
  const int firstKey = Ext(kOther).firstKey;
  Run(kOther, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_EQ(page.ComboGetCurSel(CIpPhone::kVendorCombo), -1);
    EXPECT_TRUE(Rows(page, CIpPhone::kModelCombo).empty());
    page.SetItemText(CIpPhone::kSipEdit, "5062");
    page.SetItemText(CIpPhone::kMacEdit, "00041325abd0");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x127, kOther), "13c6");
  EXPECT_EQ(Stored(0x10B, kOther), "00041325ABD0");
  EXPECT_EQ(Stored(0x118, kOther), "48");
  EXPECT_EQ(Stored(0x11F, kOther), std::string("2\0" "c", 3));
  EXPECT_EQ(Ext(kOther).model, 72);
  EXPECT_EQ(Ext(kOther).keyCount, keyCount);
  EXPECT_EQ(Ext(kOther).firstKey, firstKey);

  theApp().ProgramKey.WriteDword(CIpPhone::kLastIpPhoneValue, 72);
  Prompts().Expect(IDOK, "IP Phone type unselected!");
  CIpPhone creation("230");
  platform::Dialog::SetModalHook<CIpPhone>([](CIpPhone& d) {
    EXPECT_EQ(d.ComboGetCurSel(CIpPhone::kVendorCombo), -1);
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    ChooseModel(d, "Snom", "320");
    d.PressButton(IDOK);
    return d.result();
  });
  EXPECT_EQ(creation.DoModal(), IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(creation.Result().model, 45);
}

// A pre-registered phone is known to the PBX by its address and port: a new
// model keeps them, and the phone can still be listed for a reset.
TEST_F(IpPhonePageTest, APreRegisteredPhoneKeepsItsAddressOnANewModel) {
  Feed(0x11D, kPreReg, "c0a8001e\x7f" "13ce");
  theApp().PhoneResetList.clear();
  Run(kPreReg, [](Sheet& sheet, CIpPhone& page) {
    ASSERT_TRUE(ChooseText(page, CIpPhone::kModelCombo, "T28P"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x118, kPreReg), "15");
  EXPECT_EQ(Stored(0x11D, kPreReg), std::string("c0a8001e\0" "13ce", 13));
  EXPECT_EQ(Ext(kPreReg).ipAddress, 0xC0A8001Eu);
  EXPECT_EQ(Ext(kPreReg).ipPort, 5070);
  // A later setting the phone must learn lists it while connected.
  connection::SetLinkState(1);
  {
    testsupport::FakeLink link;
    ASSERT_TRUE(SaveField(kPreReg, CIpPhone::kSipEdit, "5062"));
  }
  connection::SetLinkState(0xFF);
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{kPreReg});
}

TEST_F(IpPhonePageTest, AnExtensionErasedWhileTheSheetIsOpenGetsNothingWritten) {
  testsupport::ConfigItemMap before;
  Run(kPhone, [&before](Sheet& sheet, CIpPhone& page) {
    page.SetItemText(CIpPhone::kSipEdit, "5062");
    ChooseModel(page, "Yealink", "T26P");
    ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, kPhone));
    before = testsupport::DataMemItems();
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(testsupport::DataMemItems(), before);
}

TEST_F(IpPhonePageTest, ApplyAfterANewModelShowsItsKeysOnTheKeysPage) {
  Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
    CExtKeys* keys = nullptr;
    for (int i = 0; i < sheet.PageCount() && !keys; ++i) {
      if ((keys = dynamic_cast<CExtKeys*>(sheet.Page(i)))) {
        ASSERT_TRUE(sheet.SetActivePage(i));
      }
    }
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->RowCount(), 10);
    ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(&page)));
    ChooseModel(page, "Snom", "720");  // 18 keys from key 3
    ASSERT_TRUE(sheet.Apply());
    EXPECT_EQ(keys->RowCount(), 16);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x11F, kPhone), std::string("3\0" "10", 4));
}

TEST_F(IpPhonePageTest, ANewModelOnAnOlderConnectedPbxNotesTheResetOnce) {
  for (unsigned generation : {4u, 6u}) {
    SCOPED_TRACE(generation);
    theApp().PbxGeneration = generation;
    theApp().ResetPending = 0;
    connection::SetLinkState(1);
    testsupport::FakeLink link;
    Run(kPhone, [](Sheet& sheet, CIpPhone& page) {
      ChooseModel(page, "Snom", "720");
      ASSERT_TRUE(sheet.Apply());
      ChooseModel(page, "Snom", "760");
      EXPECT_TRUE(PressOk(sheet));
      EXPECT_EQ(page.WroteResetSetting(), theApp().PbxGeneration < 5);
    });
    connection::SetLinkState(0xFF);
    EXPECT_EQ(theApp().ResetPending != 0, generation < 5);
    EXPECT_EQ(Stored(0x118, kPhone), "32");
  }
}

// The notice that "Call waiting" only mirrors the phone comes after a save
// that changed the wait-calls box (or hide missed calls), while connected,
// for the generic type chosen at the save, with the box checked.
TEST_F(IpPhonePageTest, TheCallWaitingNoticeFollowsACheckedWaitCallsBoxOfAGenericPhoneWhileConnected) {
  constexpr std::uint16_t kGeneric = 0x8007;
  AddIpPhone(kGeneric, "207", 0, "c0a80019");
  ShowView(kViewDefault);
  struct Case {
    const char* what;
    std::uint16_t key;
    std::uint32_t flags;  // stored before the page opens
    std::vector<std::string> steps;  // "wait", "active", or "Vendor/Model"
    bool connected;
    bool notice;
    const char* stored;  // the flags item after the save
  };
  const Case cases[] = {
      {"checked, connected", kGeneric, 0, {"wait"}, true, true, "200"},
      {"checked, off line", kGeneric, 0, {"wait"}, false, false, "200"},
      {"unchecked", kGeneric, 0x200, {"wait"}, true, false, "0"},
      {"checked and unchecked again", kGeneric, 0, {"wait", "wait"}, true, false, "0"},
      {"unchecked and checked again", kGeneric, 0x200, {"wait", "wait"}, true, true, "200"},
      {"checked before, another option changed", kGeneric, 0x200, {"active"}, true, false, "a00"},
      {"a managed phone", kPhone, 0, {"wait"}, true, false, "200"},
      {"a managed phone made generic on the page", kPhone, 0, {"Generic/", "wait"}, true, true, "200"},
      // The vendor's first model, ST2022, checked "No BLF event list" on the way.
      {"a generic phone made Thomson on the page", kGeneric, 0, {"wait", "Thomson/ST2030"}, true, false, "20000200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FeedNumber(0x118, kPhone, 45);
    FeedNumber(0x118, kGeneric, 0);
    FeedNumber(0x117, c.key, c.flags);
    testsupport::FakeLink link;
    connection::SetLinkState(c.connected ? 1 : 0xFF);
    if (c.notice) Prompts().Expect(IDOK, "\"Call waiting\" just reflects the status on the phone");
    Run(c.key, [&](Sheet& sheet, CIpPhone& page) {
      for (const std::string& step : c.steps) {
        if (const std::size_t slash = step.find('/'); slash != std::string::npos) {
          ChooseModel(page, step.substr(0, slash), step.substr(slash + 1));
        } else {
          ASSERT_TRUE(page.IsControlEnabled(step == "wait" ? CIpPhone::kWaitCallsCheck : CIpPhone::kActiveCheck));
          page.PressButton(step == "wait" ? CIpPhone::kWaitCallsCheck : CIpPhone::kActiveCheck);
        }
      }
      EXPECT_TRUE(PressOk(sheet));
    });
    connection::SetLinkState(0xFF);
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x117, c.key), c.stored);
  }
}

// A number with other characters than digits, '#' and '*' may only get a type that
// takes such numbers: a gateway, an outside PBX or Farfisa. The check is made
// when the type changes, and nothing is written when it refuses.
TEST_F(IpPhonePageTest, ANewTypeForANumberWithAWildcardMustTakeWildcards) {
  constexpr std::uint16_t kWild = 0x8007;
  AddIpPhone(kWild, "21?", 17, "a00000a");
  ShowView(kViewDefault);
  struct Case {
    const char* number;
    const char* vendor;
    const char* model;
    const char* stored;  // the type item after OK; empty: refused
  };
  const Case cases[] = {
      {"21?", "Yealink", "T26P", ""},  {"21?", "Generic", "", ""},       {"21?", "Snom", "320", ""},
      {"21?", "Gateway", "", "11"},    {"21?", "Ext Pabx", "", "30"},    {"21?", "Farfisa", "", "38"},
      {"21*#", "Yealink", "T26P", "14"}, {"21", "Snom", "320", "2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.vendor);
    Feed(0x102, kWild, c.number);
    FeedNumber(0x118, kWild, 17);
    const bool refused = *c.stored == '\0';
    if (refused) Prompts().Expect(IDOK, "Only Gateway interface or Ext Pabx can use jolly character '?' in the number!");
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    const int result = Run(kWild, [&](Sheet& sheet, CIpPhone& page) {
      ChooseModel(page, c.vendor, c.model);
      if (!PressOk(sheet)) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    if (refused) {
      EXPECT_EQ(testsupport::DataMemItems(), before);
    } else {
      EXPECT_EQ(Stored(0x118, kWild), c.stored);
    }
  }
  // Other settings of such an extension are saved without the check.
  Feed(0x102, kWild, "21?");
  FeedNumber(0x118, kWild, 45);
  ASSERT_TRUE(SaveField(kWild, CIpPhone::kSipEdit, "5062"));
  EXPECT_EQ(Stored(0x127, kWild), "13c6");
}

// A new type on the page refills the ring-tone list with the new model's
// tones and selects Snom's or Grandstream's default, else the tone shown so
// far; a typed tone gives a list "none". A model without a list shows the
// typed field instead. The save writes the tone shown.
TEST_F(IpPhonePageTest, TheRingTonesFollowTheModelChosenOnThePage) {
  const std::vector<std::string> snom = {"Nessuna", "Ringer1", "Ringer2", "Ringer3", "Ringer4", "Ringer5",
                                         "Ringer6", "Ringer7", "Ringer8", "Ringer9", "Ringer10"};
  const std::vector<std::string> grandstream = {"Nessuna", "Esterna"};
  const std::vector<std::string> panasonic = {"Nessuna",     "Bellcore-r1", "Bellcore-r2",
                                              "Bellcore-r3", "Bellcore-r4", "Bellcore-r5"};
  const std::vector<std::string> typed;  // no list: the free-text field
  struct Case {
    int model;  // before the page opens
    const char* tone;
    const char* vendor;
    const char* newModel;
    const std::vector<std::string>& rows;
    const char* shown;  // the row chosen, or the field's text
    bool enabled;
    const char* stored;
  };
  const Case cases[] = {
      {20, "MyTone", "Snom", "720", snom, "Ringer3", true, "Ringer3"},
      {20, "MyTone", "Grandstream", "GXP2010", grandstream, "Esterna", true, "Esterna"},
      {20, "MyTone", "Panasonic", "KX-HDV230", panasonic, "Nessuna", true, "<none>"},
      {45, "Ringer5", "Snom", "720", snom, "Ringer3", true, "Ringer3"},
      {45, "Ringer5", "Grandstream", "GXP2124", grandstream, "Esterna", true, "Esterna"},
      {7, "Esterna", "Snom", "D785", snom, "Ringer3", true, "Ringer3"},
      {45, "Ringer5", "Yealink", "T28P", typed, "", true, "<none>"},
      {20, "MyTone", "Yealink", "T28P", typed, "MyTone", true, "MyTone"},
      {20, "MyTone", "Aastra", "6731I", typed, "MyTone", true, "MyTone"},
      {20, "MyTone", "Cisco", "SPA901", typed, "", false, "<none>"},
      {45, "Ringer5", "Snom", "Vision", typed, "", false, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " to " + c.vendor + " " + c.newModel);
    FeedNumber(0x118, kOther, static_cast<std::uint32_t>(c.model));
    Feed(0x120, kOther, c.tone);
    const int result = Run(kOther, [&](Sheet& sheet, CIpPhone& page) {
      ChooseModel(page, c.vendor, c.newModel);
      const bool list = !c.rows.empty();
      EXPECT_EQ(page.ControlAs<QWidget>(CIpPhone::kRingCombo)->isHidden(), !list);
      EXPECT_EQ(page.ControlAs<QWidget>(CIpPhone::kRingEdit)->isHidden(), list);
      EXPECT_EQ(page.IsControlEnabled(list ? CIpPhone::kRingCombo : CIpPhone::kRingEdit), c.enabled);
      if (list) {
        EXPECT_EQ(Rows(page, CIpPhone::kRingCombo), c.rows);
        EXPECT_EQ(Chosen(page, CIpPhone::kRingCombo), c.shown);
      } else {
        EXPECT_EQ(page.GetItemText(CIpPhone::kRingEdit), c.shown);
      }
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Stored(0x120, kOther), c.stored);
  }
}

// Texts the PBX holds in its code page (one byte per letter) are shown as
// their letters and kept by an OK that changes nothing; typed ones reach the
// PBX one byte per letter.
TEST_F(IpPhonePageTest, AnAccentedRingToneAndMacAreShownAsLettersAndStoredInThePbxCodePage) {
  FeedNumber(0x118, kOther, 20);  // Yealink T26P: a ring tone of free text
  Feed(0x120, kOther, "M\xE9lodie");
  Feed(0x10B, kOther, "00041325ab\xE9");
  const int result = Run(kOther, [](Sheet& sheet, CIpPhone& page) {
    EXPECT_EQ(page.GetItemText(CIpPhone::kRingEdit), "Mélodie");
    EXPECT_EQ(page.GetItemText(CIpPhone::kMacEdit), "00041325abé");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x120, kOther), "M\xE9lodie");
  EXPECT_EQ(Stored(0x10B, kOther), "00041325ab\xE9");

  EXPECT_TRUE(SaveField(kOther, CIpPhone::kRingEdit, "Mélodie Noël"));
  EXPECT_EQ(Stored(0x120, kOther), "M\xE9lodie No\xEBl");
}

// A model change looks the tone shown so far up in the new model's list: a
// tone of another list selects nothing there, and saving asks for one.
TEST_F(IpPhonePageTest, AToneOfAnotherListIsNotChosenInThePanasonicList) {
  for (auto [code, tone] : {std::pair{45, "Ringer5"}, {7, "Esterna"}}) {
    SCOPED_TRACE(tone);
    FeedNumber(0x118, kOther, code);
    Feed(0x120, kOther, tone);
    Prompts().Expect(IDOK, "Personal ring tone unselected!");
    Run(kOther, [&](Sheet& sheet, CIpPhone& page) {
      ChooseModel(page, "Panasonic", "KX-HDV230");
      EXPECT_EQ(Chosen(page, CIpPhone::kRingCombo), "<none>");
      EXPECT_FALSE(PressOk(sheet));
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(Stored(0x120, kOther), tone);
  }
}

}  // namespace
