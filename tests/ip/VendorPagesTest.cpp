// The vendor firmware pages, each alone in a sheet of the test (the Ethernet
// card sheet that holds them in the program has its own tests), filled from
// the loopback HTTP server and saved through a recording link: the items each
// vendor writes, the stored choice shown again, the phones listed for a reset
// after a save on line, and the faults mended (entry index, refused choices,
// texts from the file).
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>

#include "image/ConfigImage.h"
#include "connection/LinkState.h"
#include "image/RecordDispatcher.h"
#include "ip/ui/ConfPh.h"
#include "kit/NexaloApp.h"
#include "platform/ui/PropertySheet.h"
#include "support/ConfigFixture.h"
#include "support/FakeHttpServer.h"
#include "store/ConfigState.h"
#include "store/PbxLink.h"
#include "support/FakeLink.h"

namespace {

using testsupport::SentItemOps;

constexpr int kList = CConfPhPage::kFirstList;

class VendorPagesTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    SetPbxLink(&link_);  // the program's state was reset after the link was made
    TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges every write
    TheConfigImage().provisioning.ResetBlock();
    Store(0x273F, server_.Location("v/"));
    Store(0x273A, "prov.example/");
    server_.Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
  }
  void TearDown() override {
    connection::SetLinkState(connection::LINK_NONE);
    theApp().PhoneResetList.clear();
    AppFixture::TearDown();  // the records are checked against the stored items first
    TheConfigImage().provisioning.ResetBlock();
  }
  static void Store(std::uint16_t token, const std::string& text) {
    testsupport::LoadItems({{token, 0x0500, text + '\0'}});
  }
  static const ProvisioningSelection& Selection(ProvisioningFamily family, int g) {
    return *TheConfigImage().provisioning.Selection(family, g);
  }
  // Runs the page alone in a sheet; `drive` works it and presses a button.
  static int RunPage(CConfPhPage* page, const std::function<void(platform::PropertySheet&, CConfPhPage&)>& drive) {
    platform::PropertySheet sheet("Network");
    sheet.AddPage(page);
    platform::Dialog::SetModalHook<platform::PropertySheet>([&](platform::PropertySheet& s) {
      drive(s, *page);
      return s.result();
    });
    const int result = sheet.DoModal();
    platform::Dialog::SetModalHook<platform::PropertySheet>({});
    return result;
  }
  static void Choose(platform::Dialog& page, int list, int row) {
    auto* box = page.ControlAs<QComboBox>(list);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    ASSERT_LT(row, box->count());
    box->setCurrentIndex(row);
    emit box->activated(row);
  }
  static std::vector<std::string> Rows(platform::Dialog& page, int list) {
    std::vector<std::string> rows;
    auto* box = page.ControlAs<QComboBox>(list);
    for (int i = 0; box && i < box->count(); ++i) rows.push_back(box->itemText(i).toStdString());
    return rows;
  }
  static std::string Chosen(platform::Dialog& page, int list) {
    auto* box = page.ControlAs<QComboBox>(list);
    return box && box->currentIndex() >= 0 ? box->currentText().toStdString() : "<none>";
  }
  static bool PressOk(platform::PropertySheet& sheet) {
    sheet.PressButton(platform::IDOK);
    return sheet.result() == platform::IDOK;
  }

  testsupport::FakeHttpServer server_;
  testsupport::FakeLink link_;
};

TEST_F(VendorPagesTest, GrandstreamWritesTheChosenVersionAndNoneDeletesBoth) {
  server_.Serve("/v/gs/GS.csv",
                "g0;f0;g1;f1\n1.0.1;gxp/gxp.bin;3.1;gxv.bin\n1.0.2;fw/gxp.bin;;\n;;3.2;10.0.0.9\n");
  Store(0x273E, "old.bin");
  Store(0x2749, "3.0");
  RunPage(new CConfPhGs, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Rows(page, kList), (std::vector<std::string>{"None", "1.0.1", "1.0.2"}));
    EXPECT_EQ(Rows(page, kList + 1), (std::vector<std::string>{"None", "3.1", "3.2"}));
    EXPECT_EQ(Rows(page, kList + 2), (std::vector<std::string>{"None"}));
    EXPECT_EQ(Chosen(page, kList), "None");
    EXPECT_EQ(Chosen(page, kList + 1), "<none>");  // the stored 3.0 is no longer offered
    Choose(page, kList, 1);
    Choose(page, kList + 1, 0);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_), (std::vector<std::string>{"W 273d 500 prov.example%2Fgs%2Fgxp%2Fgxp.bin",
                                                          "W 2748 500 1.0.1", "D 273e 500", "D 2749 500"}));
  EXPECT_EQ(Selection(ProvisioningFamily::Grandstream, 0).versionLabel.Bytes(), "1.0.1");
  // The file shown is what a read of the item gives: this server's
  // directory is not "GS/", so the path stays whole.
  EXPECT_EQ(Selection(ProvisioningFamily::Grandstream, 0).firmwareFile.Bytes(), "prov.example/gs/gxp/gxp.bin");

  // A file beginning with 'f', or a dotted address, is written as it stands.
  link_.sent.clear();
  RunPage(new CConfPhGs, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Chosen(page, kList), "1.0.1");  // the stored choice
    Choose(page, kList, 2);
    Choose(page, kList + 1, 2);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_), (std::vector<std::string>{"W 273d 500 fw/gxp.bin", "W 2748 500 1.0.2",
                                                          "W 273e 500 10.0.0.9", "W 2749 500 3.2"}));
}

