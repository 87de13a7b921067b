// The equipment dialogs saved while the PBX announces what it holds of the
// equipment: each dialog then acts on what the PBX holds after the wait (the
// side of an ISDN port, the card and its plug-ins), and the tree, the lists
// and the drawing show what is stored. (The tear-down compares every record
// with what the stored items make of it.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnnouncedWhileSaving.h"
#include "support/ConfigGenerator.h"
#include "equipment/ui/ConfCard.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/ConfT0.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "image/ConfigImage.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "platform/ui/ListBox.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::equipment_chatty {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using testsupport::FakePbx;

constexpr std::uint16_t kLine0 = 0x4000, kLine1 = 0x4001;
constexpr std::uint16_t kRemoteLine = 0x4205;  // network node 1's line 1-5, on its own 1/04
constexpr std::uint16_t kBri = 0x8005;  // "400" on the S0 side of 1/06

// Card 1 with 4BCA (1/00..1/03, the office's 200, 201 and 202 on the first
// three) and ISDN-BRI (T0 ports 1/04 and 1/06), as stored and as installed;
// network node 1 has a trunk line whose card/port code is 1/04 too, which is
// no user of this system's port.
void SeedIsdnCabinet(FakePbx& fake) {
  testsupport::ConfigBuilder b;
  b.Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1);
  b.Text(0x2001, kRemoteLine, "104");
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
  fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, 1, 1}});
}

void SeedExtension(FakePbx& fake, std::uint16_t key, std::uint16_t port, const char* number, const char* name) {
  testsupport::ConfigBuilder b;
  b.Extension(key, port, number, name);
  for (const auto& item : b.Items()) fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
}

// The card code of a position as the model holds it: "card:a,b,c,d".
std::string HeldCardCode(int position) {
  const CEquipmentModel& model = ConfigEquipment();
  const auto p = static_cast<std::size_t>(position);
  std::string text = std::to_string(model.cardType[p]) + ":";
  for (std::size_t m = 0; m < 4; ++m) text += (m ? "," : "") + std::to_string(model.plugInType[p][m]);
  return text;
}

std::string CardCodeText(int card, int a, int b, int c, int d) {
  return std::string{static_cast<char>(card), static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                     static_cast<char>(d)};
}

std::string PortOptions(unsigned card, unsigned port) {
  const CPortInfo* info = FindPortInfo(card, port);
  return info ? testsupport::HexField(info->options) : "<no port>";
}

// The local extensions on a port, by key.
std::vector<std::uint16_t> ExtensionsOn(std::uint16_t code) {
  std::vector<std::uint16_t> keys;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (ext->port.code == code) keys.push_back(ext->key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

template <class D>
void PressOk(const std::function<void(D&)>& edit) {
  platform::Dialog::SetModalHook<D>([edit](D& d) {
    edit(d);
    d.PressButton(IDOK);
    if (!d.result()) d.EndDialog(platform::IDCANCEL);
    return d.result();
  });
}

void ChooseRow(platform::Dialog& d, int listId, const std::string& text) {
  auto* list = d.ControlAs<platform::ListBox>(listId);
  list->setCurrentRow(list->FindStringExact(text));
}

class EquipmentChattyPeerTest : public AnnouncedWhileSaving {
 protected:
  // Node 1's line is held by the PBX and listed, whatever this system's
  // 1/04 went through.
  void ExpectRemoteLineStays() const {
    EXPECT_TRUE(fake_.Item(0x2001, kRemoteLine).has_value());
    EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kRemoteLine), nullptr);
  }
  // Every leaf of the kind names a record of its table, and every record has
  // its leaf.
  static void ExpectLeavesFollowRecords(int kind, std::size_t records) {
    platform::DrainPostedMessages();
    EXPECT_EQ(TreeLeafTexts(kind).size(), records) << testing::PrintToString(TreeLeafTexts(kind));
  }
  void ReplacePlugIn(int module, const char* chosen, const char* asked);
};

