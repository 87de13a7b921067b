// The Intercall dialogs as the Intercall menu opens them (the program started
// with "i"): the events table with the event dialog, and the destination
// tables, one page per channel, with the destination dialog.
#include <gtest/gtest.h>

#include "DdiDialogFixture.h"
#include "ddi_lcr/ui/ICTbDest.h"
#include "ddi_lcr/ui/ICTbEvt.h"
#include "ddi_lcr/ui/IntercallTable.h"
#include "ddi_lcr/ui/NewICD.h"
#include "ddi_lcr/ui/NewICE.h"
#include "kit/RecordSheet.h"
#include "platform/Prompts.h"

namespace dditest {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Changes = std::map<std::string, std::string>;
// The key of extension 209 Bar. Key and number are unrelated: 0x80C9 is 0x8000 + 201, yet the
// extension is dialled as 209. Stored destinations carry the key, the dialogs show the number.
constexpr std::uint16_t kBar = 0x80C9;

// Channels: 200 and 202 on 7, 201 on 3, 209 Bar on 5 (all of company 0, whose
// modes are 0 "Holidays mode", 1 "Day mode", 2 "Night"). Events 0x84
// "Speech", 0x88 "Call", 0x8B "Priority"; destinations 0 (0x84 to 200 on 7,
// mode 1), 1 (0x84 to group 51 on 7, mode 1), 2 (0x88 to 201 on 3, mode 0).
std::vector<testsupport::ConfigItem> IntercallItems() {
  // Starts from the base fixture's items, which supply the other extensions and the groups used as
  // destinations, such as 51-Hall.
  auto items = DdiDialogItems();
  ConfigBuilder b;
  b.Extension(kBar, 0x0106, "209", "Bar");
  b.Number(0x0432, 0x8000, 7).Number(0x0432, 0x8001, 3).Number(0x0432, 0x8002, 7).Number(0x0432, kBar, 5);
  b.Text(0x27A0, 0x0500, "Holidays mode").Text(0x27A1, 0x0500, "Day mode").Text(0x27A2, 0x0500, "Night");
  b.Text(0x6001, 0x84, "Speech").Text(0x6001, 0x88, "Call").Text(0x6001, 0x8B, "Priority");
  // Token 0x6010 + mode, id = entry id, value = channel, event and destination key, the last two
  // in hex. The literals are split after \x7f because a hex escape takes every hex digit that
  // follows: "\x7f84" would be one escape, not a separator and "84".
  b.Text(0x6011, 0, "7\x7f" "84\x7f" "8000").Text(0x6011, 1, "7\x7f" "84\x7f" "2001");
  b.Text(0x6010, 2, "3\x7f" "88\x7f" "8001");
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

// Drives the events table and the destination sheet from their menu commands, with the child
// dialogs CNewICE and CNewICD nested inside. Tests compare three views of the outcome: the records
// in TheConfigImage().intercall, the stored items, and the frames sent when a FakeLink exists.
// Closing a sheet discards its pages, so whatever a test needs afterwards is copied out or read
// from the records. Prompts are queued before the press that raises them.
class IntercallDialogsTest : public DdiDialogFixture {
 protected:
  void SetUp() override {
    DdiDialogFixture::SetUp();
    // Comes after the base setup and before the test body, because the commands are run from the
    // Intercall branch.
    EnableIntercall();
  }
  std::vector<testsupport::ConfigItem> Items() const override { return IntercallItems(); }

  int OnEvents(const std::function<void(CICTbEvt&)>& drive) {
    return RunCommand<CICTbEvt>(TK_INTERCALL, kCmdIntercallEvents, {}, drive);
  }
  // The sheet of the destination tables; `drive` works it, then it is closed.
  int OnSheet(const std::function<void(CRecordSheet&)>& drive) {
    return RunCommand<CRecordSheet>(TK_INTERCALL, kCmdIntercallDestinations, {}, [&](CRecordSheet& sheet) {
      drive(sheet);
      // An action in `drive` may already have ended the sheet, for instance when the user stops at
      // a refused write. Cancel is pressed only if it is still open.
      if (sheet.result() == 0 && !sheet.IsStopped()) sheet.PressButton(IDCANCEL);
    });
  }
  // Pages are in ascending channel order: index 0 is channel 3, 1 is channel 5, 2 is channel 7.
  // The cast is unchecked and relies on every page of this sheet being a CICTbDest.
  static CICTbDest& PageOf(CRecordSheet& sheet, int index) {
    sheet.SetActivePage(index);
    return *static_cast<CICTbDest*>(sheet.Page(index));
  }
  static void ChooseMode(CICTbDest& page, int row) {
    page.ModeList()->SelectOnly(row);
    // The notice is emitted by hand after the row is set, so that the page reacts as to a user's
    // click and lists the destinations of the new mode.
    emit page.ModeList()->selectNotice();
  }
  static std::vector<std::uint16_t> EventIds() {
    std::vector<std::uint16_t> ids;
    for (const auto& e : TheConfigImage().intercall.Events()) ids.push_back(e->id);
    // Sorted, so the expectations do not depend on the order in which the records are held.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Counts records across all channels and modes, not stored items; tests that care about the
  // items check them separately with Item.
  static std::size_t DestinationsOf(std::uint16_t event) {
    const auto& dests = TheConfigImage().intercall.Destinations();
    return static_cast<std::size_t>(
        std::count_if(dests.begin(), dests.end(), [&](const auto& d) { return d->eventId == event; }));
  }
};

// ---- Events ----

TEST_F(IntercallDialogsTest, EventsAreCreatedOneAfterTheOther) {
  const auto before = testsupport::DataMemItems();
  OnEvents([&](CICTbEvt& list) {
    EXPECT_EQ(list.windowTitle().toStdString(), "Intercall: events table");
    EXPECT_EQ(ListColumn(list.List(), 1), (Texts{"Speech", "Call", "Priority"}));
    Child<CNewICE>([&] { list.PressButton(CICTbEvt::kAddButton); }, [&](CNewICE& d) {
      // Ids are typed in decimal but appear in hex in the item keys: 200 is 0xC8, hence
      // "6001/00c8" below.
      d.SetItemText(CNewICE::kIdEdit, "200");
      d.SetItemText(CNewICE::kDescriptionEdit, "Alarm");
      Prompts().Expect(IDOK, "New event created:\nEvent = 200\nDescription = Alarm\n");
      d.PressButton(IDOK);
      // The list behind the dialog is already updated and selects the new event while the dialog
      // is still open for the next one.
      EXPECT_EQ(list.List()->SelectedData(), (std::vector<std::int64_t>{200}));
      EXPECT_EQ(d.GetItemText(CNewICE::kIdEdit), "");
      EXPECT_EQ(d.GetItemText(CNewICE::kDescriptionEdit), "");
      // 136 is 0x88, the existing "Call". 70000 does not fit the 16-bit id; cut to 16 bits it
      // would pass as 4464. 0x7F separates the fields of a stored item, so it may not occur inside
      // a description.
      const struct {
        const char* id;
        std::string description;
        const char* message;
      } refusals[] = {{"136", "X", "Id already used!"},
                      {"70000", "X", "Invalid Id!"},
                      {"201", "", "Specify a description!"},
                      {"201", "Al\x7fm", "Character not allowed: 0x7F"}};
      for (const auto& r : refusals) {
        d.SetItemText(CNewICE::kIdEdit, r.id);
        d.SetItemText(CNewICE::kDescriptionEdit, r.description);
        Prompts().Expect(IDOK, r.message);
        d.PressButton(IDOK);
      }
      d.PressButton(IDCANCEL);
    });
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // Exactly one item differs from the snapshot, so none of the four refusals wrote anything.
  EXPECT_EQ(ChangedItems(before), (Changes{{"6001/00c8", "Alarm|"}}));
}

TEST_F(IntercallDialogsTest, ModifyingAnEventKeepsOrDropsItsDestinationsByItsId) {
  // Each call opens the list anew and selects 0x84, so a second call works only if the first one
  // left the event under that id.
  auto modify = [&](const std::string& id, const std::string& description) {
    OnEvents([&](CICTbEvt& list) {
      list.List()->SelectRowsWithData({0x84});
      Child<CNewICE>([&] { list.PressButton(CICTbEvt::kModifyButton); }, [&](CNewICE& d) {
        EXPECT_EQ(d.GetItemText(CNewICE::kIdEdit), "132");
        d.SetItemText(CNewICE::kIdEdit, id);
        d.SetItemText(CNewICE::kDescriptionEdit, description);
        d.PressButton(IDOK);
      });
    });
  };
  // The description only, and the id typed anew: the destinations stay.
  modify("132", "Voice");
  EXPECT_EQ(Item(0x6001, 0x84), "Voice|");
  EXPECT_EQ(DestinationsOf(0x84), 2u);
  // Another id: the old event goes with its destinations.
  modify("140", "Voice");
  // 140 is 0x8C: the event moved there and 0x84 is gone.
  EXPECT_EQ(EventIds(), (std::vector<std::uint16_t>{0x88, 0x8B, 140}));
  EXPECT_EQ(DestinationsOf(0x84), 0u);
  // The destination's item is deleted too, not just its record.
  EXPECT_EQ(Item(0x6011, 0), "<none>");
  EXPECT_EQ(Item(0x6001, 140), "Voice|");
}

// An event given another id is written under it first; the old one goes
// only after: a refused write the user stops at keeps the old event with its
// destinations.
TEST_F(IntercallDialogsTest, AnEventGivenAnotherIdKeepsTheOldOneWhenItsWriteIsRefused) {
  testsupport::FakeLink link;
  // The first request is answered with a refusal. As the new event's write comes first, that is
  // the request it meets.
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "stop");
  OnEvents([&](CICTbEvt& list) {
    list.List()->SelectRowsWithData({0x84});
    Child<CNewICE>([&] { list.PressButton(CICTbEvt::kModifyButton); }, [&](CNewICE& d) {
      d.SetItemText(CNewICE::kIdEdit, "140");
      d.PressButton(IDOK);
    });
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  ASSERT_FALSE(link.sent.empty());
  EXPECT_EQ(link.sent.size(), 1u);  // the new event's write, nothing deleted before it
  // No 140 among the records either: the refused event is not left in the configuration image.
  EXPECT_EQ(EventIds(), (std::vector<std::uint16_t>{0x84, 0x88, 0x8B}));
  EXPECT_EQ(DestinationsOf(0x84), 2u);
  EXPECT_EQ(Item(0x6001, 140), "<none>");
}

TEST_F(IntercallDialogsTest, ErasingEventsRemovesTheirDestinationsAndStopsAtARefusedRequest) {
  OnEvents([&](CICTbEvt& list) {
    list.List()->SelectRowsWithData({0x84, 0x88, 0x8B});
    Prompts().Expect(IDYES, "erase the following events?");
    list.PressButton(CICTbEvt::kEraseButton);
    EXPECT_EQ(list.List()->RowCount(), 0);
  });
  EXPECT_TRUE(EventIds().empty());
  // Destination 2 belongs to 0x88 and the other two to 0x84, so erasing the events empties this
  // table as well.
  EXPECT_TRUE(TheConfigImage().intercall.Destinations().empty());

  // The default events of a new configuration, erased against a link that
  // refuses the first request: nothing more is sent.
  ASSERT_TRUE(TheConfigImage().intercall.CreateDefaultEvents());
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  const int result = OnEvents([&](CICTbEvt& list) {
    list.List()->SelectRowsWithData({0x84, 0x88, 0x8B});
    Prompts().Expect(IDYES, "erase the following events?");
    Prompts().Expect(IDYES, "stop deleting records");
    list.PressButton(CICTbEvt::kEraseButton);
  });
  // The last selected row first: 0x8B's delete was refused, and the loop
  // went no further.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(link.sent.size(), 1u);
  // Counts only 0x84 and 0x88, each expected once; the other default events, and 0x8B itself, are
  // left out of the check.
  const std::vector<std::uint16_t> left = EventIds();
  EXPECT_EQ(std::count(left.begin(), left.end(), 0x84) + std::count(left.begin(), left.end(), 0x88), 2);
  EXPECT_TRUE(Prompts().AllAnswered());
}

// ---- Destination tables ----

TEST_F(IntercallDialogsTest, OnePagePerChannelAndNoSheetWithoutChannels) {
  Texts captions;
  OnSheet([&](CRecordSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Intercall: destinations tables");
    for (int i = 0; i < sheet.PageCount(); ++i) captions.push_back(sheet.Page(i)->Caption());
  });
  // Four extensions give three pages, because 200 and 202 share channel 7.
  EXPECT_EQ(captions, (Texts{"Ch. 3", "Ch. 5", "Ch. 7"}));

  auto items = IntercallItems();
  // Removes the channel of every extension but leaves the destinations in place. The pages are
  // thus shown to come from the extensions' channels, not from the channels named in destinations.
  std::erase_if(items, [](const testsupport::ConfigItem& i) { return i.token == 0x0432; });
  Reload(items);
  Prompts().Expect(IDOK, "No existing Intercall channels!");
  // -1 means that no sheet was opened, so the empty drive function has nothing to do.
  EXPECT_EQ(RunCommand<CRecordSheet>(TK_INTERCALL, kCmdIntercallDestinations, {}, [](CRecordSheet&) {}), -1);
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IntercallDialogsTest, APageListsTheModesAndTheDestinationsOfOne) {
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 2);  // channel 7
    EXPECT_EQ(ListRows(page, CICTbDest::kModeList), (Texts{"0-Holidays mode", "1-Day mode", "2-Night"}));
    EXPECT_EQ(page.ModeList()->GetCurSel(), 1);  // off line: mode 1
    // Both rows are event 0x84, going to different destinations. Entry 2 is missing because it
    // belongs to channel 3.
    EXPECT_EQ(ListColumn(page.List(), 0), (Texts{"Speech", "Speech"}));
    EXPECT_EQ(ListColumn(page.List(), 1), (Texts{"E.200-Reception", "G.51-Hall"}));
    ClickHeading(page.List(), 1);  // by destination: groups before extensions
    EXPECT_EQ(ListColumn(page.List(), 1), (Texts{"G.51-Hall", "E.200-Reception"}));
    // Mode 0 does have a destination, entry 2, but on channel 3. The empty list therefore shows
    // that a page filters by channel as well as by mode.
    ChooseMode(page, 0);
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_EQ(page.GetItemText(CICTbDest::kModeGroup), "0-Holidays mode");
    EXPECT_TRUE(page.IsControlEnabled(CICTbDest::kAddButton));
  });
}

TEST_F(IntercallDialogsTest, DestinationsAreCreatedWithFreeEntryIdsAndRewrittenUnderTheirOwn) {
  const auto before = testsupport::DataMemItems();
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 1);  // channel 5
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kAddButton); }, [&](CNewICD& d) {
      EXPECT_EQ(d.GetItemText(CNewICD::kChannelLabel), "Ch. 5 (1-Day mode)");
      EXPECT_EQ(Chosen(d, CNewICD::kEventCombo), "Speech");
      Choose(d, CNewICD::kEventCombo, "Call");
      // An event alone is not enough: until Ext or Group is pressed and an entry picked there is
      // no destination.
      Prompts().Expect(IDOK, "Destination unselected!");
      d.PressButton(IDOK);
      d.PressButton(CNewICD::kExtRadio);
      Choose(d, CNewICD::kDestCombo, "209-Bar");
      Prompts().Expect(IDOK, "New destination created:\nEvent = Call\nDestination = E.209-Bar\n");
      d.PressButton(IDOK);
      // After a creation the event is cleared, unlike on opening, where "Speech" was preselected.
      // Pressing OK again must therefore ask for an event.
      EXPECT_EQ(Chosen(d, CNewICD::kEventCombo), "<none>");
      Prompts().Expect(IDOK, "Select an event!");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    // Entry ids are shared by all channels and modes: 0 and 1 are on channel 7, 2 is on channel 3
    // in mode 0, so the first free one is 3.
    EXPECT_EQ(page.List()->SelectedData(), (std::vector<std::int64_t>{3}));
    // In mode 2 the next one takes entry id 4, token 0x6012.
    ChooseMode(page, 2);
    // No event is chosen this time, so the preselected "Speech" (0x84) goes into the item.
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kAddButton); }, [&](CNewICD& d) {
      d.PressButton(CNewICD::kGroupRadio);
      Choose(d, CNewICD::kDestCombo, "51-Hall");
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // The mode picks the token, 0x6010 + 1 and 0x6010 + 2, while the entry id goes on counting
  // across them. In "5|84|2001|", 5 is the channel, 84 the event in hex and 2001 the key of group
  // 51.
  EXPECT_EQ(ChangedItems(before), (Changes{{"6011/0003", "5|88|80c9|"}, {"6012/0004", "5|84|2001|"}}));

  // A modify writes over the item under the same entry id.
  testsupport::FakeLink link;
  // The link was created after the two additions, so it sees only the requests of this modify. The
  // reopened page starts in mode 1 again, where entry 3 is listed.
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 1);
    page.List()->SelectRowsWithData({3});
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kModifyButton); }, [&](CNewICD& d) {
      EXPECT_EQ(Chosen(d, CNewICD::kDestCombo), "209-Bar");
      Choose(d, CNewICD::kEventCombo, "Priority");
      d.PressButton(IDOK);
    });
  });
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Item(0x6011, 3), "5|8b|80c9|");
}

