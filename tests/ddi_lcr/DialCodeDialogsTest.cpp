// The dialling codes' list and dialog, opened from the least-cost-routing
// root menu: the codes added once, the refusals, the id taken within
// 0x0A00..0x0AFF and the item written, the erase that takes the scales with
// it, and the erase that stops at the delete the PBX refuses.
#include <gtest/gtest.h>

#include "LcrDialogFixture.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/ModPref.h"
#include "image/ConfigImage.h"

namespace lcrtest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Texts = std::vector<std::string>;

// Opens the list of dialling codes through the menu command, works it and the dialog nested in it
// as a user would, and then looks at the outcome in up to three places: the records in
// CLcrRecords, the items read back with Stored, and the requests a link recorded. An expected
// message is queued with Prompts().Expect before the press that raises it, and the closing
// AllAnswered check shows that it really came up.
class DialCodeDialogsTest : public LcrDialogFixture {
 protected:
  void OnList(const std::function<void(CLcrPref&)>& drive) { Run<CLcrPref>(kCmdLcrDialCodes, {}, drive); }
  // Goes through the edit and the Add button rather than filling the list box, so the dialog's own
  // duplicate check and the clearing of the edit are exercised too.
  static void AddCodes(CModPref& d, const Texts& codes) {
    for (const std::string& code : codes) {
      d.SetItemText(CModPref::kCodeEdit, code);
      d.PressButton(CModPref::kAddButton);
    }
  }
};

