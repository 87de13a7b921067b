// The "VOIP" page of the "Various options" sheet: the DTMF payload type
// checked as typed, the payload time, the option bits that other pages own
// kept in both words, the reset note of plug and play, the phone resets of
// the conference switch, and the echo-suppression page that follows it.
#include <gtest/gtest.h>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "ip/IpTokens.h"
#include "ip/ui/OptVOIP.h"
#include "kit/NexaloApp.h"
#include "platform/ui/ReportList.h"
#include "system/ui/EchoDel.h"
#include "system/SystemSheetsFixture.h"

namespace systemtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

class VoipOptionsPageTest : public SystemSheetsFixture {
 protected:
  void TearDown() override {
    connection::SetLinkState(connection::LINK_NONE);
    SystemSheetsFixture::TearDown();
  }
  static const CExtension* Extension(const char* number) {
    CExtensionRecords& extensions = TheConfigImage().extensions;
    return extensions.FindByKey(extensions.KeyFromText(number));
  }
  // Opens the page, lets `work` change it and presses OK; true when the
  // sheet closed with OK.
  bool OnPage(const std::function<void(COptVOIP&)>& work) {
    bool ok = false;
    RunPage<COptVOIP>(kOptions, [&](Sheet& sheet, COptVOIP& page) {
      work(page);
      ok = PressOk(sheet);
      if (!ok && !sheet.IsStopped()) sheet.PressButton(IDCANCEL);
    });
    return ok;
  }
};

TEST_F(VoipOptionsPageTest, TheDtmfPayloadIsCheckedAsTyped) {
  struct Case {
    const char* typed;
    Texts sent;  // empty: refused with 664
    int stored;
  };
  const Case cases[] = {
      {"95", {}, 101},   {"128", {}, 101}, {"357", {}, 101},  // 357 is not 101 cut to a byte
      {"", {}, 101},     {"100", {"W 27f0 500 64"}, 100},
      {"101", {"D 27f0 500"}, 101},  // the 100 stored before goes
  };
  RemoveSystemItem(TOKEN_DTMF_PAYLOAD);  // 101, as no item gives it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.sent.empty()) Prompts().Expect(IDOK, "Invalid DTMF payload!");
    EXPECT_EQ(OnPage([&](COptVOIP& page) { page.SetItemText(COptVOIP::IDC_DTMF_PAYLOAD, c.typed); }),
              !c.sent.empty());
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(Record().dtmfPayloadType, c.stored);
  }
}

TEST_F(VoipOptionsPageTest, ThePayloadTimeIsTheIndexOfTheChosenRow) {
  struct Case {
    int stored;
    const char* shown;
    const char* chosen;
    const char* sent;
  };
  const Case cases[] = {{0, "40", "20", "W 27f3 500 1"}, {1, "20", "40", "D 27f3 500"}, {7, "<none>", "20", "W 27f3 500 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    StoreSystemNumber(TOKEN_PAYLOAD_TIME, static_cast<std::uint32_t>(c.stored));
    EXPECT_TRUE(OnPage([&](COptVOIP& page) {
      EXPECT_EQ(Chosen(page, COptVOIP::IDC_PAYLOAD_TIME), c.shown);
      ChooseText(page, COptVOIP::IDC_PAYLOAD_TIME, c.chosen);
    }));
    EXPECT_EQ(TakeSent(), Texts{c.sent});
  }
  EXPECT_EQ(Record().payloadTime, 1);
}

TEST_F(VoipOptionsPageTest, BothWordsKeepTheBitsOfOtherPages) {
  // Word A: the WAN page's bits 0x100000 and 0x80000 and the configuration
  // options; word B: the DHCP server's bit 0x08.
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, 0x200014 | 0x100000 | 0x80000 | 0x40000000);
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS1, 0x08 | 0x01);
  EXPECT_TRUE(OnPage([&](COptVOIP& page) {
    EXPECT_EQ(page.IsButtonChecked(COptVOIP::IDC_NO_SILENCE_SUPPRESSION), 1);
    EXPECT_EQ(page.IsButtonChecked(COptVOIP::IDC_SYMMETRIC_RTP), 1);
    Click(page, COptVOIP::IDC_NO_SILENCE_SUPPRESSION);
    Click(page, COptVOIP::IDC_NO_ECHO_SUPPRESSION);
    Click(page, COptVOIP::IDC_SYMMETRIC_RTP);
    Click(page, COptVOIP::IDC_NO_T38);
  }));
  EXPECT_EQ(TakeSent(), (Texts{"W 270a 500 80380014", "W 2709 500 18"}));
  EXPECT_EQ(Record().options2, 0x80380014u);
  EXPECT_EQ(Record().options1, 0x18u);
  // A word that becomes 0 is deleted.
  StoreSystemNumber(TOKEN_SYSTEM_OPTIONS1, 0x01);
  EXPECT_TRUE(OnPage([&](COptVOIP& page) { Click(page, COptVOIP::IDC_SYMMETRIC_RTP); }));
  EXPECT_EQ(TakeSent(), (Texts{"D 2709 500"}));
}