// A destination changed whose write the PBX refuses, the user stopping: the
// page opened again lists it as it was, and the PBX still holds it.
TEST_F(IntercallDialogsTest, AChangedDestinationStaysWhenItsWriteIsRefused) {
  // Refuses the write (a delete is taken) of destination 0 in mode 1.
  struct WriteRefusingLink : testsupport::FakeLink {
    AckResult WaitAck() override {
      // The base class is asked first, so its own handling of the acknowledgement still takes
      // place; only the answer for the one matching write is replaced.
      const AckResult result = FakeLink::WaitAck();
      const auto& f = sent.back();
      // The frame holds big-endian byte pairs: the request code at 5, the entry id at 7 and the
      // token at 9, so 0x60 0x11 reads as 0x6011. The frame must be at least 11 bytes long for
      // these reads.
      const bool write = (f[5] << 8 | f[6]) == 0xFF02, dest0 = (f[7] << 8 | f[8]) == 0 && (f[9] << 8 | f[10]) == 0x6011;
      return write && dest0 ? AckResult::NotAcknowledged : result;
    }
  } link;
  Prompts().Expect(IDYES, "stop");
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 2);  // channel 7, mode 1
    page.List()->SelectRowsWithData({0});
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kModifyButton); }, [&](CNewICD& d) {
      Choose(d, CNewICD::kDestCombo, "209-Bar");
      d.PressButton(IDOK);
    });
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  // rfind with position 0 can match only at the start, so this tests that the first operation
  // begins with the write of entry 0.
  EXPECT_EQ(testsupport::SentItemOps(link).front().rfind("W 6011 0 ", 0), 0u);  // nothing deleted before it
  EXPECT_EQ(Item(0x6011, 0), "7|84|8000|");
  const CIntercallDest* dest = TheConfigImage().intercall.FindDestination(0);
  ASSERT_NE(dest, nullptr);
  EXPECT_EQ(dest->destination, 0x8000);
  // A fresh sheet builds its rows from the records again, so it shows whether the old destination
  // is really still there and not just left on screen.
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 2);
    EXPECT_EQ(page.List()->RowCount(), 2);
    page.List()->SelectRowsWithData({0});
    EXPECT_EQ(page.List()->SelectedData(), (std::vector<std::int64_t>{0}));
  });
}