TEST_F(VendorPagesTest, ThomsonPolycomAndYealinkWriteTheirFields) {
  server_.Serve("/v/th/ThomsonST2030.csv", "h\nv2;fw/st/2030;p;q;st.zz\n");
  server_.Serve("/v/th/ThomsonST2022.csv", "h\nv1;a;b;c;d\n");
  Prompts().Expect(platform::IDOK, "/v/th/ThomsonST2030DSS.csv')");
  RunPage(new CConfPhTh, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Rows(page, kList + 2), (std::vector<std::string>{"None"}));  // its file is missing
    Choose(page, kList + 1, 1);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_), (std::vector<std::string>{std::string("W 2745 500 prov.example/th/st.zz\0fw.st.2030\0p\0q", 47),
                                                          "W 2747 500 v2"}));
  EXPECT_EQ(Selection(ProvisioningFamily::Thomson, 1).firmwareFile.Bytes(), "fw/st/2030");
  EXPECT_TRUE(Prompts().AllAnswered());

  link_.sent.clear();
  server_.Serve("/v/po/Polycom.csv", "h\n4.0;p2;po/f.ld\n");
  RunPage(new CConfPhPo, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    Choose(page, kList, 1);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_),
            (std::vector<std::string>{std::string("W 2765 500 prov.example/po/po/f.ld\0p2", 37), "W 2768 500 4.0"}));

  link_.sent.clear();
  server_.Serve("/v/ye/Yealink.csv", "h\n2.7;y2;ye/f.rom\n");
  server_.Serve("/v/ye/YealinkCust.csv", "h\nacme\n\nother\n");
  RunPage(new CConfPhYe, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Rows(page, CConfPhPage::kCustomList), (std::vector<std::string>{"None", "acme", "other"}));
    Choose(page, kList, 1);
    Choose(page, CConfPhPage::kCustomList, 2);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_), (std::vector<std::string>{std::string("W 2757 500 prov.example/ye/ye/f.rom\0y2", 38),
                                                          "W 2761 500 2.7",
                                                          std::string("W 2774 500 prov.example/ye/\0other", 33)}));
  EXPECT_EQ(TheConfigImage().provisioning.Records().yealinkCustomisation.Bytes(), "other");
}

TEST_F(VendorPagesTest, ABlankRowNeverShiftsTheEntryAChoiceWrites) {
  server_.Serve("/v/sn/snom.csv", "h\n1.0;s/a.bin\n\n2.0;s/b.bin\n;\n");
  RunPage(new CConfPhSn, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Rows(page, kList), (std::vector<std::string>{"None", "1.0", "2.0"}));
    Choose(page, kList, 2);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(SentItemOps(link_), (std::vector<std::string>{"W 2755 500 prov.example/sn/s/b.bin", "W 2756 500 2.0"}));
}

