// The programmable-keys page and the key-programming dialog, opened from the
// extension table's menu as a user does: the key words written for mixed
// targets, the refusals, and what the page writes for one and for several
// extensions (and what it leaves alone).
#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>

#include "ExtensionTableFixture.h"
#include "extensions/KeyInfo.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ModKey.h"
#include "platform/Texts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "kit/NexaloApp.h"
#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "support/FakeLink.h"
#include "kit/RecordSheet.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_keys_test {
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
    FeedModeNames(0, 3);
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
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
  static std::string KeyItem(std::uint16_t key, int k) { return Stored(static_cast<std::uint16_t>(0x800 + k), key); }

  // Opens the sheet on the keys page for the selected extensions and runs
  // `body` on the page; the sheet then closes with `result`.
  void OnKeysPage(const std::vector<std::uint16_t>& keys, const std::function<void(CExtKeys&)>& body,
                  int result = IDCANCEL) {
    Select(keys);
    ASSERT_TRUE(Table().IsMenuCommandEnabled(CExtKeys::kCommand));
    bool ran = false;
    Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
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
    EXPECT_EQ(Ext(kA).keys[7], kKeyNeverSet);  // its item is gone, as a read shows it

    // A public short number, a service and a custom key (Yealink phones have custom keys).
    Program(page, {7}, [](CModKey& d) { return Choose(d, CModKey::kShortNumber, 8); });
    Program(page, {8}, [](CModKey& d) { return Choose(d, CModKey::kService, 10); });
    Program(page, {9}, [](CModKey& d) { return Choose(d, CModKey::kCustom, -1); });
    EXPECT_EQ(KeyItem(kA, 7), "30008");
    EXPECT_EQ(KeyItem(kA, 8), "4000a");
    EXPECT_EQ(KeyItem(kA, 9), "60000");

    // A key holding a route opens on the (hidden) Route function; another row keeps it a route.
    Feed(0x0800, kA, "10305");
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

TEST_F(ExtKeysTest, RefusedProgrammingKeepsTheDialogOpenAndWritesNothing) {
  AddExtension(0x8007, 0x0201, "207", "Twin");  // on Anna's port
  Feed(0x800, kA, "50003");                     // F1 = speed dial 3
  Feed(0x801, kA, "50002");                     // F2 = speed dial 2
  OnKeysPage({kA}, [&](CExtKeys& page) {
    // Programmed over an extension of its own port, with one key: refused, stays open.
    Program(page, {4}, [this](CModKey& d) {
      Prompts().Expect(IDOK, "cannot be programmed over itself");
      Choose(d, CModKey::kExtension, 0x8007);
      EXPECT_EQ(d.result(), 0);
      d.PressButton(IDCANCEL);
      return d.result();
    });
    // F2 repeating F1: refused naming both keys; a retry with another row is written.
    Program(page, {1}, [this](CModKey& d) {
      EXPECT_EQ(d.CurrentFunction(), KeyFunction::SpeedDial);
      EXPECT_EQ(d.Rows().size(), 11u);
      Prompts().Expect(IDOK, "F2");
      PickRow(d, 3);
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);
      PickRow(d, 4);
      d.PressButton(IDOK);
      return d.result();
    });
  });
  EXPECT_EQ(Prompts().Texts(),
            (std::vector<std::string>{"The extension 201-Anna cannot be programmed over itself!",
                                      "The extension 201 cannot program the key F2 equal to the key F1!"}));
  EXPECT_EQ(KeyItem(kA, 4), "<none>");
  EXPECT_EQ(KeyItem(kA, 1), "50004");
}

