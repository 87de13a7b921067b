#pragma once
// The trunk-number dialogs and sheet as the tree opens them, over a small
// configuration loaded item by item (generation 5):
//  ports, made by the card codes: 0/00 Ethernet (9) and 0/01 of the CPU
//         card, 1/00..1/03 analogue (4BCA), 2/00 CO (5) and 2/02 CO-fax (15)
//         (2CO-FAX), 3/00 and 3/02 T0 (3), 4/00 and 4/02 basic rate with
//         4/00 on the extension side (its options item);
//  lines: 0x4000 "0-0" on 2/00, 0x4001 "0-1" on 2/02, 0x4002 "0-2" on 3/00,
//         IP lines 0x4004 "0-4" (G729 bit set) and 0x4005 "0-5" on node 0,
//         0x4F81 "31-1" on node 31, 0x4085 "1-5" on node 1;
//  companies 0 "Head office" (modes M0..M4, operator of M0 and M1: 201),
//            1 "Branch" (modes B0, B1), 3 "Third" (mode T0);
//  extensions 200 (0x8000), 201 (0x8001), 202 (0x8002, a POA extension) on
//    analogue ports 1/01..1/03, 210 (0x8010) on the ISDN extension port 4/00;
//  groups 691 (0x2001) and 70 (0x2002); DDI table 1 "Day" (0x0E01);
//  numbers: 0x0200 "061" name "main" company 0, lines 0-0, options 0x802,
//             destination mode 0 E.200, busy mode 0 G.691, DDI/POA mode 1
//             DDI table 1, ND mode 2 E.200, max duration mode 1 timer 117,
//             timeout entry mode 0 500 ms;
//           0x0201 "0559" company 0, lines 0-0 and 0x4050 (no such line),
//             options 0x002, destination mode 0 E.201, busy mode 0 E.200,
//             ND mode 2 E.201, data 64K mode 0 the trunk line 0-0,
//             greetings mode 0 notices 3 and 5, timeout entry mode 0 800 ms;
//           0x0203 "voip" IP number of company 0 (proxy 192.168.1.10, user
//             "acc"), lines 0-4 and 0-5, options 0x002;
//           0x0204 "" company 1, options 0x002;
//           0x0205 "sip2" IP number of company 0 (proxy 10.0.0.2, no user,
//             no line), options 0x002.
#include "TrunkDialogFixture.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"
#include "image/ConfigImage.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace trunkstest {

constexpr std::uint16_t kTkn0 = 0x0200, kTkn1 = 0x0201, kTknIp = 0x0203, kTknBranch = 0x0204, kTknSip2 = 0x0205;
constexpr std::uint16_t kExt200 = 0x8000, kExt201 = 0x8001, kExt202 = 0x8002, kExt210 = 0x8010;
constexpr std::uint16_t kGroup691 = 0x2001, kGroup70 = 0x2002, kDdiDay = 0x0E01;
constexpr std::uint16_t kCoLine = 0x4000, kFaxLine = 0x4001, kT0Line = 0x4002, kIp0 = 0x4004, kIp1 = 0x4005,
                        kIp31 = 0x4F81, kIpRemote = 0x4085;

