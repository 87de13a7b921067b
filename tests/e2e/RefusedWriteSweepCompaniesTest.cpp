// The refused-write sweep over what moves records between companies: the
// erase of a company that still holds an extension and a trunk number, the
// erase of a working mode that records and switching times use, and the
// moves of an extension and of a trunk number to another company with the
// settle of their modes.
#include <gtest/gtest.h>

#include "RefusedWriteSweep.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/MFList.h"
#include "kit/EraseDlg.h"
#include "kit/RecordListBody.h"
#include "shell/Tree.h"
#include "support/StoredItems.h"
#include "trunks/ui/ModTkN.h"
#include "trunks/ui/TrunkNumberTable.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::company_sweep {
namespace {

using platform::IDOK;
using testsupport::FakePbx;

constexpr std::uint16_t kNumber = 0x0210;  // trunk number 7210


// Company 2 "Annex" in three modes, with switching times on Monday and
// Tuesday, an operator of mode 1 and a supervisor.
void SeedAnnex(FakePbx& fake) {
  fake.SetTextItem(0x7001, 2, "Annex");
  fake.SetTextItem(0x27A0, 0x0502, "Holidays");
  fake.SetTextItem(0x27A1, 0x0502, "Day");
  fake.SetTextItem(0x27A2, 0x0502, "Night");
  fake.SetItem(0x27C2, 0x0502, testsupport::bytes::Fields({"800", "1200"}));
  fake.SetItem(0x27C3, 0x0502, testsupport::bytes::Fields({"830", "1300"}));
  fake.SetTextItem(0x2AE0, 0x0602, "2000");
  fake.SetTextItem(0x2AF1, 0x0602, "2000");
}

// The same with the desk (201) and trunk number 7210 in it, each with
// settings of mode 2, which company 0 lacks; and the reception (200), with
// no setting of its own in any mode, carrying Intercall channel 7, whose
// events of modes 1 and 2 go to the desk.
void SeedAnnexWithRecords(FakePbx& fake) {
  SeedAnnex(fake);
  fake.SetTextItem(0x012F, office::kReception, "2");
  fake.SetTextItem(0x0432, office::kReception, "7");
  fake.SetItem(0x6011, 0x0030, testsupport::bytes::Fields({"7", "1", "8001"}));
  fake.SetItem(0x6012, 0x0031, testsupport::bytes::Fields({"7", "2", "8001"}));
  fake.SetTextItem(0x012F, office::kDesk, "2");
  fake.SetTextItem(0x01F2, office::kDesk, "3");
  fake.SetTextItem(0x01E2, office::kDesk, "1");
  fake.SetTextItem(0x2102, kNumber, "7210");
  fake.SetTextItem(0x2113, kNumber, "2");
  fake.SetTextItem(0x21E1, kNumber, "8000");
  fake.SetTextItem(0x21E2, kNumber, "8000");
}

void EraseAnnex() {
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(IDOK);
    return d.result();
  });
  Select(TK_COMPANIES, {2});
  TheTree()->OnCommand(ID_ERASE, 0);
}

// Mode 2 "Night" of Annex erased from its mode list.
void EraseAnnexNight() {
  platform::Dialog::SetModalHook<CMFList>([](CMFList& d) {
    d.List()->SelectRowsWithData({2});
    d.PressButton(CMFList::kEraseButton);
    return platform::IDCANCEL;
  });
  Select(TK_COMPANIES, {2});
  TheTree()->OnCommand(kCmdCompanyWorkingModes, 0);
}

void OpenDeskModify() {
  Select(TK_EXTENSIONS, {office::kDesk});
  TheTree()->OnCommand(kCmdExtModify, 0);
}

void MoveDeskToAnnex() {
  platform::Dialog::SetModalHook<CModInt>([](CModInt& d) {
    Choose(d, CModInt::kCompanyCombo, "Annex");
    d.PressButton(IDOK);
    return d.result();
  });
  OpenDeskModify();
}

void OpenNumberModify() {
  Select(TK_TRUNK_NUMBERS, {kNumber});
  TheTree()->OnCommand(kCmdTknModify, 0);
}

void MoveNumberToAnnex() {
  platform::Dialog::SetModalHook<CModTkN>([](CModTkN& d) {
    Choose(d, CModTkN::kCompanyCombo, "Annex");
    d.PressButton(IDOK);
    return d.result();
  });
  OpenNumberModify();
}

const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"EraseCompanyWithRecords", EraseAnnex, {}, SeedAnnexWithRecords},
      {"EraseWorkingModeWithRecords",
       [] {
         AnswerYes("erase the selected modes");
         EraseAnnexNight();
       },
       {}, SeedAnnexWithRecords},
      {"MoveExtensionToCompany", MoveDeskToAnnex, OpenDeskModify,
       [](FakePbx& fake) {
         SeedAnnex(fake);
         fake.SetTextItem(0x01F1, office::kDesk, "5");  // a route mask of company 0's mode 1
       },
       nullptr, nullptr, "the move gives the extension the new company's modes, each mode's masks anew"},
      {"MoveTrunkNumberToCompany", MoveNumberToAnnex, OpenNumberModify,
       [](FakePbx& fake) {
         SeedAnnex(fake);
         fake.SetTextItem(0x2102, kNumber, "7210");
         fake.SetTextItem(0x21E1, kNumber, "8001");
       }},
  };
  return editors;
}

[[maybe_unused]] const bool kCompanyMovesTable = RegisterEditorTable("CompanyMoves", Editors);

class RefusedWriteSweepCompaniesTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepCompaniesTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

TEST_P(RefusedWriteSweepCompaniesTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) {
  Sweep(Editors()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(CompanyMoves, RefusedWriteSweepCompaniesTest,
                         ::testing::Range<std::size_t>(0, Editors().size()), TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::company_sweep