TEST_F(ExtKeysTest, SeveralExtensionsShareOnlyWhatTheirKeysAgreeOn) {
  Feed(0x800, kA, "18003");
  Feed(0x800, kB, "4000a");
  Feed(0x801, kA, "18004");
  Feed(0x801, kB, "18004");
  OnKeysPage({kA, kB}, [&](CExtKeys& page) {
    EXPECT_EQ(Cell(page, 0, CExtKeys::kColAssigned), "..........");
    EXPECT_EQ(Cell(page, 1, CExtKeys::kColName), "204-Dario");
    // Keys of different kinds: no function, an empty list; OK writes nothing.
    Program(page, {0}, [](CModKey& d) {
      EXPECT_EQ(d.CurrentFunction(), KeyFunction::None);
      EXPECT_EQ(d.ComboGetCurSel(CModKey::kTargetList), -1);
      EXPECT_TRUE(d.Rows().empty());
      EXPECT_FALSE(d.IsControlEnabled(CModKey::kPrivateDirectory));  // never for several extensions
      d.PressButton(IDOK);
      return d.result();
    });
    EXPECT_EQ(KeyItem(kA, 0), "18003");
    EXPECT_EQ(KeyItem(kB, 0), "4000a");
    // The common key opens on its function and row.
    Program(page, {1}, [this](CModKey& d) {
      EXPECT_EQ(d.CurrentFunction(), KeyFunction::Extension);
      EXPECT_EQ(d.Rows().at(static_cast<std::size_t>(d.ComboGetCurSel(CModKey::kTargetList))).target, kD);
      // No row chosen: refused with the text for several extensions.
      d.ComboSetCurSel(CModKey::kTargetList, -1);
      d.PressButton(CModKey::kShortNumber);
      d.ComboSetCurSel(CModKey::kTargetList, -1);
      Prompts().Expect(IDOK, "Keys programming not performed!");
      d.PressButton(IDOK);
      EXPECT_EQ(d.result(), 0);
      // 202 on both: Anna takes it, Bruno's own key stays unused.
      d.PressButton(CModKey::kExtension);
      PickRow(d, kB);
      d.PressButton(IDOK);
      return d.result();
    });
  });
  EXPECT_EQ(Prompts().Texts(), std::vector<std::string>{"Keys programming not performed!"});
  EXPECT_EQ(KeyItem(kA, 1), "18002");
  EXPECT_EQ(KeyItem(kB, 1), "<none>");
  EXPECT_EQ(Ext(kB).keys[1], kKeyNeverSet);
}

TEST_F(ExtKeysTest, PageForOneExtensionWritesItsLayoutAndDeletesKeysBeyondIt) {
  // Snom 320: keys 1..12, programmable from 3 (3..7 allowed), one module of 42 keys.
  Feed(0x800, kE, "18003");
  Feed(0x80B, kE, "18004");
  OnKeysPage(
      {kE},
      [&](CExtKeys& page) {
        // Without a stored layout the page writes the model's at once.
        EXPECT_EQ(Stored(0x11F, kE), std::string("3\0a", 3));
        EXPECT_EQ(page.RowCount(), 10);
        EXPECT_EQ(Cell(page, 0, CExtKeys::kColKey), "F3");
        EXPECT_EQ(page.GetItemText(CExtKeys::kKeyCountEdit), "10");
        EXPECT_FALSE(page.IsControlEnabled(CExtKeys::kKeyCountEdit));
        EXPECT_TRUE(page.IsControlEnabled(CExtKeys::kFirstKeyEdit));
        auto* dss = page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo);
        ASSERT_EQ(dss->GetCount(), 2);
        EXPECT_EQ(dss->GetCurSel(), 0);

        // One module: 52 keys, F13 on its first column.
        dss->SetCurSel(1);
        emit dss->selectNotice();
        EXPECT_EQ(page.RowCount(), 52);
        EXPECT_EQ(page.GetItemText(CExtKeys::kKeyCountEdit), "52");
        EXPECT_EQ(Cell(page, 10, CExtKeys::kColDss), "1");
        EXPECT_EQ(Cell(page, 10, CExtKeys::kColCol), "1");
        EXPECT_EQ(Cell(page, 51, CExtKeys::kColAssigned), "Free");

        // A first key outside 3..7 is refused when the page is applied.
        page.SetItemText(CExtKeys::kFirstKeyEdit, "9");
        Prompts().Expect(IDOK, "Invalid number! [3:7]");
        EXPECT_FALSE(page.Sheet()->Apply());
        // From key 5 without the module: keys F5..F12.
        page.SetItemText(CExtKeys::kFirstKeyEdit, "5");
        dss->SetCurSel(0);
        emit dss->selectNotice();
        EXPECT_EQ(page.RowCount(), 8);
        EXPECT_EQ(Cell(page, 0, CExtKeys::kColKey), "F5");
      },
      IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x11F, kE), std::string("5\08", 3));
  EXPECT_EQ(Stored(0x12A, kE), "<none>");
  EXPECT_EQ(KeyItem(kE, 0), "18003");       // within the 8 keys: kept
  EXPECT_EQ(KeyItem(kE, 11), "<none>");     // beyond them: deleted
  EXPECT_EQ(Ext(kE).keys[11], kKeyNeverSet);
  EXPECT_EQ(Ext(kE).keyCount, 8);
  EXPECT_EQ(Ext(kE).firstKeyItem.value, 5);
  // Nobody else was touched.
  EXPECT_EQ(Stored(0x11F, kA), "<none>");
}

