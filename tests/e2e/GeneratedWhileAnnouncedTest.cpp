// The automatic DDI generation run while the PBX announces an entry of its
// own at the number the next generated entry would take: each generated
// entry takes a number free when it is written, and the PBX's entry stays.
// (The tear-down compares every record with what the stored items make of
// it.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AnnouncedWhileSaving.h"
#include "RoadEditors.h"
#include "ddi_lcr/ui/AutoDDI.h"
#include "ddi_lcr/ui/DDITable.h"
#include "image/ConfigImage.h"
#include "platform/ui/Dialog.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::generated_announced {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

const std::string kTheirs = std::string("99\x7f") + "8000\x7fTheirs\x7f" "99\x7f" "0\x7f" "0\x7f" "0";

std::string EntryText(std::uint16_t number) {
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(kSeededDdiTable);
  const CDdiEntry* e = table ? table->FindEntry(number) : nullptr;
  return e ? e->ItemValue().Bytes() : std::string("<none>");
}

class GeneratedWhileAnnouncedTest : public AnnouncedWhileSaving {};

TEST_F(GeneratedWhileAnnouncedTest, AGeneratedEntryTakesANumberFreeWhenItIsWritten) {
  // The table keeps 1 and 2; the generation plans 0, 3, 4, …; the PBX makes
  // entry 3 while the write of entry 0 waits.
  Run({"DdiGeneration", SeedDdiTable,
       [] {
         platform::Dialog::SetModalHook<CAutoDDI>([](CAutoDDI& d) {
           d.PressButton(IDOK);
           return d.result();
         });
         platform::Dialog::SetModalHook<CDDITable>([](CDDITable& list) {
           list.PressButton(CDDITable::kAutoButton);
           return IDCANCEL;
         });
         OpenDdiEntries();
       },
       0x3603, kSeededDdiTable, kTheirs, [] { return EntryText(3); },
       {}, AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, 0x3600, kSeededDdiTable},
       [](const testsupport::FakePbx&) {
         const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(kSeededDdiTable);
         ASSERT_NE(table, nullptr);
         std::multiset<std::uint16_t> generated;
         for (const auto& e : table->Entries())
           if (e->number != 1 && e->number != 2 && e->number != 3) generated.insert(e->destination);
         std::multiset<std::uint16_t> expected;
         for (const auto& ext : TheConfigImage().extensions.Records())
           if (!ext->onServicePort) expected.insert(ext->key);
         EXPECT_EQ(generated, expected) << "one generated entry for each extension";
         EXPECT_NE(table->FindEntry(0), nullptr);
       }},
      true);
}

}  // namespace
}  // namespace linktest::generated_announced
