// What the table list shows for every table that has one, in every view, and
// after two sorts by one column through a heading click: the headings with
// their widths, alignment and sort arrow, then every row with its picture,
// its band and the text of each cell. The whole text is compared with
// tests/shell/TabGolden.txt.
//
// To write the expected file anew from the program as it is, run the test
// with TELVANE_REGENERATE_GOLDEN=1 in the environment, e.g.
//   TELVANE_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
//   build-ci/tests/telvane_tests --gtest_filter='TabGoldenTest.*'
// and read the difference (git diff) before committing it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "groups/ui/CpChoo.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "kit/ViewModeMenus.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ReportHeader.h"
#include "shell/MainWindow.h"
#include "shell/AppViews.h"
#include "kit/ColumnSets.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/SourceTree.h"

namespace {

using testsupport::ConfigBuilder;

const std::string kGoldenFile = std::string(testsupport::SourceTree()) + "/tests/shell/TabGolden.txt";

// A small configuration in which every table with a list has a few records:
// enough rows for both bands, rows with pictures, blank cells, and equal
// texts in the columns the test sorts by.
std::vector<testsupport::ConfigItem> GoldenItems() {
  ConfigBuilder b;
  // System, cards and companies with their working modes.
  b.Number(TOKEN_PBX_GENERATION, ID_SYSTEM, 6).Text(0x2701, ID_SYSTEM, "Studio Bellini").Number(0x2710, ID_SYSTEM, 12);
  b.Card(0, 0x21, 0x01).Card(1, 0x05).Card(2, 0x0A, 0x02, 0x02);
  b.Text(0x7001, 0, "Head office").Text(0x7001, 1, "Branch").Text(0x7001, 2, "Annex");
  b.Text(0x27A0, 0x0500, "Day").Text(0x27A1, 0x0500, "Night");
  b.Text(0x27A0, 0x0501, "B0").Text(0x27A1, 0x0501, "B1").Text(0x27A2, 0x0501, "B2");

  // Extensions: two named alike, one without a name, one on the service port.
  b.Extension(0x8000, 0x0100, "200", "Reception")
      .Text(0x0104, 0x8000, "1234")
      .Text(0x012B, 0x8000, "reception@example.com")
      .Text(0x011D, 0x8000, "c0a8000a\x7f" "13c4")  // IP phone
      .Number(0x010E, 0x8000, 0x061E)                // temporary alarm
      .Number(0x0109, 0x8000, 3)                     // answer groups
      .Number(0x011B, 0x8000, 0x0E00)                // DDI table
      .Number(0x0117, 0x8000, 0x1000000)             // mobility
      .Number(0x0407, 0x8000, 0x8001)                // follow me
      .Number(0x0114, 0x8000, 0x0301)                // default route
      .Number(0x01F0, 0x8000, 0x0302)
      .Number(0x01C0, 0x8000, 0x9)
      .ProgrammableKey(0x8000, 0, 1, 0x8001);
  b.Extension(0x8001, 0x0101, "201", "Sales")
      .Number(0x012F, 0x8001, 1)       // company 1
      .Number(0x010F, 0x8001, 0x04B0)  // daily alarm
      .Number(0x0408, 0x8001, 0x8000)  // diversion
      .Number(0x0435, 0x8001, 0x1E)
      .Number(0x0109, 0x8001, 1)
      .Number(0x011B, 0x8001, 0x0E02)
      .Text(0x011F, 0x8001, "1\x7f" "4")
      .ProgrammableKey(0x8001, 0, 1, 0x4001)
      .ProgrammableKey(0x8001, 1, 1, 0x0201);
  b.Extension(0x8002, 0x0200, "202", "Sales").Text(0x011D, 0x8002, "c0a8000b\x7f" "13c4").Number(0x0121, 0x8002, 5);
  b.Extension(0x8003, 0x0102, "203", "");
  b.Extension(0x8004, 0x0103, "199", "Manager").Number(0x01E1, 0x8004, 0x8).Number(0x0114, 0x8004, 0x0300);
  b.Extension(0xFFFF, 0xFEFE, "4999", "");

  // Call groups: two named alike, one of node 2.
  b.Text(0x2401, 0x2001, "691").Text(0x2402, 0x2001, "sales")
      .Text(0x2404, 0x2001, "8001\x7f" "8000")
      .Text(0x2406, 0x2001, "8000")
      .Number(0x2403, 0x2001, 3)
      .Number(0x24BB, 0x2001, 20);
  b.Text(0x2401, 0x2002, "70").Text(0x2402, 0x2002, "Admin")
      .Text(0x2404, 0x2002, "8002")
      .Number(0x2405, 0x2002, 1)
      .Number(0x24B3, 0x2002, 0x2001);
  b.Text(0x2401, 0x2003, "71").Text(0x2402, 0x2003, "Admin");
  b.Text(0x2401, 0x2205, "800").Text(0x2402, 0x2205, "Branch");

  // Trunk lines (one IP line) and trunk numbers of two companies.
  b.Number(0x2001, 0x4002, 0x0201)
      .Number(0x2004, 0x4001, 0x20)
      .Number(0x2001, 0x4001, 0x0201)
      .Number(0x2001, 0x4203, 0x0300)
      .Number(0x2001, 0x4004, 0x0000)
      .Number(0x2004, 0x4004, 0x0B)
      .Number(0x2001, 0x4005, 0x0202);
  b.Text(0x2102, 0x0200, "0551234")
      .Text(0x2105, 0x0200, "Main")
      .Text(0x2106, 0x0200, "4001\x7f" "4002")
      .Number(0x2103, 0x0200, 0x802)
      .Number(0x2113, 0x0200, 0)
      .Number(0x21E0, 0x0200, 0x8001)
      .Number(0x21E1, 0x0200, 0x2003)
      .Number(0x21B0, 0x0200, 0x0E05)
      .Number(0x21D0, 0x0200, 0x0301);
  b.Text(0x2102, 0x0201, "0559999")
      .Text(0x2104, 0x0201, "Sales")
      .Number(0x2103, 0x0201, 0x005)
      .Number(0x2113, 0x0201, 1)
      .Number(0x21F0, 0x0201, 0x0300)
      .Number(0x2141, 0x0201, 3000);
  b.Text(0x2102, 0x0203, "voip")
      .Number(0x2107, 0x0203, 0x0A000001)
      .Number(0x2108, 0x0203, 5061)
      .Text(0x210B, 0x0203, "acc")
      .Text(0x2110, 0x0203, "reg.example.net")
      .Number(0x2103, 0x0203, 0x818)
      .Number(0x2113, 0x0203, 0)
      .Number(0x2161, 0x0203, 118);
  b.Text(0x2102, 0x0204, "0551234").Text(0x2104, 0x0204, "Sales").Number(0x2113, 0x0204, 0);

  // Routes, barring tables, DDI tables.
  b.Number(0x2302, 0x0302, 2).Number(0x2303, 0x0302, 4).Text(0x2301, 0x0300, "").Number(0x2303, 0x0301, 0);
  b.Text(0x2C01, 0x0803, "b1\x7f").Text(0x2C01, 0x0800, "A2\x7f" "9").Text(0x2C01, 0x0801, "\x7f");
  b.Text(0x3500, 0x0E02, "Sales")
      .Text(0x3501, 0x0E02, "21")
      .Text(0x3601, 0x0E02, "1\x7f" "8001\x7f" "\x7f\x7f" "0\x7f" "0\x7f" "0")
      .Text(0x3500, 0x0E00, "day")
      .Text(0x3501, 0x0E00, "0")
      .Text(0x3501, 0x0E07, "9")
      .Text(0x3500, 0x0E0A, "Night")
      .Text(0x3501, 0x0E0A, "105")
      .Text(0x3500, 0x0E05, "Sales")
      .Text(0x3501, 0x0E05, "21");

  // The numbering plan and the system timeouts keep their fixed rows; one
  // value of each read.
  b.Text(0x2501, 0x13, "70").Text(0x2601, 0x92, "12c");

  // Public directory: two entries named alike.
  b.Number(0x2D10, 0, 3)
      .PublicDirEntry(0, 0x7FFF, 0, "0612345678", "Bank")
      .PublicDirEntry(1, 0x0301, 1, "0298765432", "Hotel Roma")
      .PublicDirEntry(2, 0x7FFF, 0, "800123123", "Assistance")
      .PublicDirEntry(3, 0x4001, 2, "0039055111222", "Firenze office")
      .PublicDirEntry(4, 0x7FFF, 0, "112", "Bank");

  // Least-cost routing.
  b.DialCode(0x0A00, "Mobile", "3,34,35")
      .DialCode(0x0A01, "National", "0")
      .Carrier(0x0B01, "TelA", "1055", 0x7FFF)
      .Carrier(0x0B02, "TelB", "", 0x0300)
      .Carrier(0x0B03, "TelA", "2066", 0x0301)
      .Scale(0x0B01, 0, 0x0A01, 0x7C, 0x0800, 0x121E, 1200, 500);

  // Expansions.
  b.Number(0x3C01, 0x1304, 0x0A000004).Text(0x3C03, 0x1304, "annex").Number(0x3C02, 0x1304, 11)
      .Number(0x3C01, 0x1301, 0x0A000001).Number(0x3C02, 0x1301, 10)
      .Number(0x3C01, 0x1302, 0x0A000002).Text(0x3C03, 0x1302, "Barn");
  return b.Items();
}

// The column each kind is sorted by in the sort step.
struct SortStep {
  int kind;
  int column;
};
constexpr SortStep kSortSteps[] = {
    {TK_EXTENSIONS, 5},       {TK_GROUPS, 2},        {TK_TRUNK_LINES, 3},
    {TK_TRUNK_NUMBERS, 2},    {TK_ROUTES, 2},        {TK_SYSTEM_TIMEOUTS, 2},
    {TK_NUMBERING_PLAN, 2},   {TK_COMPANIES, 2},     {TK_PUBLIC_DIRECTORY, 2},
    {TK_BARRING_TABLES, 2},   {TK_DDI, 3},           {TK_LEAST_COST_ROUTING, 2},
    {TK_VPN, 2},              {TK_EXPANSIONS, 4},    {TK_WEB_RELAY, 2},
};

// Alignment as model data: the flags or their number.
Qt::Alignment AlignmentOf(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<Qt::Alignment>()) return value.value<Qt::Alignment>();
  return Qt::Alignment::fromInt(value.toInt());
}

