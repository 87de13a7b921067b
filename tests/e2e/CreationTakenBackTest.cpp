// Creations of several items while the PBX announces a record of another
// user at the new record's key, as a later write of the creation waits: the
// creation stops there, takes back what it wrote that is still its own, and
// tells the user; the other user's record stays as the PBX announced it.
// (The tear-down compares every record with what the stored items make of
// it.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "CreationCases.h"
#include "RoadEditors.h"
#include "support/TreeDriving.h"
#include "image/ConfigImage.h"
#include "groups/ui/CompanyCommands.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModComp.h"
#include "groups/ui/ModMode.h"
#include "groups/WorkingModes.h"
#include "ip/ui/NewRelay.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/Dialog.h"
#include "system/ui/ExpansionTable.h"
#include "system/ui/NewExp.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TrunkNumberTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "support/ConfigGenerator.h"
#include "system/PortInfo.h"
#include "trunks/TrunkLine.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumber.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/TrunkLineCommands.h"

namespace linktest::taken_back {
namespace {

using testsupport::fakecode::kWriteItem;

constexpr const char* kTakenBack = "was taken back";

// Nothing of the creation is left at the key but what the PBX announced:
// none of these items is held.
std::function<void(const testsupport::FakePbx&)> NoneLeft(std::vector<std::uint16_t> tokens, std::uint16_t id) {
  return [tokens, id](const testsupport::FakePbx& fake) {
    for (std::uint16_t token : tokens) EXPECT_FALSE(fake.Item(token, id)) << "item " << std::hex << token << " left";
  };
}

void NewExpansion(const char* id, const char* name, const char* address) {
  platform::Dialog::SetModalHook<CNewExp>([id, name, address](CNewExp& d) {
    d.SetItemText(CNewExp::kIdEdit, id);
    d.SetItemText(CNewExp::kNameEdit, name);
    d.SetItemText(CNewExp::kAddressEdit, address);
    d.PressButton(platform::IDOK);
    if (d.result() == 0) d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  theApp().SelectedTableKind = TK_EXPANSIONS;
  TheTree()->OnCommand(kCmdExpansionAdd, 0);
}

class CreationTakenBackTest : public AnnouncedWhileSaving {
 protected:
  // Port 1/06 put on the trunk side, its trunk lines wanted.
  void PutOnTheTrunkSide() {
    Prompts().AnswerEvery(platform::IDYES, "Do you want to create on this port the trunk lines");
    creations::NewIn<CConfT0>([] { OpenPortDialog(1, 6); })([](platform::Dialog& d) {
      d.PressButton(CConfT0::kT0);
      d.PressButton(platform::IDOK);
    });
    platform::DrainPostedMessages();
  }
  void RunTakenBack(const AnnouncedCase& c) {
    Run(c, true);
    EXPECT_TRUE(HasText(kTakenBack)) << "the user was not told: " << ::testing::PrintToString(Prompts().Texts());
  }
};

TEST_F(CreationTakenBackTest, ANewDdiTable) {
  RunTakenBack({"DdiTable", [](testsupport::FakePbx&) {}, [] { NewDdiTable("7", "Mine", "5"); }, 0x3500, 0x0E07,
                "Theirs",
                [] {
                  const CDdiTableRec* t = TheConfigImage().ddiTables.FindByKey(0x0E07);
                  return t ? t->name.Bytes() : std::string("<none>");
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x3501, 0x0E07}, NoneLeft({0x3501}, 0x0E07)});
}

TEST_F(CreationTakenBackTest, ANewVpnNode) {
  RunTakenBack({"VpnNode", [](testsupport::FakePbx& fake) { fake.SetTextItem(0x2301, 0x0301, ""); },
                [] { NewVpnNode("7", "Torino", "011"); }, 0x3903, 0x1007, "Napoli",
                [] {
                  const CNetNodeRec* n = TheConfigImage().networkNodes.FindByKey(0x1007);
                  return n ? n->name.Bytes() : std::string("<none>");
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x3901, 0x1007}, NoneLeft({0x3901, 0x3904}, 0x1007)});
}

TEST_F(CreationTakenBackTest, ANewExpansion) {
  RunTakenBack({"Expansion", [](testsupport::FakePbx&) {}, [] { NewExpansion("7", "Mine", "10.0.0.9"); }, 0x3C01,
                0x1307, "A00000B",
                [] {
                  const CExpansion* e = TheConfigImage().expansions.FindByKey(0x1307);
                  char text[16] = "<none>";
                  if (e) std::snprintf(text, sizeof text, "%X", e->ipAddress);
                  return std::string(text);
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x3C03, 0x1307}, NoneLeft({0x3C02, 0x3C03}, 0x1307)});
}

// The new group's Id is the first free one, 1: the PBX makes its own group
// 1 while the write of the new group's name waits.
TEST_F(CreationTakenBackTest, ANewGroup) {
  RunTakenBack({"Group", [](testsupport::FakePbx&) {}, [] { NewGroup("44", "Sales", {}); }, 0x2401, 0x2001, "77",
                [] {
                  const CCallGroup* g = TheConfigImage().groups.FindByKey(0x2001);
                  return g ? g->number : std::string("<none>");
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x2402, 0x2001}, NoneLeft({0x2402, 0x2403}, 0x2001)});
}

TEST_F(CreationTakenBackTest, ANewWebRelay) {
  RunTakenBack({"WebRelay", [](testsupport::FakePbx&) {},
                [] {
                  creations::NewIn<CNewRelay>([] { ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_WEB_RELAY, ID_ADD)); })(
                      [](platform::Dialog& d) {
                        d.SetItemText(CNewRelay::kIdEdit, "7");
                        d.SetItemText(CNewRelay::kNameEdit, "Gate");
                        d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000001);
                        d.SetItemText(CNewRelay::kPortEdit, "80");
                        d.PressButton(platform::IDOK);
                      });
                },
                0x3D01, 0x1407, "A000002\x7f" "50",
                [] {
                  const CWebRelayRec* r = TheConfigImage().webRelays.FindByKey(0x1407);
                  char text[32] = "<none>";
                  if (r) std::snprintf(text, sizeof text, "%X\x7f%X", r->address, r->port);
                  return std::string(text);
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x3D02, 0x1407}, NoneLeft({0x3D02}, 0x1407)});
}

TEST_F(CreationTakenBackTest, ANewTrunkNumber) {
  RunTakenBack({"TrunkNumber", [](testsupport::FakePbx&) {},
                [] {
                  // The new number's lines: none given.
                  platform::Dialog::SetFallbackModalHook([](platform::Dialog&) { return platform::IDCANCEL; });
                  creations::NewIn<CNewTkN>([] { ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_TRUNK_NUMBERS, kCmdTknAdd)); })(
                      [](platform::Dialog& d) {
                        d.SetItemText(CNewTkN::kIdEdit, "7");
                        d.SetItemText(CNewTkN::kNumberEdit, "0712");
                        d.PressButton(platform::IDOK);
                      });
                },
                0x2102, 0x0207, "0799",
                [] {
                  const CTrunkNumber* n = TheConfigImage().trunkNumbers.FindByKey(0x0207);
                  return n ? n->number : std::string("<none>");
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x2104, 0x0207}, NoneLeft({0x2104, 0x2105, 0x2106}, 0x0207)});
}

