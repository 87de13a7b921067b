// The refused-write sweep over the editors that put a record under another
// key or change what an item holds in place of another: a public and a
// private directory entry given a new short number, and a plug-in module
// placed in a free place of a card.
#include <gtest/gtest.h>

#include <functional>

#include "RefusedWriteSweep.h"
#include "RoadEditors.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ModPDir.h"
#include "kit/RecordSheet.h"
#include "platform/ui/ReportList.h"
#include "shell/Tree.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::moves_sweep {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

constexpr unsigned kDirectoryPage = 32801;  // the extensions' private directory page

void SeedPrivateDirectory(testsupport::FakePbx& fake) {
  testsupport::ConfigBuilder b;
  b.PrivateDirEntry(office::kReception, 0, 0x7FFF, "0612345678", "Bank")
      .PrivateDirEntry(office::kReception, 1, 0x7FFF, "112", "Help");
  for (const auto& item : b.Items())
    fake.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
}

// The reception's private entry 1 given the short number 05.
void MovePrivateEntry() {
  platform::Dialog::SetModalHook<CModPDir>([](CModPDir& d) {
    d.SetItemText(CModPDir::kDigitsEdit, "05");
    d.PressButton(IDOK);
    if (d.result() == 0) d.PressButton(IDCANCEL);
    return d.result();
  });
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CExtDir* page = ActivePage<CExtDir>(sheet);
    if (!page) return IDCANCEL;
    page->List()->SelectRowsWithData({1});
    page->PressButton(CExtDir::kModifyButton);
    if (sheet.result() == 0 && !sheet.IsStopped()) sheet.PressButton(IDCANCEL);
    return sheet.result();
  });
  Select(TK_EXTENSIONS, {office::kReception});
  TheTree()->OnCommand(kDirectoryPage, 0);
}

const std::vector<EditorCase>& Editors() {
  static const std::vector<EditorCase> editors = {
      {"PublicDirectoryEntryMoved", MovePublicEntryTo05, {}},
      {"PrivateDirectoryEntryMoved", MovePrivateEntry, {}, SeedPrivateDirectory},
      {"PlugInModulePlaced", PlaceIsdnModule, {}},
  };
  return editors;
}

[[maybe_unused]] const bool kMovingEditorsTable = RegisterEditorTable("MovingEditors", Editors);

class RefusedWriteSweepMovesTest : public RefusedWriteSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RefusedWriteSweepMovesTest, AFieldThePbxChangesWhileTheSaveWaitsStays) { MergeSweep(Editors()[GetParam()]); }

TEST_P(RefusedWriteSweepMovesTest, EachRefusedChangeLeavesTheImageAsTheDataMemory) {
  Sweep(Editors()[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(MovingEditors, RefusedWriteSweepMovesTest,
                         ::testing::Range<std::size_t>(0, Editors().size()), TELVANE_SWEEP_CASE_NAMES(Editors));

}  // namespace
}  // namespace linktest::moves_sweep