TEST_F(VendorPagesTest, AStoredBetaLabelSelectsTheFirstEntryOfItsVersion) {
  Store(0x2748, "1.2.3 Beta");
  server_.Serve("/v/gs/GS.csv", "h\n1.2.2;a\n1.2.3.4;b\n1.2.3 Beta;c\n");
  RunPage(new CConfPhGs, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    EXPECT_EQ(Chosen(page, kList), "1.2.3.4");
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_TRUE(link_.sent.empty());
}

TEST_F(VendorPagesTest, WithoutTheVersionsListEveryListShowsTheStoredLabelAlone) {
  server_.Serve("/v/IpPhones.csv", "", 404);
  Store(0x2748, "1.0.1");
  Prompts().Expect(platform::IDOK, "(Error HTTP code 404");
  RunPage(new CConfPhGs, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    for (int g = 0; g < page.GroupCount(); ++g) EXPECT_FALSE(page.ControlAs<QComboBox>(kList + g)->isEnabled());
    EXPECT_EQ(Rows(page, kList), std::vector<std::string>{"1.0.1"});
    EXPECT_EQ(Chosen(page, kList), "1.0.1");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(link_.sent.empty());
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(VendorPagesTest, RefusedChoicesKeepTheSheetOnThePageAndWriteNothing) {
  // Snom: the Vision group on its second version with a paired Snom 720 on
  // its first gives the warning; an over-long location is refused too.
  testsupport::LoadItems(testsupport::ConfigBuilder()
                             .Extension(0x8001, 0x0101, "201", "Vision")
                             .Number(0x0118, 0x8001, 52)
                             .Extension(0x8002, 0x0102, "202", "Desk")
                             .Number(0x0118, 0x8002, 49)
                             .Number(0x0434, 0x8002, 0x8001)
                             .Items());
  server_.Serve("/v/sn/snom.csv", "h\n" + std::string(10 * 2 + 1, ';') +
                                      "\n;;;;;;1.0;s/720a;;;1.3.5;s/va\n;;;;;;1.1;" + std::string(250, 'x') +
                                      ";;;1.3.6;s/vb\n");
  RunPage(new CConfPhSn, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    Choose(page, kList + 5, 2);
    Choose(page, kList + 3, 1);
    Prompts().Expect(platform::IDOK, "Attention:\nBecause of the firmware version 1.3.6");
    EXPECT_FALSE(PressOk(sheet));
    const std::string warning = Prompts().Shown().back().text;
    EXPECT_NE(warning.find(":\nSnom 720\n"), std::string::npos);
    EXPECT_EQ(warning.find("Snom 760"), std::string::npos);
    Choose(page, kList + 5, 1);
    Choose(page, kList + 3, 2);
    Prompts().Expect(platform::IDOK, "The firmware location is longer than 260 characters! (Snom 720)");
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(platform::IDCANCEL);
  });
  EXPECT_TRUE(link_.sent.empty());
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(VendorPagesTest, AFailedWriteKeepsTheSelectionOfTheGroupsNotWritten) {
  server_.Serve("/v/as/Aastra.csv", "h\n3.1;a.st;4.1;b.st\n");
  Store(0x276E, "3.0");
  Store(0x276F, "4.0");
  testsupport::RefusingLink refusing;
  refusing.token = 0x276C;  // the first group's firmware item
  refusing.id = 0x0500;
  Prompts().Expect(platform::IDYES, "stop");
  const int result = RunPage(new CConfPhAs, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
    Choose(page, kList, 1);
    Choose(page, kList + 1, 1);
    sheet.PressButton(platform::IDOK);
  });
  EXPECT_NE(result, platform::IDOK);
  EXPECT_EQ(SentItemOps(refusing), std::vector<std::string>{"W 276c 500 prov.example/as/a.st"});
  EXPECT_EQ(Selection(ProvisioningFamily::Aastra, 0).versionLabel.Bytes(), "3.0");
  EXPECT_EQ(Selection(ProvisioningFamily::Aastra, 1).versionLabel.Bytes(), "4.0");
}

TEST_F(VendorPagesTest, ASaveOnLineListsThePhonesOfTheGroupsItWroteWithAVersionChosen) {
  // Yealink T20 (group 0), T22 (group 1) and T26 (group 2), each with an
  // address of its own; group 0 runs version 2.7, group 1 none.
  testsupport::ConfigBuilder phones;
  const std::uint16_t keys[] = {0x8001, 0x8002, 0x8003};
  for (int g = 0; g < 3; ++g) {
    const auto key = keys[g];
    phones.Extension(key, static_cast<std::uint16_t>(0x0101 + g), std::to_string(201 + g), "Desk")
        .Number(0x0118, key, static_cast<std::uint32_t>(19 + g))
        .Text(0x011D, key, "c0a8001" + std::to_string(g) + "\x7f" "13c4");
  }
  testsupport::LoadItems(phones.Items());
  Store(0x2761, "2.7");
  server_.Serve("/v/ye/Yealink.csv", "h\n2.7;y2;ye/f.rom;;;;2.8;y8;ye/g.rom\n");
  server_.Serve("/v/ye/YealinkCust.csv", "h\nacme\n");
  using Keys = std::vector<std::uint16_t>;
  struct Case {
    const char* what;
    bool connected;
    int list, row;  // the one choice made
    Keys listed;
  };
  const Case cases[] = {
      // Only the group written: group 0 keeps its version unwritten.
      {"group 2 chosen", true, kList + 2, 1, Keys{0x8003}},
      // A new customisation reaches every phone whose group has a version.
      {"customisation", true, CConfPhPage::kCustomList, 1, Keys{0x8001, 0x8003}},
      // "None" for group 2: its phone has nothing new to load.
      {"group 2 to None", true, kList + 2, 0, Keys{}},
      {"off line", false, CConfPhPage::kCustomList, 0, Keys{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    connection::SetLinkState(c.connected ? connection::LINK_ETHERNET_LAN : connection::LINK_NONE);
    theApp().PhoneResetList.clear();
    link_.sent.clear();
    RunPage(new CConfPhYe, [&](platform::PropertySheet& sheet, CConfPhPage& page) {
      Choose(page, c.list, c.row);
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_FALSE(link_.sent.empty());
    EXPECT_EQ(theApp().PhoneResetList, c.listed);
  }
}

}  // namespace
