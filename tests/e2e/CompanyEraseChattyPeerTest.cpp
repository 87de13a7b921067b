// A company and a working mode erased while the PBX announces, during one of
// the erase's writes, what undoes part of it: an extension put back in the
// erased company, an extension put in a third company, a switching slot
// given the erased mode's time again. The erase looks again and finishes
// what is still the erased company's or mode's, and leaves alone what the
// PBX took elsewhere. (The tear-down compares every record with what the
// stored items make of it.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnnouncedWhileSaving.h"
#include "extensions/Extension.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/MFList.h"
#include "image/ConfigImage.h"
#include "kit/EraseDlg.h"
#include "kit/RecordListBody.h"
#include "shell/Tree.h"
#include "support/StoredItems.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::company_erase_chatty {
namespace {

using platform::IDOK;
using platform::IDYES;
using testsupport::FakePbx;

void AnswerYes(const char* text);

// Company 2 "Annex" in modes 0..3, with switching times on Monday and
// Tuesday; the reception (200) and the desk (201) in it, the desk with a
// route mask of mode 3.
void SeedAnnex(FakePbx& fake) {
  fake.SetTextItem(0x7001, 2, "Annex");
  fake.SetTextItem(0x27A0, 0x0502, "Holidays");
  fake.SetTextItem(0x27A1, 0x0502, "Day");
  fake.SetTextItem(0x27A2, 0x0502, "Night");
  fake.SetTextItem(0x27A3, 0x0502, "Late");
  fake.SetItem(0x27C2, 0x0502, testsupport::bytes::Fields({"800", "1200", "1600"}));
  fake.SetItem(0x27C3, 0x0502, testsupport::bytes::Fields({"830", "1300", "1700"}));
  for (std::uint16_t key : {office::kReception, office::kDesk}) fake.SetTextItem(0x012F, key, "2");
  fake.SetTextItem(0x01F3, office::kDesk, "6");
}

// The same and company 3 "Third", which has a mode 3 too.
void SeedAnnexAndThird(FakePbx& fake) {
  SeedAnnex(fake);
  fake.SetTextItem(0x7001, 3, "Third");
  for (std::uint16_t m = 0; m < 4; ++m)
    fake.SetTextItem(static_cast<std::uint16_t>(0x27A0 + m), 0x0503, "Mode " + std::to_string(m));
}

void EraseAnnex() {
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_COMPANIES, {2});
  TheTree()->OnCommand(ID_ERASE, 0);
}

void EraseAnnexLate() {
  AnswerYes("erase the selected modes");
  platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
    d.List()->SelectRowsWithData({3});
    d.PressButton(CMFList::kEraseButton);
    return platform::IDCANCEL;
  });
  Select(TK_COMPANIES, {2});
  TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
}

// The desk's company, its route masks of modes 0 and 3, and whether Annex
// is still listed.
std::string DeskAndAnnex() {
  const CConfigImage& image = TheConfigImage();
  const CExtension* desk = image.extensions.FindByKey(office::kDesk);
  if (!desk) return "<no desk>";
  return "company " + std::to_string(desk->company) + ", masks " + std::to_string(desk->routes[0]) + " " +
         std::to_string(desk->routes[3]) + (image.companies.FindByKey(2) ? ", Annex listed" : ", Annex gone");
}

// The modes Annex lists, and their times on Monday.
std::string AnnexModes() {
  const CCompany* annex = TheConfigImage().companies.FindByKey(2);
  if (!annex) return "<no Annex>";
  std::string text;
  for (int m : TheConfigImage().companies.ModeNumbers(2)) {
    const CWorkingMode* mode = FindWorkingMode(annex->modes, m);
    text += std::to_string(m) + "@" + std::to_string(mode && mode->day[2].HasTime() ? mode->day[2].time : 0) + " ";
  }
  return text;
}

const std::vector<AnnouncedCase>& Cases() {
  static const std::vector<AnnouncedCase> cases = {
      // While the write moving the desk to company 0 waits, the PBX puts it
      // back in Annex: the erase moves it again before Annex goes.
      {"RecordAnnouncedBackInTheCompany", SeedAnnex, EraseAnnex, 0x012F, office::kDesk, "2", DeskAndAnnex,
       "company 0, masks 1 0, Annex gone", {}, {}, "0"},
      // While the reception takes company 0's modes, the PBX moves the desk
      // to company 3: the desk keeps what it has (its mode-3 mask among it),
      // and nothing of it is settled or moved.
      {"RecordAnnouncedInAThirdCompany", SeedAnnexAndThird, EraseAnnex, 0x012F, office::kDesk, "3", DeskAndAnnex,
       "company 3, masks 0 6, Annex gone", AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x01F0, office::kReception}},
      // While the erase of mode 3 rewrites Tuesday, the PBX gives Monday,
      // rewritten already, mode 3's time again: Monday is written once more,
      // so that no read brings mode 3 back.
      {"SwitchingSlotAnnouncedAgain", SeedAnnex, EraseAnnexLate, 0x27C2, 0x0502, "800\x7f" "1200\x7f" "1600",
       AnnexModes, "0@0 1@2048 2@4608 ",
       AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x27C3, 0x0502}, {}, "800\x7f" "1200"},
  };
  return cases;
}

class CompanyEraseChattyPeerTest : public AnnouncedWhileSaving, public ::testing::WithParamInterface<std::size_t> {
 public:
  static void AnswerYes(const char* text) { running_->Prompts().AnswerEvery(IDYES, text); }

 protected:
  void SetUp() override {
    AnnouncedWhileSaving::SetUp();
    running_ = this;
  }

 private:
  static inline CompanyEraseChattyPeerTest* running_ = nullptr;
};

void AnswerYes(const char* text) { CompanyEraseChattyPeerTest::AnswerYes(text); }

TEST_P(CompanyEraseChattyPeerTest, TheEraseFinishesWhatIsStillItsOwnAndLeavesTheRest) {
  Run(Cases()[GetParam()], true);
}

INSTANTIATE_TEST_SUITE_P(Erases, CompanyEraseChattyPeerTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Cases()[info.param].name);
                         });

}  // namespace
}  // namespace linktest::company_erase_chatty