// New extension 250 at id 7: while the write of its port waits, another
// user's extension 5123 appears at the same key. Its number is not written
// over; what the creation wrote is taken back, and the dialog stays open.
TEST_F(CreationTakenBackTest, ANewExtension) {
  RunTakenBack({"Extension", [](testsupport::FakePbx&) {},
                [] {
                  creations::NewIn<CNewInt>([] {
                    theApp().SelectedTableKind = TK_EXTENSIONS;
                    TheTree()->OnCommand(kCmdExtAdd, 0);
                  })([](platform::Dialog& d) {
                    d.SetItemText(CNewInt::kIdEdit, "7");
                    d.SetItemText(CNewInt::kNumberEdit, "250");
                    d.SetItemText(CNewInt::kNameEdit, "New");
                    d.PressButton(platform::IDOK);
                    EXPECT_EQ(d.result(), 0) << "the dialog closed";
                  });
                },
                0x0102, 0x8007, "5123",
                [] {
                  const CExtension* e = TheConfigImage().extensions.FindByKey(0x8007);
                  return e ? e->number : std::string("<none>");
                },
                {}, AnnouncedCase::Wait{kWriteItem, 0x0101, 0x8007},
                [](const testsupport::FakePbx& fake) {
                  NoneLeft({0x0101, 0x0103, 0x0111, 0x010C, 0x012F, 0x0114, 0x01F0, 0x01E0}, 0x8007)(fake);
                }});
}

