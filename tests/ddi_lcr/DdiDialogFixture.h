#pragma once
// The DDI and Intercall dialogs as the tree opens them, over the sample
// configuration with these additions:
//   extensions 0x8005 "205" Desk, 0x8006 "300" Porter, groups 0x2001 "51"
//   Hall; system timers 116 and 118 (117 missing); notices offered;
//   DDI table 0 "Day" (suffix 0): entry 0 "1" to 200;
//   DDI table 2 "Night" (suffix 0): entries 0 "12" to 200, 1 "3" to 201
//   (timer 116), 2 "23" to 202 (timer 118), 3 "40" to group 51 (a stored
//   duration 0x50 that no timer has).
#include <QHeaderView>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../trunks/TrunkDialogFixture.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/DdiTableList.h"
#include "platform/ui/ReportList.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "support/FakeLink.h"
#include "support/StoredItems.h"

namespace dditest {

using Texts = std::vector<std::string>;
using testsupport::ConfigBuilder;
constexpr std::uint16_t kDay = 0x0E00, kNight = 0x0E02;

inline std::vector<testsupport::ConfigItem> DdiDialogItems() {
  auto items = testsupport::SampleConfiguration();
  ConfigBuilder b;
  b.Extension(0x8005, 0x0103, "205", "Desk").Extension(0x8006, 0x0104, "300", "Porter");
  b.Text(0x2401, 0x2001, "51").Text(0x2402, 0x2001, "Hall");
  b.Number(0x2601, 116, 1000).Number(0x2601, 118, 2000);
  b.Number(0x276B, ID_SYSTEM, 0x8);
  b.Text(0x3500, kDay, "Day").Text(0x3501, kDay, "0");
  b.Text(0x3600, kDay, "1\x7f" "8000\x7f\x7f" "1\x7f" "0\x7f" "0\x7f" "0");
  b.Text(0x3500, kNight, "Night").Text(0x3501, kNight, "0");
  b.Text(0x3600, kNight, "12\x7f" "8000\x7f" "A\x7f" "12\x7f" "0\x7f" "0\x7f" "0");
  b.Text(0x3601, kNight, "3\x7f" "8001\x7f" "B\x7f" "3\x7f" "74\x7f" "0\x7f" "0");
  b.Text(0x3602, kNight, "23\x7f" "8002\x7f" "C\x7f" "23\x7f" "76\x7f" "0\x7f" "0");
  b.Text(0x3603, kNight, "40\x7f" "2001\x7f" "D\x7f" "40\x7f" "50\x7f" "0\x7f" "0");
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

class DdiDialogFixture : public trunkstest::TrunkDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override { return DdiDialogItems(); }

  // A new configuration of these items in place of the fixture's.
  void Reload(const std::vector<testsupport::ConfigItem>& items) {
    tree->DestroyTables();
    DataMem().Clear();
    LoadItems(items);
    tree->RebuildAll(false);
  }
  // Adds items to the configuration, as a read does.
  void Add(const std::vector<testsupport::ConfigItem>& items) {
    LoadItems(items);
    tree->RebuildAll(false);
  }
  // The program as started with "i": a tree with the Intercall branch over
  // the fixture's items.
  void EnableIntercall() {
    theApp().IntercallEnabled = 1;
    MakeMainWindow();
    Reload(Items());
  }
  CDdiTableList& Module() { return *static_cast<CDdiTableList*>(tree->Module(TK_DDI)); }

  // Opens the entry list of one table with a double click on its leaf;
  // `drive` works it. Returns the list's result.
  int OnEntryList(std::uint16_t key, const std::function<void(CDDITable&)>& drive) {
    return RunOpen<CDDITable>(TK_DDI, {key}, key, drive);
  }
  // Runs the child dialog of class D that `open` opens from a live parent.
  template <class D>
  static int Child(const std::function<void()>& open, const std::function<void(D&)>& drive) {
    return RunHooked<D>(drive, open);
  }
  static Texts ListColumn(const platform::ReportList* list, int column) {
    Texts texts;
    for (int row = 0; row < list->RowCount(); ++row) texts.push_back(list->CellText(row, column).toStdString());
    return texts;
  }
  static void ClickHeading(platform::ReportList* list, int column) { emit list->header()->sectionClicked(column); }
  // The stored value of an item with its NULs shown as "|"; "<none>".
  static std::string Item(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
};

}  // namespace dditest