TEST_F(VoipOptionsPageTest, PlugAndPlayNeedsARestartBelowGenerationFive) {
  struct Case {
    unsigned generation;
    bool connected;
    int pending;
  };
  const Case cases[] = {{4, true, 1}, {5, true, 0}, {4, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    theApp().PbxGeneration = c.generation;
    theApp().ResetPending = 0;
    connection::SetLinkState(c.connected ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    EXPECT_TRUE(OnPage([&](COptVOIP& page) { Click(page, COptVOIP::IDC_PLUG_AND_PLAY); }));
    EXPECT_EQ(theApp().ResetPending, c.pending);
    TakeSent();
  }
  // Another switch of the same word asks nothing.
  theApp().PbxGeneration = 4;
  theApp().ResetPending = 0;
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  EXPECT_TRUE(OnPage([&](COptVOIP& page) { Click(page, COptVOIP::IDC_NO_T38); }));
  EXPECT_EQ(theApp().ResetPending, 0);
}

TEST_F(VoipOptionsPageTest, TheConferenceSwitchPutsTheManagedPhonesOnTheResetList) {
  // Extension 200 gets a phone the program manages, 201 one it does not.
  const CExtension* managed = Extension("200");
  const CExtension* unmanaged = Extension("201");
  ASSERT_NE(managed, nullptr);
  ASSERT_NE(unmanaged, nullptr);
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Number(0x011D, managed->key, 0x0A000005)
                             .Number(0x0118, managed->key, 52)
                             .Number(0x011D, unmanaged->key, 0x0A000006)
                             .Number(0x0118, unmanaged->key, 0)
                             .Items());
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  theApp().PhoneResetList.clear();
  EXPECT_TRUE(OnPage([&](COptVOIP& page) { Click(page, COptVOIP::IDC_SYMMETRIC_RTP); }));
  EXPECT_TRUE(theApp().PhoneResetList.empty());
  EXPECT_TRUE(OnPage([&](COptVOIP& page) { Click(page, COptVOIP::IDC_CONFERENCE); }));
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{managed->key});
}

TEST_F(VoipOptionsPageTest, EchoSuppressionOffTakesTheEchoPageAway) {
  theApp().ProfileLevel = 2;
  Texts before, after;
  RunSheet(kOptions, [&](Sheet& sheet) {
    before = Captions(sheet);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Click(*sheet.Page(1), COptVOIP::IDC_NO_ECHO_SUPPRESSION);
    EXPECT_TRUE(PressOk(sheet));
  });
  RunSheet(kOptions, [&](Sheet& sheet) {
    after = Captions(sheet);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(before, (Texts{"Configuration options", "VOIP", "Echo suppression", "Test ISDN"}));
  EXPECT_EQ(after, (Texts{"Configuration options", "VOIP", "Test ISDN"}));
}

TEST_F(VoipOptionsPageTest, ApplyRefreshesTheOpenEchoPage) {
  theApp().ProfileLevel = 2;
  bool before = false, after = true;
  RunSheet(kOptions, [&](Sheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(2));
    auto* echo = dynamic_cast<CEchoDel*>(sheet.Page(2));
    ASSERT_NE(echo, nullptr);
    platform::ReportList* list = echo->List(1);
    list->setCurrentItem(list->topLevelItem(0));
    before = echo->IsControlEnabled(CEchoDel::IDC_MODIFY2);
    ASSERT_TRUE(sheet.SetActivePage(1));
    Click(*sheet.Page(1), COptVOIP::IDC_NO_ECHO_SUPPRESSION);
    ASSERT_TRUE(sheet.Apply());
    list->setCurrentItem(list->topLevelItem(0));
    after = echo->IsControlEnabled(CEchoDel::IDC_MODIFY2);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(TakeSent(), (Texts{"W 270a 500 80200014"}));
}

TEST_F(VoipOptionsPageTest, ARefusedWriteStopsThePageAndTheSheet) {
  testsupport::RefusingLink refusing;
  refusing.token = 0x2709;
  refusing.id = 0x0500;
  Prompts().Expect(platform::IDYES, "Record erase failed");
  const std::uint8_t dtmf = Record().dtmfPayloadType;
  EXPECT_FALSE(OnPage([&](COptVOIP& page) {
    Click(page, COptVOIP::IDC_SYMMETRIC_RTP);
    page.SetItemText(COptVOIP::IDC_DTMF_PAYLOAD, "100");
  }));
  EXPECT_TRUE(Prompts().AllAnswered());
  // Word B became 0 and its delete was refused. Nothing after it: the payload type is neither sent nor kept.
  EXPECT_EQ(testsupport::SentItemOps(refusing), (Texts{"D 2709 500"}));
  EXPECT_EQ(Record().dtmfPayloadType, dtmf);
  SetPbxLink(&link);
}

}  // namespace
}  // namespace systemtest