inline std::vector<testsupport::ConfigItem> TrunkNumberDialogItems() {
  testsupport::ConfigBuilder b;
  b.Text(0x7001, 0, "Head office").Text(0x7001, 1, "Branch").Text(0x7001, 3, "Third");
  b.Number(0x2AF0, 0x0600, kExt201).Number(0x2AF1, 0x0600, kExt201);
  b.Extension(kExt200, 0x0101, "200", "Ann").Extension(kExt201, 0x0102, "201", "Bob");
  b.Extension(kExt202, 0x0103, "202", "Cid").Number(0x011A, kExt202, 1);
  b.Card(0, CARD_CPU).Card(1, CARD_PLUG_IN, PLUGIN_4BCA).Card(2, CARD_PLUG_IN, PLUGIN_2CO_FAX);
  b.Card(3, CARD_PLUG_IN, PLUGIN_ISDN_BRI).Card(4, CARD_PLUG_IN, PLUGIN_ISDN_BRI);
  b.Number(TOKEN_PORT_OPTIONS, 0x0400, PORT_OPT_S0_SIDE);
  b.Extension(kExt210, 0x0400, "210", "Isdn");
  b.Text(0x2401, kGroup691, "691").Text(0x2402, kGroup691, "sales").Text(0x2401, kGroup70, "70");
  b.Text(0x3500, kDdiDay, "Day");
  b.Number(0x2001, kCoLine, 0x0200).Number(0x2001, kFaxLine, 0x0202).Number(0x2001, kT0Line, 0x0300);
  b.Number(0x2001, kIp0, 0).Number(0x2004, kIp0, 0x1B).Number(0x2001, kIp1, 0).Number(0x2004, kIp1, 0x0B);
  b.Number(0x2001, kIp31, 0).Number(0x2004, kIp31, 0x0B).Number(0x2001, kIpRemote, 0).Number(0x2004, kIpRemote, 0x0B);
  b.Text(0x2102, kTkn0, "061").Text(0x2104, kTkn0, "main").Text(0x2106, kTkn0, "4000");
  b.Number(0x2103, kTkn0, 0x802).Number(0x2113, kTkn0, 0).Number(0x21E0, kTkn0, kExt200);
  b.Number(0x21D0, kTkn0, kGroup691).Number(0x21B1, kTkn0, kDdiDay).Number(0x2152, kTkn0, kExt200);
  b.Number(0x2161, kTkn0, 117).Number(0x2140, kTkn0, 500);
  b.Text(0x2102, kTkn1, "0559").Text(0x2106, kTkn1, "4000\x7f" "4050");
  b.Number(0x2103, kTkn1, 0x002).Number(0x2113, kTkn1, 0).Number(0x21E0, kTkn1, kExt201);
  b.Number(0x21D0, kTkn1, kExt200).Number(0x2152, kTkn1, kExt201).Number(0x21A0, kTkn1, kCoLine);
  b.Number(0x21F0, kTkn1, 0x0305).Number(0x2140, kTkn1, 800);
  b.Text(0x2102, kTknIp, "voip").Text(0x2106, kTknIp, "4004\x7f" "4005").Number(0x2103, kTknIp, 0x002);
  b.Number(0x2107, kTknIp, 0xC0A8010A).Text(0x210B, kTknIp, "acc").Number(0x2113, kTknIp, 0);
  b.Text(0x2102, kTknBranch, "").Number(0x2103, kTknBranch, 0x002).Number(0x2113, kTknBranch, 1);
  b.Text(0x2102, kTknSip2, "sip2").Number(0x2103, kTknSip2, 0x002).Number(0x2113, kTknSip2, 0);
  b.Number(0x2107, kTknSip2, 0x0A000002);
  return b.Items();
}

class TrunkNumberDialogFixture : public TrunkDialogFixture {
 protected:
  void SetUp() override {
    TrunkDialogFixture::SetUp();
    testsupport::LoadWorkingModes(0, {"M0", "M1", "M2", "M3", "M4"});
    testsupport::LoadWorkingModes(1, {"B0", "B1"});
    testsupport::LoadWorkingModes(3, {"T0"});
    tree->RebuildAll(false);
  }
  std::vector<testsupport::ConfigItem> Items() const override { return TrunkNumberDialogItems(); }

  CTrunkNumberTable& Numbers() const { return *dynamic_cast<CTrunkNumberTable*>(tree->Module(TK_TRUNK_NUMBERS)); }
  static const CTrunkNumber* Number(std::uint16_t key) { return TheConfigImage().trunkNumbers.FindByKey(key); }

  // The sheet of a page command over the numbers, with `drive` working the
  // active page of class P.
  template <class P>
  int RunPage(unsigned command, const std::vector<std::uint16_t>& keys,
              const std::function<void(platform::PropertySheet&, P&)>& drive) {
    return RunCommand<CRecordSheet>(TK_TRUNK_NUMBERS, command, keys, [&](CRecordSheet& sheet) {
      auto* page = dynamic_cast<P*>(sheet.ActivePage());
      ASSERT_NE(page, nullptr);
      drive(sheet, *page);
    });
  }
};

}  // namespace trunkstest