TEST_F(ExtKeysTest, PageForSeveralExtensionsKeepsEachOnesOwnValues) {
  Feed(0x11F, kA, "1\x7f" "a");
  Feed(0x11F, kB, "1\x7f" "c");
  Feed(0x80B, kA, "18004");
  Feed(0x80B, kB, "18004");
  Feed(0x12A, kB, "3");
  OnKeysPage(
      {kA, kB},
      [&](CExtKeys& page) {
        EXPECT_EQ(page.RowCount(), 10);  // the smaller count
        EXPECT_EQ(page.GetItemText(CExtKeys::kKeyCountEdit), "$");
        EXPECT_TRUE(platform::HasDiffersMark(page.Control(CExtKeys::kKeyCountEdit)));
        EXPECT_EQ(page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo)->GetCurSel(), -1);  // they differ
        EXPECT_FALSE(page.IsChanged());
        // OK on an unchanged page writes nothing.
        EXPECT_TRUE(page.Sheet()->Apply());
        EXPECT_EQ(Stored(0x12A, kB), "3");
        // After a programming the page saves on OK, still without a module choice.
        Program(page, {2}, [](CModKey& d) { return Choose(d, CModKey::kCustom, -1); });
        EXPECT_EQ(page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo)->GetCurSel(), -1);
        EXPECT_TRUE(page.IsChanged());
      },
      IDOK);
  EXPECT_EQ(KeyItem(kA, 2), "60000");
  EXPECT_EQ(KeyItem(kB, 2), "60000");
  // Each keeps its own key count: Anna's key F12 goes, Bruno's stays.
  EXPECT_EQ(Stored(0x11F, kA), std::string("1\0a", 3));
  EXPECT_EQ(Stored(0x11F, kB), std::string("1\0c", 3));
  EXPECT_EQ(KeyItem(kA, 11), "<none>");
  EXPECT_EQ(KeyItem(kB, 11), "18004");
  // Bruno keeps his own module choice.
  EXPECT_EQ(Stored(0x12A, kB), "3");
  EXPECT_EQ(Ext(kB).dssModule, 1);
}

// The first extension's layout is completed as the page opens, which leaves
// the page changed; Bruno carries one module of the second kind. Their module
// choices differ, so the combo shows none: only a choice the user makes
// reaches Bruno's.
TEST_F(ExtKeysTest, ModuleChoicesThatDifferAreKeptUnlessTheUserChoosesOne) {
  struct Case {
    const char* what;
    std::function<void(CExtKeys&)> act;
    bool brunoKeepsHisModule;
  } cases[] = {
      {"OK untouched", [](CExtKeys&) {}, true},
      {"a key programmed",
       [](CExtKeys& page) { Program(page, {2}, [](CModKey& d) { return Choose(d, CModKey::kCustom, -1); }); }, true},
      {"no module chosen",
       [](CExtKeys& page) {
         auto* dss = page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo);
         dss->SetCurSel(0);
         emit dss->selectNotice();
       },
       false},
  };
  std::uint16_t first = 0x8007;  // a new extension without a layout for each case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string number = std::to_string(200 + (first & 0xF));
    IpExtension(first, number.c_str(), "New", 20, "c0a80010");
    ShowView(kViewDefault);
    Feed(0x11F, kB, "1\x7f" "30");  // 10 keys on the phone and 38 on the module
    Feed(0x12A, kB, "3");
    Feed(0x81F, kB, "18004");        // key F32, on the module
    OnKeysPage(
        {first, kB},
        [&](CExtKeys& page) {
          EXPECT_EQ(page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo)->GetCurSel(), -1);
          EXPECT_TRUE(page.IsChanged());
          c.act(page);
        },
        IDOK);
    EXPECT_EQ(Stored(0x11F, first), std::string("1\0a", 3));
    if (c.brunoKeepsHisModule) {
      EXPECT_EQ(Stored(0x12A, kB), "3");
      EXPECT_EQ(Ext(kB).dssModule, 1);
      EXPECT_EQ(Stored(0x11F, kB), std::string("1\0" "30", 4));
      EXPECT_EQ(KeyItem(kB, 31), "18004");
    } else {
      EXPECT_EQ(Stored(0x12A, kB), "<none>");
      EXPECT_EQ(Ext(kB).dssModule, 0);
      EXPECT_EQ(Stored(0x11F, kB), std::string("1\0a", 3));
      EXPECT_EQ(KeyItem(kB, 31), "<none>");
    }
    ++first;
  }
}

