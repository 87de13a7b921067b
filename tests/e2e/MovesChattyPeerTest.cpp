// Editors that put a record under another key or change what an item holds
// in place of another, saved while the PBX announces the very item a write
// waits for: the PBX holds what it announced, and the records show that.
// (The tear-down compares every record with what the stored items make of
// it.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/NewICD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ModDir.h"
#include "extensions/ui/ModPDir.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "support/ScriptedPrompter.h"
#include "support/TreeDriving.h"
#include "shell/Tree.h"
#include "support/ConfigGenerator.h"
#include "support/StoredItems.h"
#include "system/EquipmentModel.h"
#include "system/ui/PublicDirTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::moves_chatty {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;

constexpr unsigned kDiversionsPage = 32802;

std::string Joined(std::initializer_list<std::string> fields) {
  std::string text;
  for (const std::string& f : fields) text += (text.empty() ? "" : "\x7f") + f;
  return text;
}

void SeedIntercall(FakePbx& fake) {
  theApp().IntercallEnabled = 1;
  fake.SetTextItem(0x0432, office::kDesk, "5");  // the desk's Intercall channel
  fake.SetTextItem(0x6001, 0x84, "Speech");
  fake.SetTextItem(0x27A1, 0x0500, "Day mode");
  fake.SetItem(0x6011, 1, testsupport::bytes::Fields({"5", "84", "8000"}));
}

using testsupport::fakecode::kDeleteItem;
using testsupport::fakecode::kWriteItem;

constexpr unsigned kDirectoryPage = 32801;
constexpr std::uint16_t kFirstKey = 0x0800;        // the desk's first programmable key
constexpr std::uint16_t kPrivateEntry = 0x0300;    // + index, id = the owner
constexpr std::uint16_t kPublicEntry = 0x2D20;     // id = index
const std::string kTheirs = Joined({"7fff", "0", "0999", "Theirs"});  // the PBX's public entry
const std::string kTheirsPrivate = Joined({"7fff", "0999", "Theirs"});
const std::string kCourier = Joined({"0", "0298765", "Courier"});     // the desk's private entry 03
const std::string kBank = Joined({"7fff", "0", "0612345678", "Bank"});

std::string PublicEntryFields(std::uint16_t index) {
  const CPublicDirEntry* e = TheConfigImage().publicDir.FindByKey(index);
  return e ? Joined({testsupport::HexField(e->routeSelection),
                     testsupport::HexField(static_cast<std::uint32_t>(e->area)), e->number, e->name.Bytes()})
           : std::string("<none>");
}

std::string PrivateEntryFields(std::uint16_t index) {
  const CExtension* ext = TheConfigImage().extensions.FindByKey(office::kDesk);
  if (!ext) return "<none>";
  for (const CPrivDirEntry& e : ext->privateDirectory)
    if (e.index == index) return Joined({testsupport::HexField(e.selection), e.number, e.name.Bytes()});
  return "<none>";
}

// What the PBX holds of an item: its text with 0x7F between the fields.
std::string PbxFields(const FakePbx& fake, std::uint16_t token, std::uint16_t id) {
  const std::optional<testsupport::Bytes> item = fake.Item(token, id);
  if (!item) return "<none>";
  std::string text;
  for (std::uint8_t b : *item) text += b == 0 ? '\x7f' : static_cast<char>(b);
  while (!text.empty() && text.back() == '\x7f') text.pop_back();
  return text;
}

// The desk's first key dials this target, in the PBX and in the program.
void ExpectDeskKey(const FakePbx& fake, const std::string& hex) {
  EXPECT_EQ(PbxFields(fake, kFirstKey, office::kDesk), hex);
  const CExtension* ext = TheConfigImage().extensions.FindByKey(office::kDesk);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(testsupport::HexField(static_cast<std::uint32_t>(ext->keys[0])), hex);
}

bool Told(const char* part) {
  const auto* prompts = dynamic_cast<const testsupport::ScriptedPrompter*>(platform::CurrentPrompter());
  if (!prompts) return false;
  for (const std::string& text : prompts->Texts())
    if (text.find(part) != std::string::npos) return true;
  return false;
}

void SeedPublicKey(FakePbx& fake) { fake.SetTextItem(kFirstKey, office::kDesk, "30001"); }  // public entry 1