// T0 port 1/04 with trunk lines 0-0 and 0-1 set to S0; while the options
// wait the PBX announces that it keeps the T0 options: the lines stay and no
// extension is created on the T0 port.
TEST_F(EquipmentChattyPeerTest, AnIsdnPortWhoseSideThePbxKeepsKeepsItsTrunkLines) {
  Prompts().Expect(IDYES, "This setting requires erasing the following trunk lines:\n0-0,0-1\n");
  Prompts().AnswerEvery(IDYES, "Do you want to create on this port");
  Run({"T0 kept",
       [](FakePbx& fake) {
         SeedIsdnCabinet(fake);
         fake.SetTextItem(TOKEN_PORT_OPTIONS, 0x0104, "4");
         fake.SetTextItem(0x2001, kLine0, "104");
         fake.SetTextItem(0x2001, kLine1, "104");
       },
       [] {
         PressOk<CConfT0>([](CConfT0& d) { d.PressButton(CConfT0::kS0); });
         OpenPortDialog(1, 4);
       },
       TOKEN_PORT_OPTIONS, 0x0104, "4", [] { return PortOptions(1, 4); }});
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(FindPortInfo(1, 4)->type, PORT_T0);
  EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine0), nullptr);
  EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine1), nullptr);
  EXPECT_EQ(TheConfigImage().trunkLines.FormatLinesAt(0x0104, false), "0-0,0-1");
  EXPECT_EQ(ExtensionsOn(0x0104), std::vector<std::uint16_t>{});
  EXPECT_EQ(fake_.Item(0x2001, kLine0), (Bytes{'1', '0', '4', 0}));
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 3);
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 3);
}

// The same side change taken by the PBX: the drawing and the question name
// this system's lines of 1/04 only, and only those are erased; node 1's line
// with the same code stays.
TEST_F(EquipmentChattyPeerTest, AnIsdnPortSetToS0ErasesOnlyThisSystemsLines) {
  SeedIsdnCabinet(fake_);
  fake_.SetTextItem(TOKEN_PORT_OPTIONS, 0x0104, "4");
  fake_.SetTextItem(0x2001, kLine0, "104");
  fake_.SetTextItem(0x2001, kLine1, "104");
  ConnectAndRead();
  ASSERT_EQ(FindPortInfo(1, 4)->type, PORT_T0);
  EXPECT_EQ(PortDescription(*FindPortInfo(1, 4)).Bytes(), "0-0,0-1");
  Prompts().Expect(IDYES, "This setting requires erasing the following trunk lines:\n0-0,0-1\n");
  Prompts().AnswerEvery(IDNO, "Do you want to create on this port");
  PressOk<CConfT0>([](CConfT0& d) { d.PressButton(CConfT0::kS0); });
  OpenPortDialog(1, 4);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(FindPortInfo(1, 4)->type, PORT_S0);
  EXPECT_FALSE(fake_.Item(0x2001, kLine0).has_value());
  EXPECT_FALSE(fake_.Item(0x2001, kLine1).has_value());
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 1);
}

// The other way round: S0 port 1/06 with extension 400 set to T0, and the PBX
// keeps the S0 side: the extension stays, no trunk line is created.
TEST_F(EquipmentChattyPeerTest, AnS0PortWhoseSideThePbxKeepsKeepsItsExtension) {
  Prompts().Expect(IDYES, "This setting requires erasing the following extensions:\n400\n");
  Prompts().AnswerEvery(IDYES, "Do you want to create on this port");
  Run({"S0 kept",
       [](FakePbx& fake) {
         SeedIsdnCabinet(fake);
         fake.SetTextItem(TOKEN_PORT_OPTIONS, 0x0106, "404");
         SeedExtension(fake, kBri, 0x0106, "400", "Bri");
       },
       [] {
         PressOk<CConfT0>([](CConfT0& d) { d.PressButton(CConfT0::kT0); });
         OpenPortDialog(1, 6);
       },
       TOKEN_PORT_OPTIONS, 0x0106, "404", [] { return PortOptions(1, 6); }});
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(FindPortInfo(1, 6)->type, PORT_S0);
  EXPECT_EQ(ExtensionsOn(0x0106), std::vector<std::uint16_t>{kBri});
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 1u);
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 4);
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 1);
}