// Two Snom 320 phones (keys 1..12, one module of 42 keys) whose layouts
// differ: a new first key or module choice gives each its own count, from
// its own first key and module choice, and deletes only the keys beyond it.
TEST_F(ExtKeysTest, EachExtensionCountsItsKeysFromItsOwnLayout) {
  struct Case {
    const char* what;
    const char* layoutE;  // item 0x11F of each, as stored
    const char* layoutF;
    const char* storedDssE;  // E's item 0x12A as stored; null: none
    int moduleKeyE;  // a key on E's module
    std::function<void(CExtKeys&)> act;
    int rows;  // the list after the change: the smaller count
    std::string savedE, savedF;  // item 0x11F after OK
    const char* dssE;            // item 0x12A after OK
    const char* dssF;
  } cases[] = {
      // E carries the module, F not: the combo shows no choice.
      {"a first key typed over differing modules", "3\x7f" "34", "3\x7f" "a", "1", 40,
       [](CExtKeys& page) {
         EXPECT_EQ(page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo)->GetCurSel(), -1);
         page.SetItemText(CExtKeys::kFirstKeyEdit, "4");
       },
       9, std::string("4\0" "33", 4), std::string("4\0" "9", 3), "1", "<none>"},
      // Both without a module, from keys 3 and 5: the first key shows "$".
      {"a module chosen over differing first keys", "3\x7f" "a", "5\x7f" "8", nullptr, 51,
       [](CExtKeys& page) {
         EXPECT_EQ(page.GetItemText(CExtKeys::kFirstKeyEdit), "$");
         auto* dss = page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo);
         dss->SetCurSel(1);
         emit dss->selectNotice();
       },
       50, std::string("3\0" "34", 4), std::string("5\0" "32", 4), "1", "1"},
  };
  std::uint16_t e = 0x8007;  // two new extensions for each case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint16_t f = static_cast<std::uint16_t>(e + 1);
    IpExtension(e, std::to_string(200 + (e & 0xF)).c_str(), "E", 45, "c0a80010");
    IpExtension(f, std::to_string(200 + (f & 0xF)).c_str(), "F", 45, "c0a80011");
    ShowView(kViewDefault);
    Feed(0x11F, e, c.layoutE);
    Feed(0x11F, f, c.layoutF);
    if (c.storedDssE) Feed(0x12A, e, c.storedDssE);
    Feed(static_cast<std::uint16_t>(0x800 + c.moduleKeyE), e, "18004");
    OnKeysPage(
        {e, f},
        [&](CExtKeys& page) {
          c.act(page);
          // Their counts differ: the count shows the mark, the list the smaller.
          EXPECT_EQ(page.GetItemText(CExtKeys::kKeyCountEdit), "$");
          EXPECT_EQ(page.RowCount(), c.rows);
        },
        IDOK);
    EXPECT_EQ(Stored(0x11F, e), c.savedE);
    EXPECT_EQ(Stored(0x11F, f), c.savedF);
    EXPECT_EQ(Stored(0x12A, e), c.dssE);
    EXPECT_EQ(Stored(0x12A, f), c.dssF);
    EXPECT_EQ(KeyItem(e, c.moduleKeyE), "18004");  // within E's own count: kept
    e = static_cast<std::uint16_t>(e + 2);
  }
}