void SeedPrivateEntry(FakePbx& fake) {
  fake.SetItem(static_cast<std::uint16_t>(kPrivateEntry + 3), office::kDesk,
               testsupport::bytes::Fields({"0", "0298765", "Courier"}));
  fake.SetTextItem(kFirstKey, office::kDesk, "20003");  // private entry 03
}

// The user's public entry 1 moved to 05 ended under its old number 1, the
// key on it with it, and the user was told.
void PublicMoveKeptUnderOne(const FakePbx& fake) {
  EXPECT_EQ(PbxFields(fake, kPublicEntry, 1), Joined({"7fff", "0", "112", "Emergency"}));
  EXPECT_EQ(PublicEntryFields(1), Joined({"7fff", "0", "112", "Emergency"}));
  ExpectDeskKey(fake, "30001");
  EXPECT_TRUE(Told("another entry"));
}

// Public entry 05 "Pizza", called by the desk's second key; the first calls
// entry 1.
constexpr std::uint16_t kSecondKey = kFirstKey + 1;
void SeedPizzaAndKeys(FakePbx& fake) {
  fake.SetItem(kPublicEntry, 5, testsupport::bytes::Fields({"7fff", "0", "0612", "Pizza"}));
  fake.SetTextItem(kFirstKey, office::kDesk, "30001");
  fake.SetTextItem(kSecondKey, office::kDesk, "30005");
}

// Entry 1 moved onto 05, "Pizza" replaced with Yes.
void MovePublicEntryOntoPizza() {
  auto* prompts = dynamic_cast<testsupport::ScriptedPrompter*>(platform::CurrentPrompter());
  ASSERT_NE(prompts, nullptr);
  prompts->AnswerEvery(platform::IDYES, "already exists");
  MovePublicEntryTo05();
}

// The move undone: entry 1 and its key back on 1; the key that called
// "Pizza" still calls 05, in the PBX and in the program.
void MoveOntoPizzaUndone(const FakePbx& fake) {
  PublicMoveKeptUnderOne(fake);
  EXPECT_EQ(PbxFields(fake, kSecondKey, office::kDesk), "30005");
  const CExtension* ext = TheConfigImage().extensions.FindByKey(office::kDesk);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(testsupport::HexField(static_cast<std::uint32_t>(ext->keys[1])), "30005");
}

// The user's private entry 03 moved to 07 ended under its old number, the
// key on it with it, and the user was told.
void PrivateMoveKeptUnderThree(const FakePbx& fake) {
  EXPECT_EQ(PbxFields(fake, kPrivateEntry + 3, office::kDesk), kCourier);
  EXPECT_EQ(PrivateEntryFields(3), kCourier);
  ExpectDeskKey(fake, "20003");
  EXPECT_TRUE(Told("another entry"));
}

void MovePrivateEntryTo07() {
  SavePage<CExtDir>(TK_EXTENSIONS, office::kDesk, kDirectoryPage, [](CExtDir& page) {
    platform::Dialog::SetModalHook<CModPDir>([](CModPDir& d) {
      d.SetItemText(CModPDir::kDigitsEdit, "07");
      d.PressButton(IDOK);
      if (d.result() == 0) d.PressButton(IDCANCEL);
      return d.result();
    });
    page.List()->SelectRowsWithData({3});
    page.PressButton(CExtDir::kModifyButton);
  });
}

// "Create" once with the short number given, then "Exit".
template <class D>
void CreateEntry(D& d, const char* digits) {
  d.SetItemText(D::kDigitsEdit, digits);
  d.SetItemText(D::kNameEdit, "Ours");
  d.SetItemText(D::kNumberEdit, "0777");
  d.PressButton(IDOK);
  d.PressButton(IDCANCEL);
}

void CreatePublicEntry07() {
  platform::Dialog::SetModalHook<CModDir>([](CModDir& d) {
    CreateEntry(d, "07");
    return d.result();
  });
  Select(TK_PUBLIC_DIRECTORY, {});
  TheTree()->OnCommand(kCmdDirAdd, 0);
}

void CreatePrivateEntry05() {
  SavePage<CExtDir>(TK_EXTENSIONS, office::kDesk, kDirectoryPage, [](CExtDir& page) {
    platform::Dialog::SetModalHook<CModPDir>([](CModPDir& d) {
      CreateEntry(d, "05");
      return d.result();
    });
    page.PressButton(CExtDir::kNewButton);
  });
}

// The creation kept the PBX's entry and did not say it created one.
void CreationNotReported(const FakePbx&) {
  EXPECT_TRUE(Told("another entry"));
  EXPECT_FALSE(Told("created"));
}

