// Modify dialogs of one item saved while the PBX changed that item after the
// dialog opened: the save writes the fields the user changed onto the item
// as the PBX holds it at that moment, so a field another user changed keeps
// the other user's value; a Modify that changes nothing writes nothing.
#include <gtest/gtest.h>

#include <QComboBox>

#include "PbxTextFields.h"
#include "connection/LinkState.h"
#include "support/TreeDriving.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/ModDDIE.h"
#include "ddi_lcr/ui/ModPref.h"
#include "extensions/ui/ModDir.h"
#include "image/ConfigImage.h"
#include "platform/ui/Controls.h"
#include "store/PbxFrames.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/ModAdAux.h"
#include "system/ui/PublicDirTable.h"

namespace linktest::save_on_stored_dialogs {
namespace {

using pbx_text::ItemOf;
using pbx_text::Shown;
using testsupport::fakecode::kWriteItem;

constexpr unsigned kChargesLeaf = 2;          // the System node's charges sheet
constexpr std::uint16_t kDialCode = 0x0A20;   // a dialling code
constexpr std::uint16_t kAuxService = 0x102;  // auxiliary charge service 02

// One row of a table that RunEach plays against a single connection. `announced` and `held` are
// whole items in the same '|' form, so a field the user leaves alone must read the same in both.
struct MergeCase {
  const char* name;
  // May be empty. A seed can serve later rows too, because all seeds run before the one read.
  std::function<void(testsupport::FakePbx&)> seed;
  pbx_text::Opener open;  // opens the Modify dialog; OK is pressed after the change
  // For a DDI entry the id is its table and the token carries the entry number: entry 1 is 0x3601,
  // entry 2 is 0x3602.
  std::uint16_t token, id;
  std::string announced;                            // what the PBX gives while the dialog stands open ('|' ends a field)
  std::function<void(platform::Dialog&)> change;    // the user's change; none: OK at once
  std::string held;                                 // the item after OK
};

class SaveOnStoredDialogsTest : public pbx_text::PbxTextRoadTest {
 protected:
  // Seeds everything, connects once, then plays the cases in order on the same PBX. A case
  // therefore opens over what the earlier ones left: the second dialling-code case of the first
  // test opens on "Cell|0333,0334,0335|", not on the seeded "Mobile|0333,0334|".
  void RunEach(const std::vector<MergeCase>& cases) {
    for (const MergeCase& c : cases)
      if (c.seed) c.seed(fake_);
    ConnectAndRead();
    for (const MergeCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Drops the requests of the read and of earlier cases, so the write check below sees this
      // case alone.
      fake_.ClearRequests();
      c.open([&](platform::Dialog& d) {
        const Bytes value = ItemOf(c.announced);
        // The PBX's own copy changes along with the frame sent to the program; otherwise the two
        // would disagree before the user has done anything.
        fake_.SetItem(c.token, c.id, value);
        fake_.SendRaw(store::BuildReplyFrame(c.id, c.token, value.data(), static_cast<std::uint16_t>(value.size())));
        // Waits until the data memory holds the announced item. Without this, OK could be handled
        // before the other user's change arrived, and no merge would be tested.
        EXPECT_TRUE(Pump([&] { return testsupport::StoredFields(c.token, c.id) == c.announced; }));
        if (c.change) c.change(d);
      });
      // A hook left over from this case could otherwise answer a dialog of the next one.
      platform::Dialog::ClearModalHooks();
      EXPECT_TRUE(connection::IsConnected());
      EXPECT_EQ(Shown(fake_.Item(c.token, c.id)), c.held) << "the PBX";
      EXPECT_EQ(testsupport::StoredFields(c.token, c.id), c.held) << "the data memory";
      // The comparisons above would also pass if the same item were written again, so the missing
      // write needs a check of its own.
      if (!c.change) EXPECT_TRUE(fake_.RequestsWithCode(kWriteItem).empty()) << "an unchanged Modify wrote";
    }
  }
};

// Like the openers below, this only describes how to reach the list: the case tables are built
// before RunEach connects, when there is no tree item to open yet.
pbx_text::ListOpener DdiEntries() { return pbx_text::ListDialog<CDDITable>(OpenDdiEntries); }
pbx_text::ListOpener DialCodes() {
  return pbx_text::ListDialog<CLcrPref>([] { ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_LEAST_COST_ROUTING, kCmdLcrDialCodes)); });
}
pbx_text::ListOpener AuxServices() {
  return pbx_text::ListPage<CAddAuxil>([] { OpenSystemLeaf(kChargesLeaf); });
}
pbx_text::Opener PublicEntry(unsigned index) {
  // The index is captured by value because the lambda runs after this function has returned.
  return pbx_text::DialogOf<CModDir>([index] {
    Select(TK_PUBLIC_DIRECTORY, {index});
    TheTree()->OnCommand(kCmdDirModify, 0);
  });
}