std::string Hex6(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", value);
  return text;
}

class TabGoldenTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    theApp().ProfileLevel = 2;
    // The company choice of the per-company views is closed: company 0 stays.
    platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
    MainWindowParts window = AssembleMainWindow();
    frame = std::move(window.frame);
    tab = window.list;
    tree = window.tree;
    ViewHooks().tree = tree;
    // The items take the place of the start's new configuration, as a read.
    tree->DestroyTables();
    DataMem().Clear();
    testsupport::LoadItems(GoldenItems());
    TheConfigImage().FinishLoad();
    theApp().ModifiedOffline = 0;
    tree->RebuildAll(false);
    platform::DrainPostedMessages();
    tab->resize(900, 400);
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    platform::DrainPostedMessages();
    platform::Dialog::SetModalHook<CCpChoo>(nullptr);
    ViewHooks().tree = nullptr;
    tree = nullptr;
    tab = nullptr;
    frame.reset();
    ConfigFixture::TearDown();
  }

  // Shows the kind as a click on its root and "Show" do.
  void ShowKind(int kind) {
    theApp().SelectedTableKind = kind;
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
  }
  // A view-mode command of the shown kind, routed as the tree routes it.
  void ChooseView(unsigned command) {
    tree->OnCommand(command, 0);
    platform::DrainPostedMessages();
  }
  // A click on a heading: the list posts the request to the tree.
  void ClickHeading(int column) {
    platform::PostMessageTo(tree, platform::WM_SORT_TABLE, static_cast<platform::WPARAM>(column), 0);
    platform::DrainPostedMessages();
  }

  // The list as shown: title, headings, rows.
  std::string Shown() const {
    std::ostringstream out;
    out << "title \"" << theApp().TitleText << "\"\n";
    const QHeaderView* header = tab->header();
    const QAbstractItemModel* model = tab->model();
    const int columns = header->count();
    out << "columns " << columns << "\n";
    for (int c = 0; c < columns; ++c) {
      const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      const Qt::Alignment align = AlignmentOf(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole));
      out << "  c" << c << " \"" << text.toStdString() << "\" ";
      if (header->isSectionHidden(c))
        out << "hidden";
      else
        out << header->sectionSize(c);
      out << ((align & Qt::AlignRight) ? " right" : " left");
      out << " arrow " << platform::HeaderArrow(tab, c) << "\n";
    }
    const int rows = model->rowCount();
    out << "rows " << rows << "\n";
    for (int r = 0; r < rows; ++r) {
      const int image = tab->RowImageIndex(r);
      const CTab::RowLook look = CTab::LookOfRow(r, image);
      out << "  r" << r << " image " << image << " fill " << Hex6(look.fillColour) << " drawn " << look.image;
      for (int c = 0; c < columns; ++c)
        out << " | " << model->index(r, c).data(Qt::DisplayRole).toString().toStdString();
      out << "\n";
    }
    return out.str();
  }

  std::unique_ptr<CSplitterFrame> frame;
  // The frame's table list and navigation tree.
  CTab* tab = nullptr;
  CTree* tree = nullptr;
};