// A 4BCA placed in the empty second place of card 1; the PBX takes the card
// code, then announces the place empty again while the first port's options
// write waits: the creation stops and says so, and leaves nothing for the
// plug-in (no port, no port item, no extension).
TEST_F(EquipmentChattyPeerTest, APlugInThePbxDropsDuringTheCreationGetsNothing) {
  Prompts().Expect(IDOK, "These ports were left without their extensions or trunk lines:\n1/04, 1/05, 1/06, 1/07");
  Run({"module dropped",
       [](FakePbx& fake) {
         fake.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1}});
       },
       [] {
         PressOk<CConfPlug>([](CConfPlug& d) { ChooseRow(d, CConfPlug::kList, "4BCA"); });
         OpenPlugInDialog(1, 1);
       },
       0x3201, 0x0001, CardCodeText(CARD_PLUG_IN, PLUGIN_4BCA, 1, 1, 1), [] { return HeldCardCode(1); }, "3:2,1,1,1",
       AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, TOKEN_PORT_OPTIONS, 0x0104}});
  EXPECT_TRUE(Prompts().AllAnswered());
  for (unsigned port = 4; port < 8; ++port) {
    SCOPED_TRACE(port);
    const auto code = static_cast<std::uint16_t>(0x0100 | port);
    EXPECT_EQ(FindPortInfo(1, port), nullptr);
    EXPECT_EQ(ExtensionsOn(code), std::vector<std::uint16_t>{});
    EXPECT_FALSE(fake_.Item(TOKEN_PORT_OPTIONS, code).has_value());
    EXPECT_FALSE(fake_.Item(TOKEN_PORT_SYNC_PRIORITY, code).has_value());
  }
  EXPECT_EQ(TheConfigImage().extensions.Count(), 3u);
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 3);
}

// The card set to "None"; the PBX keeps the card and its ISDN-BRI but drops
// the 4BCA: the extensions of the 4BCA's ports go, the trunk line of the
// ISDN port stays.
TEST_F(EquipmentChattyPeerTest, ACardWhoseModulesThePbxPartlyKeepsLosesOnlyTheDroppedPorts) {
  Prompts().Expect(IDYES, "3 extensions, 1 trunk lines");
  Run({"module kept",
       [](FakePbx& fake) {
         SeedIsdnCabinet(fake);
         fake.SetTextItem(0x2001, kLine0, "104");
       },
       [] {
         PressOk<CConfCard>([](CConfCard& d) { ChooseRow(d, CConfCard::kList, "None"); });
         OpenCardDialog(1);
       },
       0x3201, 0x0001, CardCodeText(CARD_PLUG_IN, 1, PLUGIN_ISDN_BRI, 1, 1), [] { return HeldCardCode(1); },
       "3:1,4,1,1"});
  EXPECT_TRUE(Prompts().AllAnswered());
  for (unsigned port = 0; port < 4; ++port) {
    SCOPED_TRACE(port);
    EXPECT_EQ(FindPortInfo(1, port), nullptr);
    EXPECT_EQ(ExtensionsOn(static_cast<std::uint16_t>(0x0100 | port)), std::vector<std::uint16_t>{});
  }
  EXPECT_EQ(TheConfigImage().extensions.Count(), 0u);
  EXPECT_EQ(FindPortInfo(1, 4)->type, PORT_T0);
  EXPECT_NE(TheConfigImage().trunkLines.FindByKey(kLine0), nullptr);
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 0);
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 2);
}

// A plug-in replaced by another: the records its ports' users were go, and
// so do their leaves; the new plug-in's users get theirs. Card 1 holds the
// cabinet with trunk lines 0-0 on 1/04 and 0-1 on 1/06; nothing is reported
// installed in its places, so every plug-in is offered.
void EquipmentChattyPeerTest::ReplacePlugIn(int module, const char* chosen, const char* asked) {
  SeedIsdnCabinet(fake_);
  fake_.SetTextItem(0x2001, kLine0, "104");
  fake_.SetTextItem(0x2001, kLine1, "106");
  fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {CARD_PLUG_IN, 1, 1, 1, 1}});
  ConnectAndRead();
  platform::DrainPostedMessages();
  ASSERT_EQ(TreeLeafTexts(TK_EXTENSIONS).size(), 3u);
  ASSERT_EQ(TreeLeafTexts(TK_TRUNK_LINES).size(), 3u);
  Prompts().Expect(IDYES, asked);
  PressOk<CConfPlug>([&](CConfPlug& d) { ChooseRow(d, CConfPlug::kList, chosen); });
  OpenPlugInDialog(1, module);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(EquipmentChattyPeerTest, A4BcaReplacedByCoLeavesNoLeafOfItsExtensions) {
  ReplacePlugIn(0, "CO", "3 extensions, 0 trunk lines");
  EXPECT_EQ(TheConfigImage().extensions.Count(), 0u);
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 4u);  // the CO port's line is new
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 0);
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 4);
}