// Options saved in the same OK or Apply refresh the open keys page: what the
// user changed there is kept and saved too.
TEST_F(ExtKeysTest, KeyEditsAreSavedWithOptionsChangedInTheSameOk) {
  constexpr int kStsBox = 1047;    // "STS", bit 0x4 of item 0x111
  Feed(0x11F, kE, "3\x7f" "34");  // from key 3: 10 keys on the phone and 42 on the module
  Feed(0x12A, kE, "1");
  Feed(0x828, kE, "18004");        // a key on the module
  // Chooses the module entry and the first key, ticks a box on the options
  // page and presses `button`.
  auto edit = [this](int dssChoice, const char* firstKey, int button) {
    OnKeysPage(
        {kE},
        [&](CExtKeys& page) {
          auto* dss = page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo);
          dss->SetCurSel(dssChoice);
          emit dss->selectNotice();
          page.SetItemText(CExtKeys::kFirstKeyEdit, firstKey);
          platform::PropertySheet& sheet = *page.Sheet();
          CExtOpt* options = nullptr;
          for (int i = 0; i < sheet.PageCount() && !options; ++i) {
            options = dynamic_cast<CExtOpt*>(sheet.Page(i));
            if (options) {
              ASSERT_TRUE(sheet.SetActivePage(i));
            }
          }
          ASSERT_NE(options, nullptr);
          options->PressButton(kStsBox);
          sheet.PressButton(button);
          if (button == platform::ID_APPLY_NOW) {
            // Applied: the page shows what was saved.
            EXPECT_EQ(dss->GetCurSel(), dssChoice);
            EXPECT_EQ(page.GetItemText(CExtKeys::kFirstKeyEdit), firstKey);
            EXPECT_FALSE(page.IsChanged());
          }
        },
        button == IDOK ? IDOK : IDCANCEL);
  };

  // No module, from key 5: 8 keys.
  edit(0, "5", IDOK);
  EXPECT_EQ(Stored(0x111, kE), "4");
  EXPECT_EQ(Stored(0x11F, kE), std::string("5\08", 3));
  EXPECT_EQ(Stored(0x12A, kE), "<none>");
  EXPECT_EQ(KeyItem(kE, 40), "<none>");
  EXPECT_EQ(Ext(kE).keyCount, 8);

  // The module again, from key 3: 52 keys.
  edit(1, "3", platform::ID_APPLY_NOW);
  EXPECT_EQ(Stored(0x111, kE), "<none>");
  EXPECT_EQ(Stored(0x11F, kE), std::string("3\0" "34", 4));
  EXPECT_EQ(Stored(0x12A, kE), "1");
  EXPECT_EQ(Ext(kE).keyCount, 52);
}

// Another user's change of the layout or the module choice reaches the
// program while the page stands open; the user changes the other one. What
// the user did not change keeps what the other user stored.
TEST_F(ExtKeysTest, WhatTheUserDidNotChangeKeepsWhatAnotherUserStoredMeanwhile) {
  const struct Case {
    const char* what;
    const char* layout;  // stored meanwhile
    const char* module;  // stored meanwhile; nullptr: none
    int dssChoice;       // chosen by the user; -1 none
    const char* firstKey;  // typed by the user; nullptr none
    std::string layoutAfter;
    const char* moduleAfter;
  } cases[] = {
      // From key 5 now; the user adds the module: 50 keys from key 5.
      {"first key moved, module chosen", "5\x7f" "8", nullptr, 1, nullptr, std::string("5\0" "32", 4), "1"},
      // The module added now; the user types first key 4: 51 keys up to the
      // module's last.
      {"module added, first key typed", "3\x7f" "34", "1", -1, "4", std::string("4\0" "33", 4), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(0x11F, kE, "3\x7f" "a");  // from key 3: the phone's 10 keys
    testsupport::DropDataItems(kE, [](std::uint16_t token) { return token == 0x12A; });
    OnKeysPage(
        {kE},
        [&](CExtKeys& page) {
          if (c.module) Feed(0x12A, kE, c.module);
          Feed(0x11F, kE, c.layout);
          if (c.dssChoice >= 0) {
            auto* dss = page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo);
            dss->SetCurSel(c.dssChoice);
            emit dss->selectNotice();
          }
          if (c.firstKey) page.SetItemText(CExtKeys::kFirstKeyEdit, c.firstKey);
        },
        IDOK);
    EXPECT_EQ(Stored(0x11F, kE), c.layoutAfter);
    EXPECT_EQ(Stored(0x12A, kE), c.moduleAfter);
  }
}