// The new mode is number 2, the first free one: the PBX makes its own mode 2
// while the new mode's first setting of an extension waits. The settings
// stop there; those written stay with the PBX's mode, and the user is told.
TEST_F(CreationTakenBackTest, ANewWorkingMode) {
  Run({"WorkingMode", [](testsupport::FakePbx&) {},
       [] {
         creations::AddInList<CModMode>(pbx_text::ListDialog<CMFList>([] {
           Select(TK_COMPANIES, {0});
           TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
         }))([](platform::Dialog& d) {
           d.SetItemText(CModMode::kNameEdit, "Mine");
           d.PressButton(platform::IDOK);
         });
       },
       0x27A2, 0x0500, "Theirs",
       [] {
         const CCompany* c = TheConfigImage().companies.FindByKey(0);
         const CWorkingMode* m = c ? FindWorkingMode(c->modes, 2) : nullptr;
         return m ? m->name.Bytes() : std::string("<none>");
       },
       {}, AnnouncedCase::Wait{kWriteItem, 0x01F2, office::kReception},
       [](const testsupport::FakePbx& fake) {
         for (const auto& r : fake.RequestsWithCode(kWriteItem))
           EXPECT_FALSE(r.arg2 == 0x01F2 && r.arg1 != office::kReception)
               << "a setting written after the mode was taken: " << std::hex << r.arg2 << " " << r.arg1;
       }},
      true);
  EXPECT_TRUE(HasText("the settings written for it until then stay"))
      << "the user was not told: " << ::testing::PrintToString(Prompts().Texts());
}

// The new company is number 1, the first free one: the PBX makes its own
// company 1 while the new company's first working mode waits.
TEST_F(CreationTakenBackTest, ANewCompany) {
  Run({"Company", [](testsupport::FakePbx&) {},
       [] {
         creations::NewIn<CModComp>([] { ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_COMPANIES, kCmdCompanyAdd)); })(
             [](platform::Dialog& d) {
               d.SetItemText(CModComp::kNameEdit, "Mine");
               d.PressButton(platform::IDOK);
             });
       },
       0x7001, 0x0001, "Theirs",
       [] {
         const CCompany* c = TheConfigImage().companies.FindByKey(1);
         return c ? c->name.Bytes() : std::string("<none>");
       },
       {}, AnnouncedCase::Wait{kWriteItem, 0x27A0, 0x0501},
       [](const testsupport::FakePbx& fake) {
         EXPECT_FALSE(fake.Item(0x27A1, 0x0501)) << "a mode written after the company was taken";
       }},
      true);
  EXPECT_TRUE(HasText("the settings written for it until then stay"))
      << "the user was not told: " << ::testing::PrintToString(Prompts().Texts());
}

// The port of a trunk line as its record shows it (hexadecimal), or <none>.
std::string LinePort(std::uint16_t key) {
  const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(key);
  char text[16] = "<none>";
  if (line) std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(line->port.code));
  return text;
}

// Whether the PBX's list item holds the key (hexadecimal fields).
bool Lists(const testsupport::FakePbx& fake, std::uint16_t token, std::uint16_t id, const std::string& key) {
  const auto item = fake.Item(token, id);
  if (!item) return false;
  const std::string fields = pbx_text::Shown(item);
  return ("|" + fields).find("|" + key + "|") != std::string::npos;
}

// A new IP trunk line 0-7: while the write of its port waits, another user's
// line on 1/05 appears at the same key. Its options are not written over
// it; the user is told and the dialog stays open.
TEST_F(CreationTakenBackTest, ANewIpTrunkLine) {
  RunTakenBack({"IpTrunkLine", [](testsupport::FakePbx&) {},
                [] {
                  creations::NewIn<CNewTkL>([] {
                    ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_TRUNK_LINES, kCmdTrunkLineAdd));
                  })([](platform::Dialog& d) {
                    d.PressButton(CNewTkL::kIpLineCheck);
                    d.SetItemText(CNewTkL::kIdEdit, "7");
                    d.PressButton(platform::IDOK);
                    EXPECT_EQ(d.result(), 0) << "the dialog closed";
                  });
                },
                TOKEN_TRUNK_LINE_PORT, 0x4007, "105", [] { return LinePort(0x4007); },
                {}, {}, NoneLeft({TOKEN_TRUNK_LINE_OPTIONS}, 0x4007)});
}