// Seeds the DDI, dialling-code and auxiliary-service cases together, so only the first row of each
// table names it. Public directory entry 1 is not put here; the cases rely on the fixture having
// it.
void SeedDialCodeAndService(testsupport::FakePbx& fake) {
  SeedDdiTable(fake);
  fake.SetItem(0x3101, kDialCode, testsupport::bytes::Fields({"Mobile", "0333,0334"}));
  // The empty first field is the cost, which the cost case fills in.
  fake.SetItem(0x2E01, kAuxService, testsupport::bytes::Fields({"", "Bar"}));
}

void Click(platform::Dialog& d, int box) { d.PressButton(box); }

TEST_F(SaveOnStoredDialogsTest, AModifyWritesWhatTheUserChangedOntoTheItemAsStored) {
  theApp().ProfileLevel = 3;
  // Each change touches one field while the PBX changes another. In the first row the box turns
  // the sixth field from 0 to 1 and "Theirs" stays, though the dialog opened showing "Front".
  RunEach({
      {"DDI entry: the CTI box, the PBX renamed the entry", SeedDialCodeAndService,
       pbx_text::ModifyRow<CModDDIE>(DdiEntries(), 1), 0x3601, kSeededDdiTable, "21|8000|Theirs|21|0|0|0|",
       [](platform::Dialog& d) { Click(d, CModDDIE::kCtiCheck); }, "21|8000|Theirs|21|0|1|0|"},
      {"DDI entry: the name, the PBX gave another destination", {},
       pbx_text::ModifyRow<CModDDIE>(DdiEntries(), 2), 0x3602, kSeededDdiTable, "22|8002|Back|22|0|0|0|",
       [](platform::Dialog& d) { d.SetItemText(CModDDIE::kNameEdit, "Rear"); }, "22|8002|Rear|22|0|0|0|"},
      {"dialling code: the name, the PBX added a code", {},
       pbx_text::ModifyRow<CModPref>(DialCodes(), kDialCode), 0x3101, kDialCode, "Mobile|0333,0334,0335|",
       [](platform::Dialog& d) { d.SetItemText(CModPref::kNameEdit, "Cell"); }, "Cell|0333,0334,0335|"},
      {"dialling code: a code added, the PBX renamed the code", {},
       pbx_text::ModifyRow<CModPref>(DialCodes(), kDialCode), 0x3101, kDialCode, "GSM|0333,0334,0335|",
       [](platform::Dialog& d) {
         // The code is typed before Add is pressed, since Add takes it from the field. 0339 then
         // lands behind the 0335 the PBX holds, and the name stays "GSM".
         d.SetItemText(CModPref::kCodeEdit, "0339");
         d.PressButton(CModPref::kAddButton);
       },
       "GSM|0333,0334,0335,0339|"},
      {"auxiliary service: the cost, the PBX renamed the service", {},
       pbx_text::ModifyRow<CModAdAux>(AuxServices(), kAuxService), 0x2E01, kAuxService, "|Pub|",
       [](platform::Dialog& d) {
         Click(d, CModAdAux::kCostCheck);
         // 1 unit and 50 cents make 150, which the item holds in hexadecimal as 96.
         d.SetItemText(CModAdAux::kUnitsEdit, "1");
         d.SetItemText(CModAdAux::kCentsEdit, "50");
       },
       "96|Pub|"},
      {"public directory entry: the name, the PBX gave another number", {}, PublicEntry(1), 0x2D20, 1,
       "7fff|0|113|Emergency|", [](platform::Dialog& d) { d.SetItemText(CModDir::kNameEdit, "SOS"); },
       "7fff|0|113|SOS|"},
  });
}

TEST_F(SaveOnStoredDialogsTest, AModifyThatChangesNothingWritesNothing) {
  theApp().ProfileLevel = 3;
  // The dialogs still show the values from their opening, such as "Mobile" against the announced
  // "GSM". A save that compared those with the stored item, rather than with the opening values,
  // would take them for changes and write them back.
  RunEach({
      {"DDI entry", SeedDialCodeAndService, pbx_text::ModifyRow<CModDDIE>(DdiEntries(), 1), 0x3601, kSeededDdiTable,
       "21|8000|Theirs|21|0|0|0|", {}, "21|8000|Theirs|21|0|0|0|"},
      {"dialling code", {}, pbx_text::ModifyRow<CModPref>(DialCodes(), kDialCode), 0x3101, kDialCode, "GSM|0333|",
       {}, "GSM|0333|"},
      {"auxiliary service", {}, pbx_text::ModifyRow<CModAdAux>(AuxServices(), kAuxService), 0x2E01, kAuxService,
       "|Pub|", {}, "|Pub|"},
      {"public directory entry", {}, PublicEntry(1), 0x2D20, 1, "7fff|0|113|Help|", {}, "7fff|0|113|Help|"},
  });
}

}  // namespace
}  // namespace linktest::save_on_stored_dialogs