TEST_F(IntercallDialogsTest, AClickOnExtOrGroupChoosesNoDestination) {
  const auto before = testsupport::DataMemItems();
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 1);  // channel 5
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kAddButton); }, [&](CNewICD& d) {
      // Ext comes a second time to show that returning to a kind already visited chooses nothing
      // either.
      for (int radio : {CNewICD::kExtRadio, CNewICD::kGroupRadio, CNewICD::kExtRadio}) {
        SCOPED_TRACE(radio);
        d.PressButton(radio);
        EXPECT_FALSE(ComboRows(d, CNewICD::kDestCombo).empty());
        EXPECT_EQ(Chosen(d, CNewICD::kDestCombo), "<none>");
        Prompts().Expect(IDOK, "Destination unselected!");
        d.PressButton(IDOK);
        // After the refusal the focus moves to the combo the user still has to fill.
        EXPECT_EQ(d.focusWidget(), d.Control(CNewICD::kDestCombo));
      }
      d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(page.List()->RowCount(), 0);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(ChangedItems(before).empty());
}

TEST_F(IntercallDialogsTest, AnErasedEntryIdIsTakenAgain) {
  OnSheet([&](CRecordSheet& sheet) {
    CICTbDest& page = PageOf(sheet, 2);
    page.List()->SelectRowsWithData({0});
    // Answering No must leave both the row and its selection in place: the second press erases
    // without selecting it again.
    Prompts().Expect(IDNO, "erase the following Intercall destinations?");
    page.PressButton(CICTbDest::kEraseButton);
    Prompts().Expect(IDYES, "erase the following Intercall destinations?");
    page.PressButton(CICTbDest::kEraseButton);
    Child<CNewICD>([&] { page.PressButton(CICTbDest::kAddButton); }, [&](CNewICD& d) {
      d.PressButton(CNewICD::kExtRadio);
      Choose(d, CNewICD::kDestCombo, "202-Manager");
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
  });
  // Entry 0 is reused although 1 and 2 are taken: the lowest free id wins, not the one after the
  // highest. 0x8002 is extension 202.
  EXPECT_EQ(Item(0x6011, 0), "7|84|8002|");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(IntercallDialogsTest, AChannelWhoseCompanyIsMissingShowsNothing) {
  // Token 0x012F assigns the extension's company. Bar is the only extension on channel 5, so that
  // page alone loses its modes.
  Add(ConfigBuilder().Number(0x012F, kBar, 9).Items());  // company 9 does not exist
  OnSheet([&](CRecordSheet& sheet) {
    // The page itself still exists, since the channel is still assigned. Without a company there
    // are no modes to list, and with no mode to put a destination in, Add is disabled.
    CICTbDest& page = PageOf(sheet, 1);
    EXPECT_EQ(page.ModeList()->GetCount(), 0);
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_FALSE(page.IsControlEnabled(CICTbDest::kAddButton));
  });
}

}  // namespace
}  // namespace dditest