// Port 1/06 of an ISDN-BRI plug-in stands on the extension side, and the
// office has no trunk line, route or trunk number yet.
void SeedIsdnPortOnTheExtensionSide(testsupport::FakePbx& fake) {
  testsupport::ConfigBuilder b;
  b.Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1);
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
  fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1}});
  fake.SetTextItem(TOKEN_PORT_OPTIONS, 0x0106, "404");
}

// The port's two trunk lines on 1/06, each in route 0.
void ExpectThePortsLines(const testsupport::FakePbx& fake, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const auto id = static_cast<std::uint16_t>(std::stoi(key, nullptr, 16));
    EXPECT_EQ(pbx_text::Shown(fake.Item(TOKEN_TRUNK_LINE_PORT, id)), "106|") << key;
    EXPECT_TRUE(Lists(fake, 0x2301, 0x0300, key)) << key;
  }
}

// The user puts the port on the trunk side; another user's line on 1/05
// appears at the key of the port's first line (0-0) while a write of that
// line waits. Neither the new trunk number nor route 0 keeps the other
// user's line (the lists it joined give it up again); the port gets its two
// lines at the next free keys.
AnnouncedCase PortLineTakenWhile(const char* name, AnnouncedCase::Wait wait) {
  return {name, SeedIsdnPortOnTheExtensionSide, {}, TOKEN_TRUNK_LINE_PORT, 0x4000, "105",
          [] { return LinePort(0x4000); }, {}, wait,
          [](const testsupport::FakePbx& fake) {
            EXPECT_FALSE(Lists(fake, 0x2106, 0x0200, "4000")) << "the new trunk number took the other line";
            EXPECT_FALSE(Lists(fake, 0x2301, 0x0300, "4000")) << "route 0 took the other line";
            ExpectThePortsLines(fake, {"4001", "4002"});
            for (const std::string key : {"4001", "4002"}) EXPECT_TRUE(Lists(fake, 0x2106, 0x0200, key)) << key;
          }};
}

TEST_F(CreationTakenBackTest, ATrunkLineOfAnIsdnPortPutOnTheTrunkSide) {
  AnnouncedCase c = PortLineTakenWhile("PortTrunkLine", {kWriteItem, TOKEN_TRUNK_LINE_PORT, 0x4000});
  c.run = [this] { PutOnTheTrunkSide(); };
  RunTakenBack(c);
}

// Announced as route 0, which the line's write makes, waits: it was already
// in the new trunk number's list.
TEST_F(CreationTakenBackTest, ATrunkLineOfAnIsdnPortPutOnTheTrunkSideWhileRouteZeroWaits) {
  AnnouncedCase c = PortLineTakenWhile("PortTrunkLineInRoute", {kWriteItem, 0x2301, 0x0300});
  c.run = [this] { PutOnTheTrunkSide(); };
  RunTakenBack(c);
}

// The same switch: while the write of the new trunk number's first default
// (its options) waits, another user's trunk number appears at that key
// (number 1, its options announced). Its other defaults are not written
// over it, and it does not take the port's lines, which stay in route 0.
TEST_F(CreationTakenBackTest, TheTrunkNumberOfAnIsdnPortPutOnTheTrunkSide) {
  RunTakenBack({"PortTrunkNumber", SeedIsdnPortOnTheExtensionSide, [this] { PutOnTheTrunkSide(); }, 0x2103, 0x0200,
                "6",
                [] {
                  const CTrunkNumber* n = TheConfigImage().trunkNumbers.FindByKey(0x0200);
                  char text[16] = "<none>";
                  if (n) std::snprintf(text, sizeof text, "%x", n->options);
                  return std::string(text);
                },
                {}, {},
                [](const testsupport::FakePbx& fake) {
                  NoneLeft({0x2106, 0x2113, 0x21E0, 0x21E1}, 0x0200)(fake);
                  ExpectThePortsLines(fake, {"4000", "4001"});
                }});
}

}  // namespace
}  // namespace linktest::taken_back
