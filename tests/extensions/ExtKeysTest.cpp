// The programmable-keys page and the key-programming dialog, opened from the
// extension table's menu as a user does: the key words written for mixed
// targets, the refusals, and what the page writes for one and for several
// extensions (and what it leaves alone).
#include <QComboBox>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "ExtensionTableFixture.h"
#include "extensions/KeyInfo.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ModKey.h"
#include "platform/Texts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "shell/NexaloApp.h"
#include "store/ConfigImage.h"

namespace {

using platform::Dialog;
using platform::IDCANCEL;
using platform::IDOK;

constexpr std::uint16_t kA = 0x8001;  // "201" Anna, Yealink T26P (model 20), 10 keys
constexpr std::uint16_t kB = 0x8002;  // "202" Bruno, Yealink T26P
constexpr std::uint16_t kC = 0x8003;  // "203" Carla, analogue
constexpr std::uint16_t kD = 0x8004;  // "204" Dario, analogue
constexpr std::uint16_t kE = 0x8005;  // "205" Elena, Snom 320 (model 45)
constexpr std::uint16_t kG = 0x8006;  // "206" generic IP phone (soft phone "SU")
constexpr std::uint16_t kRoute5 = 0x0305;

class ExtKeysTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    SetModes(0, 3);
    IpExtension(kA, "201", "Anna", 20, "c0a8000a");
    IpExtension(kB, "202", "Bruno", 20, "c0a8000b");
    AddExtension(kC, 0x0101, "203", "Carla");
    AddExtension(kD, 0x0102, "204", "Dario");
    IpExtension(kE, "205", "Elena", 45, "c0a8000c");
    AddExtension(kG, 0x0103, "206", "Gino");
    FeedNumber(0x111, kG, 0x800000);  // soft phone "SU": keys without a model
    Feed(0x2301, kRoute5, "4001");    // route 5
    Feed(0x2D20, 7, "7fff\x7f" "0\x7f" "0555\x7f" "Taxi");
    Feed(0x2D20, 8, "7fff\x7f" "0\x7f" "0666\x7f" "Bank");
    ShowView(kViewDefault);
  }
  void TearDown() override {
    Dialog::ClearModalHooks();
    ExtensionTableFixture::TearDown();
  }

  // Each IP phone on its own port of the IP card.
  void IpExtension(std::uint16_t key, const char* number, const char* name, int model, const char* ip) {
    AddExtension(key, static_cast<std::uint16_t>(0x0200 + (key & 0xF)), number, name);
    Feed(0x11D, key, ip);
    FeedNumber(0x118, key, static_cast<std::uint32_t>(model));
  }
  static CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  static std::string KeyItem(std::uint16_t key, int k) { return Stored(static_cast<std::uint16_t>(0x800 + k), key); }

  // Opens the sheet on the keys page for the selected extensions and runs
  // `body` on the page; the sheet then closes with `result`.
  void OnKeysPage(const std::vector<std::uint16_t>& keys, const std::function<void(CExtKeys&)>& body,
                  int result = IDCANCEL) {
    Select(keys);
    ASSERT_TRUE(Table().IsMenuCommandEnabled(CExtKeys::kCommand));
    bool ran = false;
    Dialog::SetModalHook<platform::PropertySheet>([&](platform::PropertySheet& sheet) {
      auto* page = dynamic_cast<CExtKeys*>(sheet.ActivePage());
      EXPECT_NE(page, nullptr);
      if (!page) return IDCANCEL;
      EXPECT_EQ(ActiveKeysPage(), page);
      ran = true;
      body(*page);
      sheet.PressButton(result);
      return sheet.result();
    });
    Table().OnCommand(CExtKeys::kCommand);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ActiveKeysPage(), nullptr);
  }
  static void SelectRows(CExtKeys& page, const std::vector<int>& rows) {
    page.KeyList()->clearSelection();
    for (int r : rows) page.KeyList()->topLevelItem(r)->setSelected(true);
  }
  // Presses Modify with these rows selected; `body` drives the dialog and
  // returns its result.
  static void Program(CExtKeys& page, const std::vector<int>& rows, const std::function<int(CModKey&)>& body) {
    SelectRows(page, rows);
    bool ran = false;
    Dialog::SetModalHook<CModKey>([&](CModKey& d) {
      ran = true;
      return body(d);
    });
    page.PressButton(CExtKeys::kModify);
    EXPECT_TRUE(ran);
  }
  // The user picks the row whose target is `target` in the dialog's list.
  static void PickRow(CModKey& d, int target) {
    const auto& rows = d.Rows();
    int index = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].target == target) index = static_cast<int>(i);
    EXPECT_GE(index, 0) << "no row for " << target;
    d.ComboSetCurSel(CModKey::kTargetList, index);
    emit d.ControlAs<platform::ComboBox>(CModKey::kTargetList)->selectNotice();
  }
  // Chooses the radio, then the row of `target` (none for -1), and presses OK.
  static int Choose(CModKey& d, int radio, int target) {
    d.PressButton(radio);
    if (target >= 0) PickRow(d, target);
    d.PressButton(IDOK);
    return d.result();
  }
  static std::string Cell(const CExtKeys& page, int row, int column) {
    return page.KeyList()->topLevelItem(row)->text(column).toStdString();
  }
};