TEST_F(ExtKeysTest, ATypedKeyCountIsCheckedBeforeAnyListIsBuilt) {
  // A count stored out of range reads as a bounded one.
  Feed(0x11F, kC, "1\x7f" "ffffffff");
  EXPECT_EQ(Ext(kC).keyCount, 0);
  // A soft phone has no model: the count is typed.
  Dialog::SetModalHook<CModKey>([](CModKey&) -> int {
    ADD_FAILURE() << "the dialog opened with a refused count";
    return IDCANCEL;
  });
  OnKeysPage(
      {kG},
      [&](CExtKeys& page) {
        EXPECT_EQ(Stored(0x11F, kG), std::string("1\08", 3));
        EXPECT_FALSE(page.Control(CExtKeys::kFirstKeyEdit)->isVisibleTo(&page));
        EXPECT_FALSE(page.Control(CExtKeys::kDssCombo)->isVisibleTo(&page));
        ASSERT_TRUE(page.IsControlEnabled(CExtKeys::kKeyCountEdit));
        for (const char* typed : {"1001", "9999", "0"}) {
          SCOPED_TRACE(typed);
          page.SetItemText(CExtKeys::kKeyCountEdit, typed);
          SelectRows(page, {0});
          Prompts().Expect(IDOK, "Invalid number!");
          page.PressButton(CExtKeys::kModify);
          EXPECT_EQ(page.RowCount(), 8);
          Prompts().Expect(IDOK, "Invalid number!");
          EXPECT_FALSE(page.Sheet()->Apply());
        }
        page.SetItemText(CExtKeys::kKeyCountEdit, "1000");
        EXPECT_TRUE(page.Sheet()->Apply());
        EXPECT_EQ(page.RowCount(), 1000);
      },
      IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x11F, kG), std::string("1\0" "3e8", 5));
  EXPECT_EQ(Ext(kG).keyCount, 1000);
}

// A key programmed after a new first key, then the sheet cancelled: the key
// count the page worked out for the new first key was never saved, so the
// extension keeps the count its stored key layout gives.
TEST_F(ExtKeysTest, ACancelledPageLeavesTheKeyCountOfTheStoredLayout) {
  Feed(0x11F, kE, "3\x7f" "b");  // 11 keys from key 3: no module choice gives them
  OnKeysPage(
      {kE},
      [&](CExtKeys& page) {
        EXPECT_EQ(page.ControlAs<platform::ComboBox>(CExtKeys::kDssCombo)->GetCurSel(), -1);
        page.SetItemText(CExtKeys::kFirstKeyEdit, "4");
        EXPECT_EQ(page.GetItemText(CExtKeys::kKeyCountEdit), "9");
        Program(page, {0}, [](CModKey& d) { return Choose(d, CModKey::kService, 10); });
        EXPECT_EQ(page.RowCount(), 9);  // the page shows the count it will save
      },
      IDCANCEL);
  EXPECT_EQ(KeyItem(kE, 0), "4000a");  // the dialog writes the key at once
  EXPECT_EQ(Stored(0x11F, kE), std::string("3\0" "b", 3));
  EXPECT_EQ(Ext(kE).keyCount, 11);
}