const std::vector<AnnouncedCase>& Cases() {
  static const std::vector<AnnouncedCase> cases = {
      // The PBX gives the new short number 05 to an entry of its own while
      // the moved entry's write waits: the entry stays under its number 1.
      {"PublicDirectoryEntryMoved", [](FakePbx&) {},
       MovePublicEntryTo05,
       0x2D20, 5, Joined({"7fff", "0", "0999", "Theirs"}),
       [] {
         const CPublicDirEntry* e = TheConfigImage().publicDir.FindByKey(5);
         return e ? Joined({testsupport::HexField(e->routeSelection),
                            testsupport::HexField(static_cast<std::uint32_t>(e->area)), e->number, e->name.Bytes()})
                  : std::string("<none>");
       }},
      // The PBX gives 05 to an entry of its own while the key on entry 1 is
      // rewritten: the key goes back to 1 and the entry stays there.
      {"PublicDirectoryEntryTakenWhileAKeyFollows", SeedPublicKey, MovePublicEntryTo05,
       kPublicEntry, 5, kTheirs, [] { return PublicEntryFields(5); }, {},
       AnnouncedCase::Wait{kWriteItem, kFirstKey, office::kDesk}, PublicMoveKeptUnderOne},
      // ... while the old entry's delete waits: the entry is written back
      // under 1, its key with it.
      {"PublicDirectoryEntryTakenWhileTheOldOneGoes", SeedPublicKey, MovePublicEntryTo05,
       kPublicEntry, 5, kTheirs, [] { return PublicEntryFields(5); }, {},
       AnnouncedCase::Wait{kDeleteItem, kPublicEntry, 1}, PublicMoveKeptUnderOne},
      // Moved onto "Pizza" at 05: undone the same way, and only the key the
      // move rewrote goes back to 1.
      {"PublicDirectoryEntryReplacingTakenWhileAKeyFollows", SeedPizzaAndKeys, MovePublicEntryOntoPizza,
       kPublicEntry, 5, kTheirs, [] { return PublicEntryFields(5); }, {},
       AnnouncedCase::Wait{kWriteItem, kFirstKey, office::kDesk}, MoveOntoPizzaUndone},
      {"PublicDirectoryEntryReplacingTakenWhileTheOldOneGoes", SeedPizzaAndKeys, MovePublicEntryOntoPizza,
       kPublicEntry, 5, kTheirs, [] { return PublicEntryFields(5); }, {},
       AnnouncedCase::Wait{kDeleteItem, kPublicEntry, 1}, MoveOntoPizzaUndone},
      // The PBX announces the old entry again while its delete waits: it
      // holds it, and the directory lists it; the moved entry is under 05.
      {"PublicDirectoryOldEntryAnnouncedWhileItGoes", SeedPublicKey, MovePublicEntryTo05,
       kPublicEntry, 1, kBank, [] { return PublicEntryFields(1); }, {},
       AnnouncedCase::Wait{kDeleteItem, kPublicEntry, 1},
       [](const FakePbx& fake) {
         EXPECT_EQ(PublicEntryFields(5), Joined({"7fff", "0", "112", "Emergency"}));
         EXPECT_EQ(PbxFields(fake, kPublicEntry, 5), Joined({"7fff", "0", "112", "Emergency"}));
         ExpectDeskKey(fake, "30005");
         platform::DrainPostedMessages();  // the tree's refresh
         const std::vector<std::string> leaves = testsupport::LeafTexts(*TheTree(), TK_PUBLIC_DIRECTORY);
         EXPECT_NE(std::find(leaves.begin(), leaves.end(), "501-Bank"), leaves.end()) << testing::PrintToString(leaves);
       }},
      // The PBX gives 07 to an entry of its own while the creation's write
      // waits: the PBX's entry stays and nothing is reported created.
      {"PublicDirectoryEntryCreated", [](FakePbx&) {}, CreatePublicEntry07,
       kPublicEntry, 7, kTheirs, [] { return PublicEntryFields(7); }, {}, {}, CreationNotReported},
      {"PrivateDirectoryEntryMoved", SeedPrivateEntry, MovePrivateEntryTo07,
       kPrivateEntry + 7, office::kDesk, kTheirsPrivate, [] { return PrivateEntryFields(7); }, {}, {},
       PrivateMoveKeptUnderThree},
      {"PrivateDirectoryEntryTakenWhileAKeyFollows", SeedPrivateEntry, MovePrivateEntryTo07,
       kPrivateEntry + 7, office::kDesk, kTheirsPrivate, [] { return PrivateEntryFields(7); }, {},
       AnnouncedCase::Wait{kWriteItem, kFirstKey, office::kDesk}, PrivateMoveKeptUnderThree},
      {"PrivateDirectoryEntryTakenWhileTheOldOneGoes", SeedPrivateEntry, MovePrivateEntryTo07,
       kPrivateEntry + 7, office::kDesk, kTheirsPrivate, [] { return PrivateEntryFields(7); }, {},
       AnnouncedCase::Wait{kDeleteItem, kPrivateEntry + 3, office::kDesk}, PrivateMoveKeptUnderThree},
      {"PrivateDirectoryOldEntryAnnouncedWhileItGoes", SeedPrivateEntry, MovePrivateEntryTo07,
       kPrivateEntry + 3, office::kDesk, kTheirsPrivate, [] { return PrivateEntryFields(3); }, {},
       AnnouncedCase::Wait{kDeleteItem, kPrivateEntry + 3, office::kDesk},
       [](const FakePbx& fake) {
         EXPECT_EQ(PrivateEntryFields(7), kCourier);
         EXPECT_EQ(PbxFields(fake, kPrivateEntry + 7, office::kDesk), kCourier);
         ExpectDeskKey(fake, "20007");
       }},
      {"PrivateDirectoryEntryCreated", [](FakePbx&) {}, CreatePrivateEntry05,
       kPrivateEntry + 5, office::kDesk, kTheirsPrivate, [] { return PrivateEntryFields(5); }, {}, {},
       CreationNotReported},
      {"IntercallDestinationChanged", SeedIntercall,
       [] {
         platform::Dialog::SetModalHook<CNewICD>([](CNewICD& d) {
           d.PressButton(CNewICD::kExtRadio);
           Choose(d, CNewICD::kDestCombo, "201-Desk");
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
           auto* page = ActivePage<CICTbDest>(sheet);
           if (!page) return IDCANCEL;
           page->List()->SelectRowsWithData({1});
           page->PressButton(CICTbDest::kModifyButton);
           return IDCANCEL;
         });
         theApp().SelectedTableKind = TK_INTERCALL;
         TheTree()->OnCommand(kCmdIntercallDestinations, 0);
       },
       0x6011, 1, Joined({"5", "84", "8002"}),
       [] {
         const CIntercallDest* d = TheConfigImage().intercall.FindDestination(1);
         return d ? Joined({testsupport::HexField(d->channel), testsupport::HexField(d->eventId),
                            testsupport::HexField(d->destination)})
                  : std::string("<none>");
       }},
      // The reception's busy diversion to 201 switched to a list of numbers.
      {"ExtensionDiversionSwitched",
       [](FakePbx& fake) { fake.SetTextItem(0x40A, office::kReception, "8001"); },
       [] {
         SavePage<CExtDiv>(TK_EXTENSIONS, office::kReception, kDiversionsPage, [](CExtDiv& p) {
           Choose(p, CExtDiv::kKindCombos[2], "Number");
           p.SetItemText(CExtDiv::kNumberEdits[2], "0555");
         });
       },
       0x40B, office::kReception, "0777",
       [] {
         const CExtension* ext = TheConfigImage().extensions.FindByKey(office::kReception);
         std::string text;
         if (ext)
           for (const std::string& n : ext->diversions[2].numbers) text += (text.empty() ? "" : "\x7f") + n;
         return text;
       }},
      // The PBX keeps the carrier's old code while an ISDN-BRI module's
      // write waits: no module shows in the second place.
      {"PlugInModulePlaced", [](FakePbx&) {},
       PlaceIsdnModule,
       0x3201, 1, std::string{3, 2, 1, 1, 1},
       [] {
         const CEquipmentModel& model = ConfigEquipment();
         std::string code{static_cast<char>(model.cardType[1])};
         for (std::int32_t p : model.plugInType[1]) code += static_cast<char>(p);
         return code;
       }},
  };
  return cases;
}

class MovesChattyPeerTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MovesChattyPeerTest, TheRecordShowsWhatThePbxAnnouncedWhileItsWriteWaited) {
  Run(Cases()[GetParam()], true);
}

INSTANTIATE_TEST_SUITE_P(MovingEditors, MovesChattyPeerTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::moves_chatty