TEST_F(ExtKeysTest, KeyProgrammingWritesTheWordsOfMixedTargets) {
  // Yealink keys count from 1: F1..F10 on the phone.
  OnKeysPage({kA}, [&](CExtKeys& page) {
    ASSERT_EQ(page.RowCount(), 10);
    EXPECT_EQ(Cell(page, 0, CExtKeys::kColKey), "F1");
    // F3..F5 from the row of 203: 203, 204, 205 (204 and 205 follow in the list).
    Program(page, {2, 3, 4}, [](CModKey& d) { return Choose(d, CModKey::kExtension, kC); });
    EXPECT_EQ(KeyItem(kA, 2), "18003");
    EXPECT_EQ(KeyItem(kA, 3), "18004");
    EXPECT_EQ(KeyItem(kA, 4), "18005");
    EXPECT_EQ(Ext(kA).keys[3], 0x18004);
    EXPECT_EQ(Cell(page, 3, CExtKeys::kColAssigned), "Ext.");
    EXPECT_EQ(Cell(page, 3, CExtKeys::kColName), "204-Dario");

    // From the second-to-last row of the list, three keys: the third stays unused, its item deleted.
    Program(page, {5, 6, 7}, [](CModKey& d) {
      d.PressButton(CModKey::kExtension);
      // 201 itself and the targets of F3..F5 are not offered.
      std::vector<int> targets;
      for (const KeyTargetRow& row : d.Rows()) targets.push_back(row.target);
      EXPECT_EQ(targets, (std::vector<int>{kB, kG}));
      d.ComboSetCurSel(CModKey::kTargetList, 0);
      d.PressButton(IDOK);
      return d.result();
    });
    EXPECT_EQ(KeyItem(kA, 5), "18002");
    EXPECT_EQ(KeyItem(kA, 6), "18006");
    EXPECT_EQ(KeyItem(kA, 7), "<none>");
    EXPECT_EQ(Ext(kA).keys[7], kKeyCleared);

    // A public short number, a service and a custom key (Yealink phones have custom keys).
    Program(page, {7}, [](CModKey& d) { return Choose(d, CModKey::kShortNumber, 8); });
    Program(page, {8}, [](CModKey& d) { return Choose(d, CModKey::kService, 10); });
    Program(page, {9}, [](CModKey& d) { return Choose(d, CModKey::kCustom, -1); });
    EXPECT_EQ(KeyItem(kA, 7), "30008");
    EXPECT_EQ(KeyItem(kA, 8), "4000a");
    EXPECT_EQ(KeyItem(kA, 9), "60000");

    // A key holding a route opens on the (hidden) Route function; another row keeps it a route.
    Ext(kA).keys[0] = 0x10305;
    Feed(0x2301, 0x0302, "4001");
    Program(page, {0}, [](CModKey& d) {
      EXPECT_EQ(d.CurrentFunction(), KeyFunction::Route);
      EXPECT_EQ(d.IsButtonChecked(CModKey::kRoute), platform::BST_CHECKED);
      EXPECT_EQ(d.Rows().at(static_cast<std::size_t>(d.ComboGetCurSel(CModKey::kTargetList))).target, kRoute5);
      EXPECT_FALSE(d.Control(CModKey::kRoute)->isVisibleTo(&d));
      PickRow(d, 0x0302);
      d.PressButton(IDOK);
      return d.result();
    });
    EXPECT_EQ(KeyItem(kA, 0), "10302");

    // Unused deletes the items of every selected key.
    Program(page, {7, 8}, [](CModKey& d) { return Choose(d, CModKey::kUnused, -1); });
    EXPECT_EQ(KeyItem(kA, 7), "<none>");
    EXPECT_EQ(KeyItem(kA, 8), "<none>");
    EXPECT_EQ(Cell(page, 8, CExtKeys::kColAssigned), "Free");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Keys of the other extensions are untouched.
  EXPECT_EQ(KeyItem(kB, 2), "<none>");
}

}  // namespace
