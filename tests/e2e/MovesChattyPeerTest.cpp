// Editors that put a record under another key or change what an item holds
// in place of another, saved while the PBX announces the very item a write
// waits for: the PBX holds what it announced, and the records show that.
// (The tear-down compares every record with what the stored items make of
// it.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/NewICD.h"
#include "extensions/ui/ExtDiv.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"
#include "support/ConfigGenerator.h"
#include "support/StoredItems.h"
#include "system/EquipmentModel.h"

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
