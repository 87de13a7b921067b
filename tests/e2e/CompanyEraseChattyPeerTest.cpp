// A company and a working mode erased while the PBX announces, during one of
// the erase's writes, what undoes part of it: an extension put back in the
// erased company, an extension put in a third company, a switching slot
// given the erased mode's time again. The erase looks again and finishes
// what is still the erased company's or mode's, and leaves alone what the
// PBX took elsewhere. (The tear-down compares every record with what the
// stored items make of it.)
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr std::uint16_t kChannel = 7;  // the reception's Intercall channel
// Its destinations in Annex's modes 0, 1 and 3 (entry ids), and one of
// company 0's channel 6, which the loop phone carries.
constexpr std::uint16_t kChannelDay = 0x0020, kChannelNight = 0x0021, kChannelLate = 0x0023, kOtherChannel = 0x0026;

// Company 2 "Annex" in modes 0..3, with switching times on Monday and
// Tuesday; the reception (200) and the desk (201) in it, the desk with a
// route mask of mode 3, the reception with no setting of its own in any
// mode and Intercall channel 7, whose events go to the desk.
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
  fake.SetTextItem(0x0432, office::kReception, std::to_string(kChannel));
  fake.SetItem(0x6010, kChannelDay, testsupport::bytes::Fields({"7", "1", "8001"}));
  fake.SetItem(0x6011, kChannelNight, testsupport::bytes::Fields({"7", "2", "8001"}));
  fake.SetItem(0x6013, kChannelLate, testsupport::bytes::Fields({"7", "3", "8001"}));
  fake.SetTextItem(0x0432, office::kLoopPhone, "6");
  fake.SetItem(0x6011, kOtherChannel, testsupport::bytes::Fields({"6", "1", "8001"}));
}

// The Intercall destinations the PBX holds, by entry id.
std::vector<std::uint16_t> DestinationsHeld(const FakePbx& fake) {
  std::vector<std::uint16_t> held;
  for (const auto& item : fake.Items())
    if ((item.token & 0xFFF0) == 0x6010) held.push_back(item.id);
  std::sort(held.begin(), held.end());
  return held;
}

// Annex erased: its channel's destinations of every mode went with it, on
// the PBX and in memory; company 0's channel keeps its own. The reception
// holds the route mask company 0's modes start with.
void AnnexChannelGone(const FakePbx& fake) {
  EXPECT_EQ(DestinationsHeld(fake), (std::vector<std::uint16_t>{kOtherChannel}));
  EXPECT_EQ(TheConfigImage().intercall.Destinations().size(), 1u);
  EXPECT_EQ(fake.Item(0x01F0, office::kReception), testsupport::bytes::Text("1"));
}

// Annex's mode 3 erased: only its destination of the channel went.
void AnnexLateDestinationGone(const FakePbx& fake) {
  EXPECT_EQ(DestinationsHeld(fake), (std::vector<std::uint16_t>{kChannelDay, kChannelNight, kOtherChannel}));
  EXPECT_EQ(TheConfigImage().intercall.FindDestination(kChannelLate), nullptr);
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
       "company 0, masks 1 0, Annex gone", {}, AnnexChannelGone, "0"},
      // While the reception takes company 0's modes, the PBX moves the desk
      // to company 3: the desk keeps what it has (its mode-3 mask among it),
      // and nothing of it is settled or moved.
      {"RecordAnnouncedInAThirdCompany", SeedAnnexAndThird, EraseAnnex, 0x012F, office::kDesk, "3", DeskAndAnnex,
       "company 3, masks 0 6, Annex gone", AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x01F0, office::kReception},
       AnnexChannelGone},
      // While the erase of mode 3 rewrites Tuesday, the PBX gives Monday,
      // rewritten already, mode 3's time again: Monday is written once more,
      // so that no read brings mode 3 back.
      {"SwitchingSlotAnnouncedAgain", SeedAnnex, EraseAnnexLate, 0x27C2, 0x0502, "800\x7f" "1200\x7f" "1600",
       AnnexModes, "0@0 1@2048 2@4608 ",
       AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x27C3, 0x0502}, AnnexLateDestinationGone,
       "800\x7f" "1200"},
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
