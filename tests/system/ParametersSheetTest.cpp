// The "System parameters" sheet: its pages for the link and the system type,
// the identification page (name, password, CTI caller, version, language,
// code version, the status panes after Apply), the expansion page and the
// preset announcements.
#include <gtest/gtest.h>

#include <functional>

#include "SystemSheetsFixture.h"
#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/ParamSetters.h"
#include "system/ui/AnnPred.h"
#include "system/ui/ExpConf.h"
#include "system/ui/SystemId.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

using ParametersSheetTest = SystemSheetsFixture;

TEST_F(ParametersSheetTest, PagesFollowTheLinkAndTheSystemType) {
  struct Case {
    bool online;
    int type;
    Texts pages;
  };
  // Being on line takes away "System type", and of the types tried only 11 adds "Expansion
  // configuration", which goes between "Identify" and "Remote access".
  const Case cases[] = {
      {false, 6, {"System type", "Identify", "Remote access", "Music/Greetings", "Preset announces"}},
      {true, 6, {"Identify", "Remote access", "Music/Greetings", "Preset announces"}},
      {false, 11,
       {"System type", "Identify", "Expansion configuration", "Remote access", "Music/Greetings", "Preset announces"}},
      {false, 9, {"System type", "Identify", "Remote access", "Music/Greetings", "Preset announces"}},
  };
  // On line the identification page asks the PBX, which does not answer here.
  link.connected = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The link state and the type are set before the sheet is built, since they decide which pages
    // it gets.
    connection::SetLinkState(c.online ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    StoreSystemNumber(TOKEN_SYSTEM_TYPE, c.type);
    Texts pages;
    RunSheet(kParameters, [&](Sheet& sheet) {
      pages = Captions(sheet);
      sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(pages, c.pages);
  }
  // The link state is global, so it is put back off line whichever case comes last.
  connection::SetLinkState(connection::LINK_NONE);
}

TEST_F(ParametersSheetTest, IdentificationFieldsAreWrittenDeletedOrRefused) {
  const std::string name32(32, 'N');
  struct Case {
    int field;
    std::string typed;
    const char* message;
    Texts sent;
  };
  // Cases run in order on the same record: each empty field deletes what the case before it
  // stored. The password is sent as a hex number, 12345 as 3039, while the country goes out as
  // typed, 39.
  const Case cases[] = {
      {CSystemId::IDC_NAME, name32, "", {"W 2701 500 " + name32}},
      {CSystemId::IDC_NAME, "", "", {"D 2701 500"}},
      {CSystemId::IDC_PASSWORD, "12345", "", {"W 2702 500 3039"}},
      {CSystemId::IDC_PASSWORD, "", "", {"D 2702 500"}},
      {CSystemId::IDC_CTI_CALLER, "Desk 1", "The character ' ' is no allowed!", {}},
      {CSystemId::IDC_CTI_CALLER, "Desk1", "", {"W 27f1 500 Desk1"}},
      {CSystemId::IDC_COUNTRY, "39", "", {"W 270e 500 39"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CSystemId>(kParameters, [&](Sheet& sheet, CSystemId& page) {
      page.SetItemText(c.field, c.typed);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), c.sent);
  }
  // What the sequence leaves behind: name and password were deleted last, and the refused "Desk 1"
  // was followed by the accepted "Desk1".
  EXPECT_EQ(Record().name.Bytes(), "");
  EXPECT_FALSE(Record().password.present);
  EXPECT_EQ(Record().ctiCaller.Bytes(), "Desk1");
}

TEST_F(ParametersSheetTest, BusinessClearsTheHotelBitsOfEveryExtension) {
  // Bit 0x8 of word A is the hotel mode; without it the page would open on business and the click
  // would change nothing.
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | 0x8);
  const auto listed = TheConfigImage().extensions.ByKey();
  for (const std::uint16_t key : listed.Keys()) {
    // Each value mixes hotel bits with one bit that must survive: 0x19 has to become 1 here, and
    // 0x10E has to become 2 in the next item.
    ASSERT_TRUE(SetNumberParam(0x0111, key, 0x18 | 0x1));
    ASSERT_TRUE(SetNumberParam(0x0112, key, 0x10C | 0x2));
  }
  TakeSent();  // the hotel bits as the PBX holds them
  RunPage<CSystemId>(kParameters, [&](Sheet& sheet, CSystemId& page) {
    EXPECT_EQ(page.IsButtonChecked(CSystemId::IDC_HOTEL), 1);
    Click(page, CSystemId::IDC_BUSINESS);
    EXPECT_TRUE(PressOk(sheet));
  });
  const Texts sent = TakeSent();
  ASSERT_FALSE(sent.empty());
  // The options word goes out first, and the extensions follow.
  EXPECT_EQ(sent.front(), "W 270a 500 200014");
  const std::size_t extensions = TheConfigImage().extensions.Records().size();
  // One write for the options word and two for each extension; a larger count would mean that
  // something was written twice or needlessly.
  EXPECT_EQ(sent.size(), 1 + 2 * extensions);
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    SCOPED_TRACE(ext->key);
    EXPECT_EQ(Stored(0x0111, ext->key), "1");
    EXPECT_EQ(Stored(0x0112, ext->key), "2");
  }
}

TEST_F(ParametersSheetTest, TheCodeVersionIsShownPaddedOnlyWhenReceived) {
  // The code version item as the PBX sends it: the major version in the high
  // byte, the minor in the low one; none before the PBX sent it.
  struct Case {
    std::uint32_t item;  // 0: not received
    const char* shown;
  };
  // The case without the item has to come first, because nothing removes it once a later case has
  // loaded it. 0x050C splits into 5 and 12, each padded to three digits.
  const Case cases[] = {{0, ""}, {0x050C, "005.012"}, {0x0C00, "012.000"}};
  // Loaded once for all cases, so the configuration version must show 7 even while the code
  // version is still empty.
  testsupport::LoadItems(testsupport::ConfigBuilder().Number(TOKEN_PBX_GENERATION, ID_SYSTEM, 7).Items());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.item) testsupport::LoadItems(testsupport::ConfigBuilder().Number(TOKEN_CODE_VERSION, ID_SYSTEM, c.item).Items());
    RunPage<CSystemId>(kParameters, [&](Sheet& sheet, CSystemId& page) {
      EXPECT_EQ(page.GetItemText(CSystemId::IDC_CODE_VERSION), c.shown);
      EXPECT_EQ(page.GetItemText(CSystemId::IDC_CONFIG_VERSION), "7");
      EXPECT_EQ(page.GetItemText(CSystemId::IDC_IDENTIFIER), "");  // off line
      sheet.PressButton(IDCANCEL);
    });
  }
}