TEST_F(DialCodeDialogsTest, ANewCodeIsCheckedAndWrittenWithTheFirstFreeId) {
  Texts codes, rows;
  OnList([&](CLcrPref& list) {
    EXPECT_EQ(Rows(list.List(), 0), (Texts{"Land", "Mobile"}));
    Nested<CModPref>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModPref& d) {
      // "0471" is entered twice and must end up in the list once, without a message: no prompt is
      // expected here.
      AddCodes(d, {"0471", "0471", "055"});
      codes = ListRows(d, CModPref::kCodeList);
      EXPECT_EQ(d.GetItemText(CModPref::kCodeEdit), "");
      for (const auto& [name, message] : {std::pair{"", "Digit at least one character!"},
                                           std::pair{"Land", "Name already used!"}}) {
        // A refusal leaves the dialog open, which is why the next name can be typed straight after
        // it.
        d.SetItemText(CModPref::kNameEdit, name);
        Prompts().Expect(IDOK, message);
        d.PressButton(IDOK);
      }
      // "LAND" passes where "Land" was refused just before: names that differ in case count as
      // different.
      d.SetItemText(CModPref::kNameEdit, "LAND");
      Prompts().Expect(IDOK, "New dialling code created:\nName = LAND\nDialling codes list = 0471,055\n");
      d.PressButton(IDOK);
      // The next one starts empty, and an empty code list is refused.
      d.SetItemText(CModPref::kNameEdit, "Empty");
      Prompts().Expect(IDOK, "Invalid dialling code list!");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    rows = Rows(list.List(), 0);
    // Mobile already holds 0x0A00, so the first free id is 0x0A01, and the list selects the new
    // row by that id.
    EXPECT_EQ(list.List()->SelectedData(), std::vector<std::int64_t>{0x0A01});
  });
  EXPECT_EQ(codes, (Texts{"0471", "055"}));
  EXPECT_EQ(rows, (Texts{"Land", "LAND", "Mobile"}));
  EXPECT_EQ(Stored(0x3101, 0x0A01), "LAND|0471,055|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DialCodeDialogsTest, The257thCodeIsRefusedAndNeverTakesACarrierKey) {
  CLcrRecords& lcr = TheConfigImage().lcr;
  // Fills only the gaps, so the sample's own codes keep their ids and names. A free id 0x0A05, for
  // example, becomes "C5"; afterwards 0x0A00 to 0x0AFF are all taken.
  for (int n = 0; n < 256; ++n)
    if (!lcr.FindDialCode(static_cast<std::uint16_t>(0x0A00 + n))) {
      ASSERT_TRUE(lcr.SetDialCode(static_cast<std::uint16_t>(0x0A00 + n), *PbxText::FromUi("C" + std::to_string(n)), {"1"}));
    }
  OnList([&](CLcrPref& list) {
    Nested<CModPref>([&] { list.PressButton(CRecordListBody::kAddButton); }, [&](CModPref& d) {
      d.SetItemText(CModPref::kNameEdit, "More");
      AddCodes(d, {"9"});
      Prompts().Expect(IDOK, "All 256 dialling codes are in use");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
  });
  // 0x0B00 is 0x0A00 + 256, the id a search running one step too far would return. It is also
  // carrier Alpha's id, hence the check that no dialling code was written there.
  EXPECT_EQ(Stored(0x3101, 0x0B00), "<none>");
  EXPECT_EQ(lcr.DialCodes().size(), 256u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(DialCodeDialogsTest, ModifyWritesOnlyAChange) {
  testsupport::FakeLink link;
  OnList([&](CLcrPref& list) {
    list.List()->SelectRowsWithData({kMobile});
    Nested<CModPref>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModPref& d) {
      EXPECT_EQ(ListRows(d, CModPref::kCodeList), (Texts{"333", "347"}));
      // OK without a change. The requests are checked before the second Modify, so the single
      // write expected at the end can only come from the erased "333".
      d.PressButton(IDOK);
    });
    EXPECT_TRUE(Requests(link).empty());
    Nested<CModPref>([&] { list.PressButton(CRecordListBody::kModifyButton); }, [&](CModPref& d) {
      SelectRows(d, CModPref::kCodeList, {"333"});
      d.PressButton(CModPref::kEraseButton);
      d.PressButton(IDOK);
    });
    EXPECT_EQ(Rows(list.List(), 1), (Texts{"0", "347"}));
  });
  // One write over the same id, with no delete ahead of it.
  EXPECT_EQ(Requests(link), Texts{"w3101/0a00=Mobile|347|"});
}

TEST_F(DialCodeDialogsTest, EraseTakesTheScalesThatUseTheCode) {
  OnList([&](CLcrPref& list) {
    list.List()->SelectRowsWithData({kMobile});
    Prompts().Expect(IDYES, "erase the following dialling codes");
    list.PressButton(CRecordListBody::kEraseButton);
    EXPECT_EQ(Rows(list.List(), 0), Texts{"Land"});
  });
  const CLcrRecords& lcr = TheConfigImage().lcr;
  EXPECT_EQ(lcr.FindDialCode(kMobile), nullptr);
  // Alpha's remaining scale stays under token 0x3401 although 0x3400 is now empty: the scales left
  // behind are not renumbered.
  EXPECT_EQ(lcr.FindCarrier(kAlpha)->ScaleCount(), 1u);
  EXPECT_EQ(lcr.FindCarrier(kBeta)->ScaleCount(), 0u);
  for (auto [token, id] : {std::pair{0x3400, kAlpha}, std::pair{0x3402, kAlpha}, std::pair{0x3400, kBeta}})
    EXPECT_EQ(Stored(static_cast<std::uint16_t>(token), id), "<none>");
  EXPECT_NE(Stored(0x3401, kAlpha), "<none>");
}

TEST_F(DialCodeDialogsTest, EraseStopsAtTheRefusedRequestAndClosesTheList) {
  RefusingLink link;
  link.token = 0x3101;
  link.id = kMobile;
  int result = Run<CLcrPref>(kCmdLcrDialCodes, {}, [&](CLcrPref& list) {
    list.List()->SelectRowsWithData({kLand, kMobile});  // Land is row 0, Mobile row 1: Mobile goes first
    Prompts().Expect(IDYES, "erase the following dialling codes");
    // Answering Yes to the "stop" question ends the loop, so Land, next in line, is never
    // requested.
    Prompts().Expect(IDYES, "stop");
    list.PressButton(CRecordListBody::kEraseButton);
  });
  // The list closed itself with IDCANCEL; the drive function never presses Cancel.
  EXPECT_EQ(result, IDCANCEL);
  // The code's own delete is the only request, so it goes out ahead of any delete for the scales
  // that use the code.
  EXPECT_EQ(Requests(link), Texts{"d3101/0a00"});
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
}  // namespace lcrtest