TEST_F(ExtKeysTest, TheKeysPageOpensOnlyForPhonesWithKeysOfOneModel) {
  struct Case {
    std::vector<std::uint16_t> keys;
    bool enabled;
  } cases[] = {
      {{kA}, true}, {{kA, kB}, true}, {{kE}, true}, {{kG}, true},
      {{kA, kE}, false},  // two models
      {{kC}, false},      // an analogue phone has no keys
      {{kA, kC}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Select(c.keys);
    EXPECT_EQ(Table().IsMenuCommandEnabled(CExtKeys::kCommand), c.enabled);
  }
}

TEST_F(ExtKeysTest, AfterTheUserGaveUpTheLinkTheDialogStopsAndClosesWithoutOk) {
  Feed(0x11F, kA, "1\x7f" "a");
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  int result = -1;
  OnKeysPage({kA}, [&](CExtKeys& page) {
    Program(page, {2, 3, 4}, [&](CModKey& d) {
      Prompts().Expect(platform::IDYES, "Record saving failed!");
      result = Choose(d, CModKey::kExtension, kC);
      return result;
    });
    // The page took nothing from the dialog: its list is as it was.
    EXPECT_EQ(Cell(page, 2, CExtKeys::kColAssigned), "Free");
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.linkLostCalls, 1);
  EXPECT_EQ(Ext(kA).keys[2], 0x18003);     // written and acknowledged
  EXPECT_EQ(Ext(kA).keys[4], kKeyNeverSet);  // never reached
  EXPECT_EQ(KeyItem(kA, 4), "<none>");
}

// The page opens on a phone without a stored layout and writes its model's;
// the PBX refuses it and the user stops: the record keeps no layout.
TEST_F(ExtKeysTest, ALayoutRefusedAsThePageOpensLeavesTheRecordWithoutOne) {
  const CExtension before = Ext(kB);
  ASSERT_FALSE(before.firstKeyItem.set);
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(platform::IDYES, "Record saving failed!");
  Select({kB});
  Dialog::SetModalHook<CRecordSheet>([](platform::PropertySheet& sheet) {
    sheet.PressButton(IDCANCEL);
    return sheet.result();
  });
  Table().OnCommand(CExtKeys::kCommand);  // the stop ends the sheet
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Stored(0x11F, kB), "<none>");
  EXPECT_FALSE(Ext(kB).firstKeyItem.set);
  EXPECT_EQ(Ext(kB).keyCount, before.keyCount);
  EXPECT_EQ(Ext(kB).firstKey, before.firstKey);
}

TEST_F(ExtKeysTest, TheSheetStopsWithAProgrammingWhoseWriteFailed) {
  Feed(0x11F, kA, "1\x7f" "a");
  testsupport::FakeLink link;
  link.defaultAck = AckResult::NotAcknowledged;
  bool stopped = false;
  OnKeysPage({kA}, [&](CExtKeys& page) {
    Program(page, {2}, [&](CModKey& d) {
      Prompts().Expect(platform::IDYES, "Record saving failed!");
      return Choose(d, CModKey::kExtension, kC);
    });
    // The page applies nothing more: its sheet ends without OK.
    stopped = page.IsStopped();
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ExtKeysTest, WhileConnectedAProgrammingIsSavedAtOnceAndThePhoneTakesItsKeys) {
  struct Case {
    unsigned generation;
    int resetPending;
  } cases[] = {{6, 0}, {4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    theApp().PbxGeneration = c.generation;
    theApp().ResetPending = 0;
    theApp().PhoneResetList.clear();
    Feed(0x11F, kE, "3\x7f" "a");
    connection::SetLinkState(1);
    testsupport::FakeLink link;
    OnKeysPage({kE}, [&](CExtKeys& page) {
      Program(page, {1}, [](CModKey& d) { return Choose(d, CModKey::kCustom, -1); });
      // Saved at once: the layout, the module choice and the keys beyond the count.
      EXPECT_FALSE(page.IsChanged());
      EXPECT_EQ(Stored(0x11F, kE), std::string("3\0a", 3));
      // The sheet's keys row notes the restart once the sheet has closed.
      EXPECT_EQ(theApp().ResetPending, 0);
    });
    connection::SetLinkState(0xFF);
    EXPECT_EQ(KeyItem(kE, 1), "60000");
    // The phone is listed for a reset; an old PBX needs a restart instead.
    EXPECT_EQ(theApp().PhoneResetList, std::vector<std::uint16_t>{kE});
    EXPECT_EQ(theApp().ResetPending, c.resetPending);
  }
}

TEST_F(ExtKeysTest, WorkingModeServicesAreOfferedToOperatorsOnly) {
  auto serviceTargets = [this] {
    std::vector<int> targets;
    OnKeysPage({kA}, [&](CExtKeys& page) {
      Program(page, {0}, [&](CModKey& d) {
        d.PressButton(CModKey::kService);
        for (const KeyTargetRow& row : d.Rows())
          if (row.target == 53 || row.target == 51 || row.target == 52 || row.target == 99) targets.push_back(row.target);
        d.PressButton(IDCANCEL);
        return d.result();
      });
    });
    return targets;
  };
  EXPECT_TRUE(serviceTargets().empty());
  // Anna answers mode 1 of her company as a member of its operator group.
  Feed(0x2404, 0x2003, "8001");
  Feed(0x2AF1, 0x0600, "2003");
  std::vector<int> targets = serviceTargets();
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<int>{51, 52, 53}));  // the company's three modes
}

// The lists come from the shared fillers: in number order (so several keys
// take the next numbers), without the associated extension of another phone.
TEST_F(ExtKeysTest, ListsComeInNumberOrderAndSkipAssociatedExtensions) {
  constexpr std::uint16_t kZeno = 0x8007, kGroup2 = 0x2002, kGroup10 = 0x200A;
  AddExtension(kZeno, 0x0104, "30", "Zeno");
  FeedNumber(0x433, kD, kC);  // 204 names 203 as its associated extension
  Feed(0x2401, kGroup2, "2");
  Feed(0x2401, kGroup10, "10");
  ShowView(kViewDefault);
  std::vector<std::uint16_t> extensions, groups;
  OnKeysPage({kG}, [&](CExtKeys& page) {
    Program(page, {0, 1}, [&](CModKey& d) {
      d.PressButton(CModKey::kExtension);
      for (const KeyTargetRow& row : d.Rows()) extensions.push_back(row.target);
      d.PressButton(CModKey::kCallGroup);
      for (const KeyTargetRow& row : d.Rows())
        if (row.target == kGroup2 || row.target == kGroup10) groups.push_back(row.target);
      // Two keys from group 2: the next row is group 10.
      PickRow(d, kGroup2);
      d.PressButton(IDOK);
      return d.result();
    });
  }, IDOK);
  EXPECT_EQ(extensions, (std::vector<std::uint16_t>{kZeno, kA, kB, kD, kE}));
  EXPECT_EQ(groups, (std::vector<std::uint16_t>{kGroup2, kGroup10}));
  EXPECT_EQ(KeyItem(kG, 0), "12002");
  EXPECT_EQ(KeyItem(kG, 1), "1200a");
}

// A key on a call group of another node shows the group's kind and name,
// as the key dialog offers and writes it.
TEST_F(ExtKeysTest, AKeyOnACallGroupOfAnotherNodeShowsTheGroup) {
  Feed(0x2401, 0x2105, "51");  // group 5 of node 1
  Feed(0x2402, 0x2105, "Hall");
  Feed(0x801, kA, "12105");
  ShowView(kViewDefault);
  std::string kind, name;
  OnKeysPage({kA}, [&](CExtKeys& page) {
    kind = Cell(page, 1, CExtKeys::kColAssigned);
    name = Cell(page, 1, CExtKeys::kColName);
  });
  EXPECT_EQ(kind, "Call group");
  EXPECT_EQ(name, "51-Hall");
}

// A working-mode service is the mode of that number, wherever it stands in
// the company's list of modes.
TEST_F(ExtKeysTest, WorkingModeServicesFollowTheModesNumber) {
  Feed(0x2404, 0x2003, "8001");  // Anna is an operator of company 0
  Feed(0x2AF1, 0x0600, "2003");
  Feed(0x27A5, 0x0500, "M5");    // modes 0, 1, 2 and 5
  std::vector<std::pair<int, std::string>> modeRows;
  OnKeysPage({kA}, [&](CExtKeys& page) {
    Program(page, {0}, [&](CModKey& d) {
      d.PressButton(CModKey::kService);
      for (const KeyTargetRow& row : d.Rows())
        if (WorkingModeOfKeyCode(row.target) >= 0) modeRows.push_back({row.target, row.label});
      PickRow(d, 101);  // mode 5
      d.PressButton(IDOK);
      return d.result();
    });
  }, IDOK);
  std::sort(modeRows.begin(), modeRows.end());
  EXPECT_EQ(modeRows, (std::vector<std::pair<int, std::string>>{{51, "M1"}, {52, "M2"}, {53, "M0"}, {101, "M5"}}));
  EXPECT_EQ(KeyItem(kA, 0), "40065");
}

// A key to an extension without a number takes the row's extension: a name
// with a dash in it, or one another extension's name begins, names no other.
TEST_F(ExtKeysTest, ATargetWithoutANumberIsTheRowsExtension) {
  constexpr std::uint16_t kNora = 0x8009, kNoraBis = 0x800A;
  AddExtension(kNora, 0x0105, "", "Nora");
  AddExtension(kNoraBis, 0x0106, "", "Nora-Bis");
  ShowView(kViewDefault);
  OnKeysPage({kA}, [&](CExtKeys& page) {
    Program(page, {0, 1}, [&](CModKey& d) {
      d.PressButton(CModKey::kExtension);
      int row = -1;
      for (std::size_t i = 0; i < d.Rows().size(); ++i)
        if (d.Rows()[i].label == "Nora-Bis") row = static_cast<int>(i);
      EXPECT_GE(row, 0);
      d.ComboSetCurSel(CModKey::kTargetList, row);
      emit d.ControlAs<platform::ComboBox>(CModKey::kTargetList)->selectNotice();
      d.PressButton(IDOK);
      return d.result();
    });
  }, IDOK);
  // Each key comes from its row's key; the next row in number order is 202.
  EXPECT_EQ(KeyItem(kA, 0), "1800a");
  EXPECT_EQ(KeyItem(kA, 1), "18002");
}

}  // namespace
}  // namespace ext_keys_test