// Records the panes the page asks the main window to show again.
struct PaneFrame : CAppFrame {
  // Kept in call order and never cleared, so a test sees repeated refreshes too.
  std::vector<int> refreshed;
  PaneFrame() {
    setFrameTitle = [](const std::string&) {};
    isTableColumnCollapsed = [] { return false; };
    showResetToolbar = [](bool) {};
    setTimer = [](unsigned, int) { return 0u; };
    // The lambda holds this object's address, so a copy of the frame would still record into the
    // original.
    refreshPane = [this](int index) { refreshed.push_back(index); };
  }
};

TEST_F(ParametersSheetTest, ApplyRefreshesTheStatusPanesOfWhatChanged) {
  PaneFrame frame;
  // The application keeps a plain pointer to this local frame; it must be set back to null before
  // the test returns, or it would dangle.
  theApp().Frame = &frame;
  RunPage<CSystemId>(kParameters, [&](Sheet& sheet, CSystemId& page) {
    page.SetItemText(CSystemId::IDC_NAME, "Studio");
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_EQ(frame.refreshed, (std::vector<int>{4}));
    Click(page, CSystemId::IDC_HOTEL);
    sheet.PressButton(platform::ID_APPLY_NOW);
    // The second Apply adds only pane 3. Pane 4 is not refreshed again, because the name has not
    // changed since the first Apply.
    EXPECT_EQ(frame.refreshed, (std::vector<int>{4, 3}));
    // Cancel does not take back what Apply has saved: the name and the hotel bit are both checked
    // afterwards.
    sheet.PressButton(IDCANCEL);
  });
  theApp().Frame = nullptr;
  EXPECT_EQ(Record().name.Bytes(), "Studio");
  // Choosing hotel adds bit 0x8 to the word, so 200014 becomes 20001c.
  EXPECT_EQ(TakeSent(), (Texts{"W 2701 500 Studio", "W 270a 500 20001c"}));
}

TEST_F(ParametersSheetTest, ExpansionUnitSettingsAreCheckedWhole) {
  // The expansion page is part of the sheet for type 11, so the type has to be stored before
  // RunPage looks for it.
  StoreSystemNumber(TOKEN_SYSTEM_TYPE, 11);
  StoreSystemNumber(TOKEN_MASTER_ADDRESS, 0x0A000009);
  struct Case {
    int field;
    const char* typed;
    const char* message;
    Texts sent;
  };
  // The unit number is accepted at 15 and refused at 0 and 16. Port 65536 must be refused, not cut
  // to 16 bits and read as 0, and 40100 (9ca4) must survive although it exceeds a signed 16-bit
  // value. An address needs all four parts.
  const Case cases[] = {
      {CExpConf::IDC_NUMBER, "16", "Invalid number!", {}},
      {CExpConf::IDC_NUMBER, "0", "Invalid number!", {}},
      {CExpConf::IDC_NUMBER, "15", "", {"W 27e9 500 f"}},
      {CExpConf::IDC_MASTER_PORT, "65536", "Invalid number!", {}},
      {CExpConf::IDC_MASTER_PORT, "40100", "", {"W 27e8 500 9ca4"}},
      {CExpConf::IDC_MASTER_ADDRESS, "", "Specify an IP address!", {}},
      {CExpConf::IDC_MASTER_ADDRESS, "10.0.0", "Specify an IP address!", {}},
      {CExpConf::IDC_MASTER_ADDRESS, "10.0.0.1", "", {"W 27e7 500 a000001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CExpConf>(kParameters, [&](Sheet& sheet, CExpConf& page) {
      page.SetItemText(c.field, c.typed);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), c.sent);
  }
  // Each accepted case left its value in the record, and the refused ones in between changed none
  // of them.
  EXPECT_EQ(Record().expansionNumber, 15);
  EXPECT_EQ(Record().masterPort, 40100);
  EXPECT_EQ(Record().masterAddress, 0x0A000001u);
}

