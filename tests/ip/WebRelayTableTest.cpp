// The web relays in the tree and the table list, their menus, the relay
// dialog in both modes, the erase and the pulse-duration table.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <clocale>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "ip/ui/ModRelayT.h"
#include "ip/ui/NewRelay.h"
#include "ip/ui/RelayTab.h"
#include "ip/ui/WebRelayTable.h"
#include "kit/AppMessages.h"
#include "kit/EraseDlg.h"
#include "kit/RecordListBody.h"
#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "shell/EraseDlgFixture.h"
#include "support/FakeLink.h"
#include "support/StoredItems.h"

namespace {

using Posted = erasetest::TreeMessages::Posted;
using Texts = std::vector<std::string>;
using platform::Dialog;
using platform::IDCANCEL;
using platform::IDOK;

// Drives the web relay module on a loaded configuration image, from its menu commands and tree
// clicks down to the stored items. A modal hook, set before the command that opens a dialog, takes
// the user's place: it fills fields, presses buttons and returns the dialog's result. Prompts are
// announced before the press that raises them. The outcome is then read from the tree and list
// texts, the stored items, the posted messages and the operations sent to a fake link. Relay n has
// the item id 0x1400 + n, under token 0x3D01 for address and port, 0x3D02 for the name and 0x3D03
// for the pulse duration.
class WebRelayTableTest : public erasetest::TreeFixture {
 protected:
  // The hooks capture locals of the test body by reference, so they must be gone before another
  // test opens a dialog. The language goes back to English because the durations test switches it
  // to Italian and other tests compare English texts.
  void TearDown() override {
    Dialog::ClearModalHooks();
    platform::SetUiLanguage(platform::kLangEnglish);
    TreeFixture::TearDown();
  }
  std::vector<testsupport::ConfigItem> Items() const override {
    auto items = testsupport::SampleConfiguration();
    testsupport::ConfigBuilder b;
    // The literals are split after \x7f because a hex escape takes in the hex digits that follow
    // it; unsplit, the port's digits would become part of the escape.
    b.Text(0x3D01, 0x1400, "a000009\x7f" "50").Text(0x3D02, 0x1400, "Door")
        .Text(0x3D01, 0x1401, "c8000001\x7f" "51")
        .Text(0x3D01, 0x1403, "a000001\x7f" "50")
        .Text(0x3D03, 0x1403, "40200000");  // duration 3: 2.5 s, sharing relay 3's id
    items.insert(items.end(), b.Items().begin(), b.Items().end());
    return items;
  }
  // The cast is unchecked: it relies on the tree holding a CWebRelayTable under TK_WEB_RELAY.
  CWebRelayTable& Module() { return *static_cast<CWebRelayTable*>(tree->Module(TK_WEB_RELAY)); }
  static CWebRelayRecords& Relays() { return TheConfigImage().webRelays; }
  // Sets the flags on the leaves directly, without a click, so the menus don't follow until
  // UpdateMenus is called. Earlier selections are cleared, and a key without a leaf is ignored.
  void Select(const std::vector<std::uint16_t>& keys) {
    for (auto& leaf : tree->Root(TK_WEB_RELAY).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : keys)
        if (leaf->key == key) leaf->selected = 1;
    }
  }
  static std::string Stored(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
  static Texts Rows(const platform::ReportList* list, int column) {
    Texts rows;
    for (int row = 0; row < list->RowCount(); ++row) rows.push_back(list->CellText(row, column).toStdString());
    return rows;
  }
};

TEST_F(WebRelayTableTest, TheTreeAndTheListShowTheRelaysWithTheirMenus) {
  Module().RefreshList(true);
  EXPECT_EQ(LeafTexts(TK_WEB_RELAY), (Texts{"0-Door", "1-200.0.0.1", "3-10.0.0.1"}));
  EXPECT_EQ(tab->ColumnCount(), 5);
  EXPECT_EQ(Column(3), (Texts{"10.0.0.9", "200.0.0.1", "10.0.0.1"}));
  EXPECT_EQ(Column(4), (Texts{"80", "81", "80"}));
  Module().FillRows(3, true, true);  // by address as a number
  // The numbers compared are 0x0A000001, 0x0A000009 and 0xC8000001, which puts relay 3 first, then
  // 0, then 1.
  EXPECT_EQ(Column(1), (Texts{"3", "0", "1"}));
  // The sort reaches the tree as well as the list.
  EXPECT_EQ(LeafTexts(TK_WEB_RELAY).front(), "3-10.0.0.1");
  Module().FillRows(2, true, true);  // by name: the unnamed first
  // Relays 1 and 3 both lack a name, so just the last row is checked and their order between
  // themselves is left open.
  EXPECT_EQ(Column(2).back(), "Door");

  // A separator is an action with an empty text, hence the "" entries in the expected menu.
  Texts rows;
  for (QAction* action : Module().rootMenu->actions()) rows.push_back(action->text().toStdString());
  EXPECT_EQ(rows, (Texts{"Add", "", "Durations pulse table", "", "Show"}));
  struct Case {
    std::vector<std::uint16_t> selected;
    bool erase, modify;
  };
  // None, one and two selected relays: Erase needs at least one, Modify exactly one, while Add and
  // the durations table don't depend on the selection.
  for (const Case& c : {Case{{}, false, false}, Case{{0x1401}, true, true}, Case{{0x1400, 0x1403}, true, false}}) {
    SCOPED_TRACE(c.selected.size());
    Select(c.selected);
    Module().UpdateMenus();
    EXPECT_EQ(Module().IsMenuCommandEnabled(ID_ERASE), c.erase);
    EXPECT_EQ(Module().IsMenuCommandEnabled(ID_MODIFY), c.modify);
    EXPECT_TRUE(Module().IsMenuCommandEnabled(ID_ADD));
    EXPECT_TRUE(Module().IsMenuCommandEnabled(kCmdRelayDurations));
  }
}

TEST_F(WebRelayTableTest, NewRelayProposesTheFreeNumberChecksAndCreatesInARow) {
  // Collects the number proposed on opening and the one proposed after the creation.
  Texts proposed;
  Dialog::SetModalHook<CNewRelay>([&](CNewRelay& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "New web relay");
    EXPECT_EQ(d.GetItemText(IDOK), "Create");
    proposed.push_back(d.GetItemText(CNewRelay::kIdEdit));
    Prompts().Expect(IDOK, "Specify an IP address!");
    d.PressButton(IDOK);
    // 0x0A000005 is 10.0.0.5. The address stays in the field through the refusals below, so they
    // concern the number and the port.
    d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000005);
    struct Refusal {
      const char* id;
      const char* port;
      const char* message;
    };
    // 3 is a valid number that relay 3 holds, 256 is refused as a number, and 65536 is one above
    // the highest port, 65535. The dialog stays open after each refusal, so the next row just
    // overwrites both fields.
    for (const Refusal& r : {Refusal{"3", "", "Id already used!"}, Refusal{"256", "", "Invalid Id!"},
                             Refusal{"2", "65536", "Invalid number!"}}) {
      d.SetItemText(CNewRelay::kIdEdit, r.id);
      d.SetItemText(CNewRelay::kPortEdit, r.port);
      Prompts().Expect(IDOK, r.message);
      d.PressButton(IDOK);
    }
    d.SetItemText(CNewRelay::kPortEdit, "8080");
    d.SetItemText(CNewRelay::kNameEdit, "Gate");
    Prompts().Expect(IDOK, "New web relay created:\nId: = 2\nName: = Gate\nIP address: = 10.0.0.5\n");
    d.PressButton(IDOK);
    // Creation keeps the dialog open and prepares it for another relay: with 0 to 3 now taken the
    // next free number is 4, and the address is blank again.
    proposed.push_back(d.GetItemText(CNewRelay::kIdEdit));
    EXPECT_TRUE(d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->IsBlank());
    d.PressButton(IDCANCEL);
    return d.result();
  });
  // Empties the queue, so that the messages drained after the command are the ones it caused.
  Drained();
  ASSERT_TRUE(Module().OnCommand(ID_ADD));
  // 0, 1 and 3 were taken at the start, so the first gap is 2.
  EXPECT_EQ(proposed, (Texts{"2", "4"}));
  // 1f90 is 8080 in hex, and id 0x1402 is relay 2.
  EXPECT_EQ(Stored(0x3D01, 0x1402), "a000005|1f90|");
  EXPECT_EQ(Stored(0x3D02, 0x1402), "Gate|");
  // The new relay's key is left with the module for the refresh to select; the refresh itself is a
  // posted message, looked for below.
  EXPECT_EQ(Module().keysToSelect, (std::vector<std::uint32_t>{0x1402}));
  const auto posted = Drained();
  EXPECT_NE(std::find(posted.begin(), posted.end(), Posted{platform::WM_REFRESH_TABLE, TK_WEB_RELAY, 1}),
            posted.end());
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(WebRelayTableTest, ADoubleClickModifiesAndANewNumberMovesTheRelay) {
  Module().RefreshList(true);
  const int leaf = LeafOfKey(TK_WEB_RELAY, 0x1403);
  // A missing leaf would give a negative index, which must not reach Leaf().
  ASSERT_GE(leaf, 0);
  Click(Leaf(TK_WEB_RELAY, leaf));
  std::string title;
  Dialog::SetModalHook<CNewRelay>([&](CNewRelay& d) {
    title = d.windowTitle().toStdString();
    EXPECT_EQ(d.GetItemText(CNewRelay::kIdEdit), "3");
    EXPECT_EQ(d.GetItemText(CNewRelay::kPortEdit), "80");
    d.PressButton(IDOK);  // the own number, nothing changed: closes
    EXPECT_EQ(d.result(), IDOK);
    return d.result();
  });
  DoubleClick(Leaf(TK_WEB_RELAY, leaf));
  EXPECT_EQ(title, "Web relay modify");

  // Takes the place of the first hook for CNewRelay; the next double click that opens the dialog
  // runs this one.
  Dialog::SetModalHook<CNewRelay>([&](CNewRelay& d) {
    // 0 is Door's number. Unlike the relay's own number, another relay's is refused, and the
    // dialog stays open for the second try with 9.
    d.SetItemText(CNewRelay::kIdEdit, "0");
    Prompts().Expect(IDOK, "Id already used!");
    d.PressButton(IDOK);
    d.SetItemText(CNewRelay::kIdEdit, "9");
    d.SetItemText(CNewRelay::kNameEdit, "Gate");
    d.PressButton(IDOK);
    return d.result();
  });
  testsupport::FakeLink link;
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  std::vector<platform::WPARAM> asked;
  // Records the profile question instead of answering it. The earlier handler is kept to be put
  // back.
  const AppMessageHandler before = RegisterAppMessageHandler(
      platform::WM_ASK_PROFILE, [&](platform::WPARAM kind, platform::LPARAM) { asked.push_back(kind); });
  DoubleClick(Leaf(TK_WEB_RELAY, LeafOfKey(TK_WEB_RELAY, 0x1403)));
  // The question is posted, so the queue must be drained while the recording handler is still in
  // place; otherwise the message would go to the handler put back on the next line.
  platform::DrainPostedMessages();
  RegisterAppMessageHandler(platform::WM_ASK_PROFILE, before);
  // While connected as User the profile is asked first: nothing opened yet.
  EXPECT_EQ(asked, (std::vector<platform::WPARAM>{TK_WEB_RELAY}));
  EXPECT_TRUE(link.sent.empty());
  // At this level the same double click opens the dialog without asking, and the hook above runs.
  theApp().ProfileLevel = 1;
  DoubleClick(Leaf(TK_WEB_RELAY, LeafOfKey(TK_WEB_RELAY, 0x1403)));
  connection::SetLinkState(connection::LINK_NONE);
  // The new relay is written before the old one is deleted (relay 3 had no
  // name item to delete); duration 3 stays.
  EXPECT_EQ(testsupport::SentItemOps(link),
            (Texts{std::string("W 3d01 1409 a000001\0" "50", 22), "W 3d02 1409 Gate", "D 3d01 1403"}));
  EXPECT_EQ(Relays().FindByKey(0x1403), nullptr);
  // The label is found under the new key, 0x1409, which is 0x1400 + 9.
  EXPECT_EQ(Relays().Label(0x1409), *PbxText::FromUi("9-Gate"));
  // The duration belongs to the number and not to the relay, so moving the relay to 9 leaves it at
  // 3.
  EXPECT_EQ(Stored(0x3D03, 0x1403), "40200000|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A link that notes the cursor shown while each item is written.
struct CursorNotingLink : testsupport::FakeLink {
  std::vector<int> shapes;  // -1: no cursor of the program's own
  // Notes the shape before passing the frame on, so the list gets one entry per frame sent, taken
  // at the moment of sending. Qt returns null when no override cursor is set, which is kept as -1.
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) override {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shapes.push_back(cursor ? static_cast<int>(cursor->shape()) : -1);
    return FakeLink::SendLocked(frame, timeoutMs);
  }
};

TEST_F(WebRelayTableTest, ARelayIsSavedUnderTheWaitCursor) {
  CursorNotingLink link;
  connection::SetLinkState(connection::LINK_ETHERNET_LAN);
  theApp().ProfileLevel = 1;
  bool freeAfter = false;
  Dialog::SetModalHook<CNewRelay>([&](CNewRelay& d) {
    d.ControlAs<platform::IpAddressCtrl>(CNewRelay::kAddressCtrl)->SetAddress(0x0A000005);
    d.SetItemText(CNewRelay::kNameEdit, "Gate");
    Prompts().Expect(IDOK, "New web relay created");
    d.PressButton(IDOK);
    // Read straight after the press, while the dialog is still open: the wait cursor must be gone
    // when the user can act again, not just when the dialog closes.
    freeAfter = QGuiApplication::overrideCursor() == nullptr;
    d.PressButton(IDCANCEL);
    return d.result();
  });
  ASSERT_TRUE(Module().OnCommand(ID_ADD));
  connection::SetLinkState(connection::LINK_NONE);
  EXPECT_EQ(link.shapes, (std::vector<int>{Qt::WaitCursor, Qt::WaitCursor}));  // address and name items
  EXPECT_TRUE(freeAfter);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(WebRelayTableTest, ErasingARelayKeepsThePulseDurationOfItsId) {
  Module().RefreshList(true);
  Select({0x1400, 0x1403});
  Texts rows;
  Dialog::SetModalHook<CDelete>([&](CDelete& d) {
    // The rows are copied before OK, since the dialog is gone by the time they are compared.
    rows = d.ListedRows();
    EXPECT_EQ(d.windowTitle().toStdString(), "Web relays erase");
    d.PressButton(IDOK);
    return d.result();
  });
  Drained();
  ASSERT_TRUE(Module().OnCommand(ID_ERASE));
  EXPECT_EQ(rows, (Texts{"0-Door", "3-10.0.0.1"}));
  // Of relays 0, 1 and 3 just 1 is left.
  EXPECT_EQ(Relays().Count(), 1u);
  for (std::uint16_t id : {0x1400, 0x1403}) {
    EXPECT_EQ(Stored(0x3D01, id), "<none>");
    EXPECT_EQ(Stored(0x3D02, id), "<none>");
  }
  EXPECT_EQ(Stored(0x3D03, 0x1403), "40200000|");
  // 2.5 has an exact float form, 0x40200000, so a plain comparison is enough.
  EXPECT_EQ(Relays().Duration(3), 2.5f);
  const auto posted = Drained();
  EXPECT_NE(std::find(posted.begin(), posted.end(), Posted{platform::WM_REFRESH_TABLE, TK_WEB_RELAY, 1}),
            posted.end());
}

TEST_F(WebRelayTableTest, TheDurationsTableModifiesOneDurationWithoutTheLocale) {
  platform::SetUiLanguage(platform::kLangItalian);
  // Copied into a string because the buffer setlocale returns may be overwritten by the next call.
  const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  // If the locale isn't installed the call fails and changes nothing; the expectations below hold
  // either way.
  std::setlocale(LC_ALL, "it_IT.UTF-8");  // where installed: ',' as the decimal mark
  Texts shown, afterHalf;
  int modifyOpened = 0;
  // This hook runs while the table is open. The hook for the dialog that Modify opens is set
  // inside it, before the press that needs it.
  Dialog::SetModalHook<CRelayTab>([&](CRelayTab& tab) {
    EXPECT_EQ(tab.windowTitle().toStdString(), platform::LoadText(1830));
    shown = Rows(tab.List(), 1);
    // Add may be missing or hidden. isVisibleTo asks whether it would show along with the table,
    // which also works for a window not on screen.
    const QWidget* add = tab.Control(CRecordListBody::kAddButton);
    EXPECT_TRUE(add == nullptr || !add->isVisibleTo(&tab));
    EXPECT_TRUE(tab.IsControlEnabled(CRecordListBody::kModifyButton));  // row 0 selected
    Dialog::SetModalHook<CModRelayT>([&](CModRelayT& d) {
      ++modifyOpened;
      EXPECT_EQ(d.GetItemText(CModRelayT::kDurationEdit), "2.5");
      EXPECT_EQ(d.GetItemText(CModRelayT::kGroup), "N. 3");
      struct Refusal {
        const char* text;
        unsigned id;
      };
      // A comma is refused as a number (text 1832) even in an Italian interface; 0.05 and 86401
      // are numbers outside the range (text 1833).
      for (const Refusal& r : {Refusal{"1,5", 1832}, Refusal{"0.05", 1833}, Refusal{"86401", 1833}}) {
        d.SetItemText(CModRelayT::kDurationEdit, r.text);
        // Just the first 20 characters are compared, loaded in the language in use.
        Prompts().Expect(IDOK, platform::LoadText(r.id).substr(0, 20));
        d.PressButton(IDOK);
      }
      d.SetItemText(CModRelayT::kDurationEdit, "1.5");
      d.PressButton(IDOK);
      return d.result();
    });
    // The row data is the relay number, so 3 picks relay 3, whose duration is 2.5.
    tab.List()->SelectRowsWithData({3});
    tab.PressButton(CRecordListBody::kModifyButton);
    afterHalf = Rows(tab.List(), 1);
    // A double click opens it too; 1.0 deletes the item.
    Dialog::SetModalHook<CModRelayT>([&](CModRelayT& d) {
      ++modifyOpened;
      d.SetItemText(CModRelayT::kDurationEdit, "1.0");
      d.PressButton(IDOK);
      return d.result();
    });
    tab.List()->SelectRowsWithData({5});
    // Row 5 shows relay 5, since the rows run by number from 0. The signal is emitted by hand,
    // after the selection that a real double click would have made.
    emit tab.List()->itemDoubleClicked(tab.List()->topLevelItem(5), 0);
    shown = Rows(tab.List(), 1);
    return IDCANCEL;
  });
  Module().OnCommand(kCmdRelayDurations);
  // The C locale belongs to the whole process and would carry over into the tests that follow.
  std::setlocale(LC_ALL, oldLocale.c_str());
  EXPECT_EQ(modifyOpened, 2);
  EXPECT_EQ(afterHalf[3], "1.5 sec");
  EXPECT_EQ(afterHalf[0], "1.0 sec");
  // 3fc00000 is the float 1.5, written in place of 40200000.
  EXPECT_EQ(Stored(0x3D03, 0x1403), "3fc00000|");
  EXPECT_EQ(Stored(0x3D03, 0x1405), "<none>");
  // Eight rows, though there are three relays: a number has its duration whether or not a relay
  // uses it.
  EXPECT_EQ(shown.size(), 8u);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(WebRelayTableTest, AFailedDurationWriteClosesTheTable) {
  testsupport::RefusingLink link;
  // The link refuses the duration item of relay 2, the one changed below.
  link.token = 0x3D03;
  link.id = 0x1402;
  theApp().ProfileLevel = 1;
  int result = 0;
  Dialog::SetModalHook<CRelayTab>([&](CRelayTab& tab) {
    Dialog::SetModalHook<CModRelayT>([&](CModRelayT& d) {
      d.SetItemText(CModRelayT::kDurationEdit, "4");
      Prompts().Expect(platform::IDYES, "stop");
      d.PressButton(IDOK);
      return d.result();
    });
    tab.List()->SelectRowsWithData({2});
    tab.PressButton(CRecordListBody::kModifyButton);
    // Read without pressing any button of the table: the failed write in the inner dialog has
    // already ended the table with Cancel.
    result = tab.result();
    return tab.result();
  });
  Module().OnCommand(kCmdRelayDurations);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
