// A vendor firmware page on line against the fake PBX, its versions from the
// loopback HTTP server: the chosen Grandstream version is written and
// acknowledged and the group's phone goes on the reset list; a Polycom
// choice puts no phone on it. The page runs alone in a sheet of the test;
// the Ethernet card sheet that holds it in the program has its own tests.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdio>
#include <iterator>

#include "../shell/LinkFixture.h"
#include "image/ConfigImage.h"
#include "ip/ui/ConfPh.h"
#include "kit/NexaloApp.h"
#include "platform/ui/PropertySheet.h"
#include "support/FakeHttpServer.h"

namespace linktest {
namespace {

class VendorPageRoadTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();  // the records are checked against the stored items first
    TheConfigImage().provisioning.ResetBlock();
  }
  // The office's desk phone becomes this model; the versions list and the
  // local server are the loopback server's.
  void Prepare(int model) {
    char text[8];
    std::snprintf(text, sizeof text, "%x", model);
    fake_.SetTextItem(0x0118, office::kDesk, text);
    fake_.SetTextItem(0x273F, 0x0500, http_.Location("v/"));
    fake_.SetTextItem(0x273A, 0x0500, "prov.example/");
    http_.Serve("/v/IpPhones.csv", "h\nlk/;gs/;th/;sn/;ye/;po/;as/\n");
    ConnectAndRead();
    fake_.ClearRequests();
    theApp().PhoneResetList.clear();
  }
  // Chooses row 1 of the first group's list and presses OK.
  void ChooseFirstVersion(CConfPhPage* page) {
    platform::PropertySheet sheet("Network");
    sheet.AddPage(page);
    platform::Dialog::SetModalHook<platform::PropertySheet>([&](platform::PropertySheet& s) {
      auto* list = page->ControlAs<QComboBox>(CConfPhPage::kFirstList);
      EXPECT_GE(list->count(), 2);
      list->setCurrentIndex(1);
      emit list->activated(1);
      s.PressButton(platform::IDOK);
      return s.result();
    });
    EXPECT_EQ(sheet.DoModal(), platform::IDOK);
  }
  testsupport::FakeHttpServer http_;
};

TEST_F(VendorPageRoadTest, AGrandstreamVersionIsAcknowledgedAndItsPhonesAwaitAReset) {
  Prepare(7);  // GXP2010, group 0
  http_.Serve("/v/gs/GS.csv", "h\n1.0.1;gxp/gxp.bin\n");
  ChooseFirstVersion(new CConfPhGs);
  EXPECT_EQ(fake_.Item(0x273D, 0x0500), testsupport::Bytes(std::begin("prov.example%2Fgs%2Fgxp%2Fgxp.bin"),
                                                             std::end("prov.example%2Fgs%2Fgxp%2Fgxp.bin")));
  EXPECT_EQ(fake_.Item(0x2748, 0x0500), testsupport::Bytes({'1', '.', '0', '.', '1', 0}));
  EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{office::kDesk});
}

TEST_F(VendorPageRoadTest, APolycomChoicePutsNoPhoneOnTheResetList) {
  Prepare(23);  // Polycom SPIP 450, group 0
  http_.Serve("/v/po/Polycom.csv", "h\n4.0;p2;po/f.ld\n");
  ChooseFirstVersion(new CConfPhPo);
  EXPECT_EQ(fake_.Item(0x2768, 0x0500), testsupport::Bytes({'4', '.', '0', 0}));
  EXPECT_TRUE(theApp().PhoneResetList.empty());
}

}  // namespace
}  // namespace linktest