// Compares line by line and names the first lines that differ.
void ExpectSameText(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  int line = 0, reported = 0;
  while (reported < 12) {
    const bool moreE = static_cast<bool>(std::getline(e, le));
    const bool moreA = static_cast<bool>(std::getline(a, la));
    if (!moreE && !moreA) break;
    ++line;
    if (moreE && moreA && le == la) continue;
    ADD_FAILURE() << "line " << line << "\n expected: " << (moreE ? le : "<end>")
                  << "\n   actual: " << (moreA ? la : "<end>");
    ++reported;
  }
}

TEST_F(TabGoldenTest, EveryTableInEveryViewAndSortedByAHeadingClick) {
  std::ostringstream out;
  for (const SortStep& step : kSortSteps) {
    const int kind = step.kind;
    ASSERT_GT(tab->SortState(kind, 0).columnCount, 0) << kind;  // the kind has a list
    ShowKind(kind);
    const std::span<const unsigned> views = ViewModeItems(kind);
    if (views.empty()) {
      out << "== kind " << kind << "\n" << Shown();
    } else {
      for (unsigned command : views) {
        ChooseView(command);
        out << "== kind " << kind << " view " << command << "\n" << Shown();
      }
      ChooseView(views.front());
    }
    ClickHeading(step.column);
    out << "== kind " << kind << " sorted by " << step.column << "\n" << Shown();
    ClickHeading(step.column);
    out << "== kind " << kind << " sorted again by " << step.column << "\n" << Shown();
  }
  const std::string actual = out.str();

  if (const char* regenerate = std::getenv("TELVANE_REGENERATE_GOLDEN"); regenerate && *regenerate) {
    std::ofstream file(kGoldenFile, std::ios::binary | std::ios::trunc);
    file << actual;
    ASSERT_TRUE(file.good()) << kGoldenFile;
    return;
  }
  std::ifstream file(kGoldenFile, std::ios::binary);
  ASSERT_TRUE(file.good()) << "no expected file " << kGoldenFile << " (see the head of this file)";
  std::ostringstream expected;
  expected << file.rdbuf();
  ExpectSameText(expected.str(), actual);
}

}  // namespace
