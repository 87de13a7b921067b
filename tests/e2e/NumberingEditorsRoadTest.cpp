// The renumbering of two extensions that swap their numbers and of three in
// a ring, a range of pre-registered IP phones, a new extension
// on a port whose extension has neither number nor name, a new extension
// beside one on a service port, and a new phone box, against the fake PBX:
// each refused write in turn, the user stopping (what the program shows is
// what the data memory holds, and no two extensions share a number), and
// each saved while the PBX announces the very item a write waits for.
#include <gtest/gtest.h>

#include <QComboBox>
#include <map>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/NewInt.h"
#include "extensions/ui/NewPBox.h"
#include "extensions/ui/RinumExt.h"
#include "extensions/ui/Telbox.h"
#include "ip/ui/TelIpPre.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "shell/Tree.h"
#include "support/ConfigGenerator.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::numbering_editors {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using testsupport::FakePbx;

constexpr std::uint16_t kSecondKey = 0x8003;  // the key after the office's extensions
constexpr std::uint16_t kNewKey = 0x8004;     // the key the new extension takes
constexpr unsigned kPhoneBoxesLeaf = 6;

// The numbers two extensions of the image share.
std::vector<std::string> SharedNumbers() {
  std::map<std::string, int> holders;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (!ext->number.empty()) ++holders[ext->number];
  std::vector<std::string> shared;
  for (const auto& [number, count] : holders)
    if (count > 1) shared.push_back(number);
  return shared;
}

// The reception (200) and the desk (201) swap their numbers: the desk's row
// moved to the top, the run starting at 200.
void SwapReceptionAndDesk() {
  platform::Dialog::SetModalHook<CRinumExt>([](CRinumExt& d) {
    d.RowList()->SelectOnly(1);
    emit d.RowList()->selectNotice();
    d.PressButton(CRinumExt::kUpButton);
    d.SetItemText(CRinumExt::kStartEdit, "200");
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_EXTENSIONS, {office::kReception, office::kDesk});
  TheTree()->OnCommand(kCmdExtRenumber, 0);
  EXPECT_EQ(SharedNumbers(), std::vector<std::string>{});
}

// The reception (200), the desk (201) and the loop phone (202) pass their
// numbers round: the loop phone's row moved to the top, the run starting at
// 200 (loop 200, reception 201, desk 202).
void RingOfThree() {
  platform::Dialog::SetModalHook<CRinumExt>([](CRinumExt& d) {
    for (int row : {2, 1}) {
      d.RowList()->SelectOnly(row);
      emit d.RowList()->selectNotice();
      d.PressButton(CRinumExt::kUpButton);
    }
    d.SetItemText(CRinumExt::kStartEdit, "200");
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_EXTENSIONS, {office::kReception, office::kDesk, office::kLoopPhone});
  TheTree()->OnCommand(kCmdExtRenumber, 0);
  EXPECT_EQ(SharedNumbers(), std::vector<std::string>{});
}


// The PBX holds an extension with neither number nor name on 1/03.
void SeedNamelessOnPort(FakePbx& fake) { fake.SetTextItem(0x0101, kSecondKey, "103"); }
// The PBX holds an extension on the HDLC service port under id 3.
void SeedOnServicePort(FakePbx& fake) { fake.SetTextItem(0x0101, kSecondKey, "fefe"); }

// New extension 210 "Lab" on 1/03, with the id the dialog proposes.
void NewLabOn103() {
  platform::Dialog::SetModalHook<CNewInt>([](CNewInt& d) {
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "4");
    Choose(d, CNewInt::kPortCombo, "1/03");
    d.SetItemText(CNewInt::kNumberEdit, "210");
    d.SetItemText(CNewInt::kNameEdit, "Lab");
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  theApp().SelectedTableKind = TK_EXTENSIONS;
  TheTree()->OnCommand(kCmdExtAdd, 0);
}

// New phone box for the loop phone, with the id the dialog proposes.
void NewPhoneBox() {
  platform::Dialog::SetModalHook<CTelbox>([](CTelbox& list) {
    list.PressButton(CTelbox::kNewButton);
    return IDCANCEL;
  });
  platform::Dialog::SetModalHook<CNewPBox>([](CNewPBox& d) {
    auto* combo = d.ControlAs<platform::ComboBox>(CNewPBox::kExtensionCombo);
    combo->setCurrentIndex(combo->FindItemData(office::kLoopPhone));
    emit combo->selectNotice();
    d.PressButton(IDOK);
    d.PressButton(IDCANCEL);
    return d.result();
  });
  OpenSystemLeaf(kPhoneBoxesLeaf);
}

const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"ExtensionRenumberingSwap", SwapReceptionAndDesk, {}},
      {"ExtensionRenumberingRing", RingOfThree, {}},
      {"PreRegisteredPhoneRange", [] { NewPreRegisteredPhones("192.168.0.40", nullptr); }, {}},
      {"NewExtensionOnANamelessExtensionsPort", NewLabOn103, {}, SeedNamelessOnPort},
      {"NewExtensionBesideAServicePortExtension", NewLabOn103, {}, SeedOnServicePort},
      {"NewPhoneBox", NewPhoneBox, {}},
  };
  return editors;
}

class NumberingEditorsSweepTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(NumberingEditorsSweepTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) { Sweep(Editors()[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(NumberingEditors, NumberingEditorsSweepTest,
                         ::testing::Range<std::size_t>(0, Editors().size()), TELVANE_SWEEP_CASE_NAMES(Editors));

const CExtension* Ext(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key); }

const std::vector<AnnouncedCase>& Cases() {
  static const std::vector<AnnouncedCase> cases = {
      // The PBX gives the desk another number while its write of 200 waits.
      {"ExtensionRenumberingSwap", [](FakePbx&) {}, SwapReceptionAndDesk, 0x0102, office::kDesk, "299",
       [] { return Ext(office::kDesk) ? Ext(office::kDesk)->number : std::string("<none>"); }},
      // The PBX gives the desk another number while its write of 202 waits.
      {"ExtensionRenumberingRing", [](FakePbx&) {}, RingOfThree, 0x0102, office::kDesk, "299",
       [] { return Ext(office::kDesk) ? Ext(office::kDesk)->number : std::string("<none>"); }},
      // The PBX gives the range's second phone another number while its write waits.
      {"PreRegisteredPhoneRange", [](FakePbx&) {}, [] { NewPreRegisteredPhones("192.168.0.40", nullptr); }, 0x0102, kNewKey, "299",
       [] { return Ext(kNewKey) ? Ext(kNewKey)->number : std::string("<none>"); }},
      {"NewExtensionOnANamelessExtensionsPort", SeedNamelessOnPort, NewLabOn103, 0x0111, kNewKey, "2",
       [] { return Ext(kNewKey) ? testsupport::HexField(Ext(kNewKey)->options) : std::string("<none>"); }},
      {"NewExtensionBesideAServicePortExtension", SeedOnServicePort, NewLabOn103, 0x0111, kNewKey, "2",
       [] { return Ext(kNewKey) ? testsupport::HexField(Ext(kNewKey)->options) : std::string("<none>"); }},
      {"NewPhoneBox", [](FakePbx&) {}, NewPhoneBox, 0x3801, 0, "8001",
       [] {
         const CPhoneBox* box = TheConfigImage().phoneBoxes.FindByKey(0);
         return box ? testsupport::HexField(box->extensionKey) : std::string("<none>");
       }},
  };
  return cases;
}

class NumberingEditorsChattyPeerTest : public AnnouncedWhileSaving,
                                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(NumberingEditorsChattyPeerTest, TheRecordShowsWhatThePbxAnnouncedWhileItsWriteWaited) {
  Run(Cases()[GetParam()], /*anyPrompt=*/true);
}

INSTANTIATE_TEST_SUITE_P(NumberingEditors, NumberingEditorsChattyPeerTest,
                         ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::numbering_editors