TEST_F(EquipmentChattyPeerTest, AnIsdnBriReplacedBy4BcaLeavesNoLeafOfItsTrunkLines) {
  ReplacePlugIn(1, "4BCA", "0 extensions, 2 trunk lines");
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 1u);
  EXPECT_EQ(TheConfigImage().extensions.Count(), 7u);  // the 4BCA's four are new
  ExpectRemoteLineStays();
  ExpectLeavesFollowRecords(TK_TRUNK_LINES, 1);
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 7);
}

// The extensions listed on a port are the own system's: an extension of
// another network node whose port code is the same is neither named in the
// side change's question nor erased by it, and the port's text names an
// extension without number by its name. The service node is the own system.
TEST_F(EquipmentChattyPeerTest, APortListsAndErasesOnlyTheOwnSystemsExtensions) {
  constexpr std::uint16_t kFax = 0x8006, kRemote = 0x8405, kService = 0xFC07;
  SeedIsdnCabinet(fake_);
  fake_.SetTextItem(TOKEN_PORT_OPTIONS, 0x0106, "400");
  SeedExtension(fake_, kBri, 0x0106, "400", "Bri");
  SeedExtension(fake_, kFax, 0x0106, "", "Fax");
  SeedExtension(fake_, kRemote, 0x0106, "205", "Node one");
  SeedExtension(fake_, kService, 0x0106, "4007", "Service");
  ConnectAndRead();
  ASSERT_EQ(FindPortInfo(1, 6)->type, PORT_S0);
  // What the drawing prints under the port.
  EXPECT_EQ(PortDescription(*FindPortInfo(1, 6)).Bytes(), "Fax,400,4007");
  Prompts().Expect(IDYES, "This setting requires erasing the following extensions:\nFax,400,4007\nDo you confirm");
  Prompts().Expect(IDNO, "Do you want to create on this port the trunk lines");
  PressOk<CConfT0>([](CConfT0& d) { d.PressButton(CConfT0::kT0); });
  OpenPortDialog(1, 6);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ExtensionsOn(0x0106), std::vector<std::uint16_t>{kRemote});
  EXPECT_TRUE(fake_.Item(0x0102, kRemote).has_value());
  EXPECT_FALSE(fake_.Item(0x0102, kBri).has_value());
  EXPECT_FALSE(fake_.Item(0x0102, kFax).has_value());
  EXPECT_EQ(PortDescription(*FindPortInfo(1, 6)).Bytes(), "");
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 4);
}

// Taking out a plug-in counts and erases this system's extensions on its
// ports; another node's extension with the same port code stays.
TEST_F(EquipmentChattyPeerTest, APlugInTakenOutCountsAndErasesOnlyTheOwnSystemsExtensions) {
  constexpr std::uint16_t kRemote = 0x8405;
  SeedExtension(fake_, kRemote, 0x0100, "205", "Node one");
  ConnectAndRead();
  Prompts().Expect(IDYES, "3 extensions, 0 trunk lines");
  PressOk<CConfPlug>([](CConfPlug& d) { ChooseRow(d, CConfPlug::kList, "None"); });
  OpenPlugInDialog(1, 0);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ExtensionsOn(0x0100), std::vector<std::uint16_t>{kRemote});
  EXPECT_EQ(TheConfigImage().extensions.Count(), 1u);
  ExpectLeavesFollowRecords(TK_EXTENSIONS, 1);
}

}  // namespace
}  // namespace linktest::equipment_chatty