TEST_F(ParametersSheetTest, APresetAnnouncementSetToNoneWritesZero) {
  // Tokens follow the order of the events, so the item at offset 2 belongs to row 2 of the list.
  StoreSystemNumber(TOKEN_PRESET_ANNOUNCEMENT + 2, 5);
  RunPage<CAnnPred>(kParameters, [&](Sheet& sheet, CAnnPred& page) {
    auto* events = page.ControlAs<platform::ListBox>(CAnnPred::IDC_EVENTS);
    // The row has to be selected first, since the notice combo shows and changes the announcement
    // of the current event.
    events->setCurrentRow(2);
    EXPECT_EQ(Chosen(page, CAnnPred::IDC_NOTICE), "Notice 5");
    ChooseText(page, CAnnPred::IDC_NOTICE, "None");
    EXPECT_TRUE(PressOk(sheet));
  });
  // Unlike an emptied name, "None" is stored as a 0 and does not delete the item.
  EXPECT_EQ(TakeSent(), (Texts{"W 2783 500 0"}));
  EXPECT_EQ(Record().presetAnnouncements[2], 0);
}

// The PBX refuses the page's write and the user stops: the record keeps
// what the data memory holds (the item stays absent, or keeps its value),
// not what was typed.
TEST_F(ParametersSheetTest, ARefusedWriteLeavesTheRecordAsStored) {
  const auto typeExpansion15 = [this] {
    RunPage<CExpConf>(kParameters, [&](Sheet& sheet, CExpConf& page) {
      page.SetItemText(CExpConf::IDC_NUMBER, "15");
      EXPECT_FALSE(PressOk(sheet));
      // Once the user stops the saving, the sheet may have closed already; Cancel is pressed only
      // if it is still open.
      if (!sheet.IsStopped()) sheet.PressButton(IDCANCEL);
    });
  };
  // The absent case comes before the stored one for the same token, because the loop loads items
  // but does not remove them.
  const struct Case {
    const char* what;
    std::uint16_t token;
    const char* stored;  // nullptr: absent
    std::function<void()> work;
    std::function<int()> field;
  } cases[] = {
      {"expansion number, absent", 0x27E9, nullptr,
       typeExpansion15,
       [] { return static_cast<int>(Record().expansionNumber); }},
      {"expansion number, stored 3", 0x27E9, "3",
       typeExpansion15,
       [] { return static_cast<int>(Record().expansionNumber); }},
      {"preset announcement, absent", 0x2783, nullptr,
       [this] {
         RunPage<CAnnPred>(kParameters, [&](Sheet& sheet, CAnnPred& page) {
           page.ControlAs<platform::ListBox>(CAnnPred::IDC_EVENTS)->setCurrentRow(2);
           ChooseText(page, CAnnPred::IDC_NOTICE, "Notice 5");
           EXPECT_FALSE(PressOk(sheet));
           if (!sheet.IsStopped()) sheet.PressButton(IDCANCEL);
         });
       },
       [] { return static_cast<int>(Record().presetAnnouncements[2]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreSystemNumber(TOKEN_SYSTEM_TYPE, 11);
    if (c.stored) testsupport::LoadItems(testsupport::ConfigBuilder().Text(c.token, 0x0500, c.stored).Items());
    // Both the item and the record are noted before the refused write, so the test need not assume
    // what the record shows for an absent item.
    const std::string storedBefore = Stored(c.token);
    const int shownBefore = c.field();
    link.connected = true;
    // Refuses every write by default, so the result does not depend on how many the page tries.
    // Yes to the prompt below then stops the saving.
    link.defaultAck = AckResult::NotAcknowledged;
    Prompts().Expect(platform::IDYES, "Record saving failed");
    c.work();
    EXPECT_TRUE(Prompts().AllAnswered());
    // The item and the record are checked separately: a page that set the record before the PBX
    // answered would pass this check and fail the next.
    EXPECT_EQ(Stored(c.token), storedBefore);
    EXPECT_EQ(c.field(), shownBefore) << "the record took a value the PBX refused";
    TakeSent();
  }
}

}  // namespace
}  // namespace systemtest
