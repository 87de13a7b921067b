// The route dialogs as the route menus and a double click open them: a new
// route with its trunk lines, the endings of the trunk-lines dialog inside
// the creation, the type and limit of several routes, and the rules of the
// trunk-lines dialog's buttons.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "TrunkDialogFixture.h"
#include "ddi_lcr/LcrRecords.h"
#include "extensions/Extension.h"
#include "rules/TrunkRules.h"
#include "support/FakeLink.h"
#include "trunks/ui/ModRoute.h"
#include "trunks/ui/NewRoute.h"
#include "trunks/ui/RouteTkL.h"

namespace trunkstest {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using Changes = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

class RouteDialogsTest : public TrunkDialogFixture {
 protected:
  // "Add" on the route root menu: `drive` works the new-route dialog (and
  // gets the trunk-lines dialog's turn through `lines`), then exits.
  int RunAdd(const std::function<void(CNewRoute&)>& drive, const std::function<void(CRouteTkL&)>& lines) {
    platform::Dialog::SetModalHook<CRouteTkL>([&](CRouteTkL& d) {
      lines(d);
      return d.result();
    });
    const int result = RunCommand<CNewRoute>(TK_ROUTES, kCmdRouteAdd, {}, [&](CNewRoute& d) {
      drive(d);
      d.PressButton(IDCANCEL);
    });
    platform::Dialog::SetModalHook<CRouteTkL>({});
    return result;
  }
  static void Create(CNewRoute& d, const std::string& number, const std::string& type) {
    d.SetItemText(CNewRoute::kNumberEdit, number);
    Choose(d, CNewRoute::kTypeCombo, type);
    d.PressButton(IDOK);
    platform::DrainPostedMessages();
  }
  // Assigns the lines of these labels in this order, then OK.
  static void AssignAndOk(CRouteTkL& d, const Texts& labels) {
    for (const std::string& label : labels) {
      SelectRows(d, CRouteTkL::kAvailableList, {label});
      d.PressButton(CRouteTkL::kAddButton);
    }
    d.PressButton(IDOK);
  }
  int RunLines(std::uint16_t route, const std::function<void(CRouteTkL&)>& drive) {
    return RunCommand<CRouteTkL>(TK_ROUTES, kCmdRouteTrunkLines, {route}, drive);
  }
};

TEST_F(RouteDialogsTest, ANewRouteIsWrittenWithItsLinesInOrderAndReported) {
  Prompts().Expect(IDOK, "New route created:\nId = 2\nType = Sequential\n");
  std::string title;
  RunAdd(
      [](CNewRoute& d) {
        EXPECT_EQ(d.GetItemText(CNewRoute::kNumberEdit), "2");  // routes 0, 1 and 3 exist
        Create(d, "2", "Sequential");
        EXPECT_EQ(d.GetItemText(CNewRoute::kNumberEdit), "4");
      },
      [&](CRouteTkL& d) {
        title = d.windowTitle().toStdString();
        EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList), Texts{});
        AssignAndOk(d, {"0-1 (2/00)", "0-0 (2/00)"});
      });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(title, "Trunk lines' list (Route 2)");
  EXPECT_EQ(Stored(0x2302, 0x0302), "2|");
  EXPECT_EQ(Stored(0x2301, 0x0302), "4001|4000|");
  EXPECT_EQ(RouteLines(0x0302), (std::vector<std::uint16_t>{kLine01, kLine00}));
  EXPECT_EQ(Leaves(TK_ROUTES), (Texts{"0", "1", "2", "3"}));
  EXPECT_EQ(SelectedLeaves(TK_ROUTES), std::vector<std::uint32_t>{0x0302});
}

TEST_F(RouteDialogsTest, OnGenerationFiveTheItemsOfRouteThreeAreWrittenInOrder) {
  // Route 3 made free first: the creation writes its type, its empty list,
  // then the list the trunk-lines dialog gives it.
  SetGeneration(5);
  ASSERT_TRUE(EraseRoute(TheConfigImage().routes, kRoute3));
  tree->RebuildAll(false);
  std::vector<std::string> seen;
  Prompts().Expect(IDOK, "New route created:\nId = 3\nType = Sequential\n");
  RunAdd([](CNewRoute& d) { Create(d, "3", "Sequential"); },
         [&](CRouteTkL& d) {
           seen = {Stored(0x2302, kRoute3), Stored(0x2301, kRoute3)};
           AssignAndOk(d, {"0-1 (2/00)", "0-0 (2/00)"});
         });
  EXPECT_EQ(seen, (Texts{"2|", "|"}));
  // The route's lines are stored as their keys in hex, each ending with a NUL:
  // "4001" NUL "4000" NUL.
  EXPECT_EQ(Stored(0x2301, kRoute3), "4001|4000|");
}

TEST_F(RouteDialogsTest, TheNumberIsCheckedAndTwoRoutesInARowEachTakeTheirOwn) {
  struct Case {
    const char* number;
    const char* message;
  };
  const Case refused[] = {{"32", "Invalid Id!"}, {"45", "Invalid Id!"}, {"1", "Id already used!"}, {"", "Id already used!"}};
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.number);
    Prompts().Expect(IDOK, c.message);  // an empty field reads as 0, which exists
    RunAdd([&](CNewRoute& d) { Create(d, c.number, "Fixed"); }, [](CRouteTkL&) { ADD_FAILURE() << "no route"; });
  }
  EXPECT_EQ(ChangedItems(before), Changes{});

  Prompts().Expect(IDOK, "New route created:\nId = 2\nType = Fixed\n");
  Prompts().Expect(IDOK, "Id already used!");
  Prompts().Expect(IDOK, "New route created:\nId = 4\nType = Fixed\n");
  RunAdd(
      [](CNewRoute& d) {
        Create(d, "2", "Fixed");
        EXPECT_EQ(d.GetItemText(CNewRoute::kNumberEdit), "4");
        Create(d, "2", "Fixed");  // the first one's number is taken now
        Create(d, "4", "Fixed");
      },
      [](CRouteTkL& d) { AssignAndOk(d, {"0-4 (0/00)"}); });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Leaves(TK_ROUTES), (Texts{"0", "1", "2", "3", "4"}));
  // "Fixed" is written as 1 at creation.
  EXPECT_EQ(Stored(0x2302, 0x0304), "1|");
}

TEST_F(RouteDialogsTest, CancellingTheLinesRemovesTheNewRouteButAFailedWriteDoesNot) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Cancel by the user: the route goes again with every item, nothing is reported.
  RunAdd([](CNewRoute& d) { Create(d, "2", "Sequential"); }, [](CRouteTkL& d) { d.PressButton(IDCANCEL); });
  EXPECT_EQ(ChangedItems(before), Changes{});
  EXPECT_EQ(TheConfigImage().routes.FindByKey(0x0302), nullptr);
  EXPECT_TRUE(Prompts().Shown().empty());

  // A refused write of the lines, and the user stops: not a Cancel. Nothing
  // is removed, nothing reported, and the new-route dialog closes too.
  testsupport::FakeLink link;
  // The type and the empty list are acknowledged, the list of lines is not.
  link.acks = {AckResult::Acknowledged, AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(platform::IDYES);  // stop and be disconnected
  int newRouteResult = -1;
  platform::Dialog::SetModalHook<CRouteTkL>([](CRouteTkL& d) {
    AssignAndOk(d, {"0-0 (2/00)"});
    EXPECT_TRUE(d.WriteFailed());
    return d.result();
  });
  newRouteResult = RunCommand<CNewRoute>(TK_ROUTES, kCmdRouteAdd, {}, [](CNewRoute& d) { Create(d, "2", "Fixed"); });
  EXPECT_EQ(newRouteResult, IDCANCEL);
  EXPECT_NE(TheConfigImage().routes.FindByKey(0x0302), nullptr);
  EXPECT_EQ(Stored(0x2302, 0x0302), "1|");
  EXPECT_EQ(RouteLines(0x0302), std::vector<std::uint16_t>{});
  EXPECT_TRUE(Prompts().AllAnswered());
  for (const std::string& text : Prompts().Texts()) EXPECT_EQ(text.find("created"), std::string::npos) << text;
}

// A route given no lines was never there: what named its number before the
// creation (an extension's default route and route mask, a carrier's
// selection, the remote-access route) keeps naming it, as it did, for the
// route made at that number later.
TEST_F(RouteDialogsTest, CancellingANewRouteLeavesWhatNamedItsNumberBefore) {
  testsupport::LoadWorkingModes(0, {"Day"});
  testsupport::ConfigBuilder b;
  b.Number(0x0101, 0x8001, 0x0000).Text(0x0102, 0x8001, "200");
  b.Number(0x0114, 0x8001, 0x0302).Number(0x01F0, 0x8001, 5);
  b.Text(0x3103, 0x0B01, "Carrier").Number(0x3105, 0x0B01, 0x0302);
  b.Number(0x2712, 0x0500, 0x0302);
  testsupport::LoadItems(b.Items());
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  RunAdd([](CNewRoute& d) { Create(d, "2", "Fixed"); }, [](CRouteTkL& d) { d.PressButton(IDCANCEL); });
  EXPECT_EQ(ChangedItems(before), Changes{});
  EXPECT_EQ(TheConfigImage().routes.FindByKey(0x0302), nullptr);
  const CExtension* ext = TheConfigImage().extensions.FindByKey(0x8001);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->defaultRoute, 0x0302);
  EXPECT_EQ(ext->routes[0], 5u);
  EXPECT_EQ(TheConfigImage().lcr.FindCarrier(0x0B01)->selection, 0x0302);
}

TEST_F(RouteDialogsTest, ModifyShowsCommonValuesAndWritesOnlyTouchedFields) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Routes 1 (Sequential, 4) and 3 (Fixed, 6): no common type, the mixed mark.
  EXPECT_EQ(RunCommand<CModRoute>(TK_ROUTES, kCmdRouteModify, {kRoute1, kRoute3},
                                  [](CModRoute& d) {
                                    EXPECT_EQ(Chosen(d, CModRoute::kTypeCombo), "<none>");
                                    EXPECT_EQ(d.GetItemText(CModRoute::kLimitEdit), "$");
                                    EXPECT_EQ(d.ControlAs<QGroupBox>(CModRoute::kRoutesGroup)->title().toStdString(),
                                              "Routes 1,3");
                                    d.PressButton(IDOK);
                                  }),
            IDOK);
  EXPECT_EQ(ChangedItems(before), Changes{});

  // An emptied limit deletes both limits; "Fixed" deletes the type item.
  RunCommand<CModRoute>(TK_ROUTES, kCmdRouteModify, {kRoute1, kRoute3}, [](CModRoute& d) {
    d.SetItemText(CModRoute::kLimitEdit, "");
    Choose(d, CModRoute::kTypeCombo, "Fixed");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), (Changes{{"2302/0301", "<none>"}, {"2303/0301", "<none>"}, {"2303/0303", "<none>"}}));
  EXPECT_EQ(TheConfigImage().routes.FindByKey(kRoute1)->type, 1);
  EXPECT_EQ(TheConfigImage().routes.FindByKey(kRoute3)->maxCallsSet, 0);
  ShowKind(TK_ROUTES);
  EXPECT_EQ(Column(3), (Texts{"", "", ""}));

  // "Sequential" writes 2; a limit is written in hexadecimal.
  RunCommand<CModRoute>(TK_ROUTES, kCmdRouteModify, {kRoute0}, [](CModRoute& d) {
    EXPECT_EQ(Chosen(d, CModRoute::kTypeCombo), "Fixed");
    Choose(d, CModRoute::kTypeCombo, "Sequential");
    d.SetItemText(CModRoute::kLimitEdit, "20");
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2302, kRoute0), "2|");
  EXPECT_EQ(Stored(0x2303, kRoute0), "14|");
  EXPECT_EQ(SelectedLeaves(TK_ROUTES), std::vector<std::uint32_t>{kRoute0});
}

TEST_F(RouteDialogsTest, ALimitAbove255IsRefused) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Invalid number!");
  RunCommand<CModRoute>(TK_ROUTES, kCmdRouteModify, {kRoute1}, [](CModRoute& d) {
    d.SetItemText(CModRoute::kLimitEdit, "256");
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(RouteDialogsTest, ALimitTypedBesideTheMarkIsRefused) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Invalid number!");
  RunCommand<CModRoute>(TK_ROUTES, kCmdRouteModify, {kRoute1, kRoute3}, [](CModRoute& d) {
    EXPECT_EQ(d.GetItemText(CModRoute::kLimitEdit), "$");
    d.SetItemText(CModRoute::kLimitEdit, "$5");  // typed after the mark
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(ChangedItems(before), Changes{});
}

TEST_F(RouteDialogsTest, ADoubleClickOpensTheLinesOfOneRouteOrModifiesSeveral) {
  EXPECT_EQ(RunOpen<CRouteTkL>(TK_ROUTES, {kRoute1}, kRoute1,
                               [](CRouteTkL& d) {
                                 EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList), (Texts{"0-1 (2/00)", "0-0 (2/00)"}));
                                 EXPECT_EQ(ListRows(d, CRouteTkL::kAvailableList), (Texts{"0-4 (0/00)", "1-5 (3/01)"}));
                                 d.PressButton(IDCANCEL);
                               }),
            IDCANCEL);
  EXPECT_EQ(RunOpen<CModRoute>(TK_ROUTES, {kRoute0, kRoute1}, kRoute1, [](CModRoute& d) { d.PressButton(IDCANCEL); }),
            IDCANCEL);
}

TEST_F(RouteDialogsTest, TheMoveButtonsFollowTheAssignedSelection) {
  RunLines(kRoute1, [](CRouteTkL& d) {
    struct Case {
      Texts selected;
      bool up, down, erase;
    };
    const Case cases[] = {
        {{"0-1 (2/00)"}, false, true, true},  // the first row
        {{"0-0 (2/00)"}, true, false, true},  // the last row
        {{"0-1 (2/00)", "0-0 (2/00)"}, false, false, true},
        {{}, false, false, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.selected.size());
      SelectRows(d, CRouteTkL::kAssignedList, c.selected);
      EXPECT_EQ(d.IsControlEnabled(CRouteTkL::kMoveUpButton), c.up);
      EXPECT_EQ(d.IsControlEnabled(CRouteTkL::kMoveDownButton), c.down);
      EXPECT_EQ(d.IsControlEnabled(CRouteTkL::kEraseButton), c.erase);
    }
    SelectRows(d, CRouteTkL::kAssignedList, {"0-0 (2/00)"});
    d.PressButton(CRouteTkL::kMoveUpButton);
    EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList), (Texts{"0-0 (2/00)", "0-1 (2/00)"}));
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kMoveUpButton));
    // Erase puts the line back at its place in key order.
    SelectRows(d, CRouteTkL::kAssignedList, {"0-1 (2/00)"});
    d.PressButton(CRouteTkL::kEraseButton);
    EXPECT_EQ(ListRows(d, CRouteTkL::kAvailableList), (Texts{"0-1 (2/00)", "0-4 (0/00)", "1-5 (3/01)"}));
    d.PressButton(IDOK);
  });
  EXPECT_EQ(Stored(0x2301, kRoute1), "4000|");
  EXPECT_EQ(RouteLines(kRoute1), std::vector<std::uint16_t>{kLine00});
}

TEST_F(RouteDialogsTest, AGoneLineIsNotShownAndIsDroppedAtTheNextChange) {
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  // Opened and closed with OK unchanged: the stored list stays as it is.
  RunLines(kRoute3, [](CRouteTkL& d) {
    EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList), Texts{"0-1 (2/00)"});
    d.PressButton(IDOK);
  });
  EXPECT_EQ(ChangedItems(before), Changes{});
  RunLines(kRoute3, [](CRouteTkL& d) { AssignAndOk(d, {"0-0 (2/00)"}); });
  EXPECT_EQ(Stored(0x2301, kRoute3), "4001|4000|");
}

TEST_F(RouteDialogsTest, AnEmptyListIsRefused) {
  Prompts().Expect(IDOK, "Impossible to save an empty trunk lines' list!");
  RunLines(kRoute0, [](CRouteTkL& d) {
    d.PressButton(CRouteTkL::kEraseButton);
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kEraseButton));
    d.PressButton(IDOK);
    EXPECT_EQ(d.result(), 0);
    d.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x2301, kRoute0), "4000|");
}

// A route at its limit of 128 lines and one below it.
class RouteLimitTest : public RouteDialogsTest {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override {
    testsupport::ConfigBuilder b;
    std::string list;
    for (unsigned id = 0; id < 130; ++id) {
      const auto key = static_cast<std::uint16_t>(0x4000 | (id / 100) << 7 | id % 100);
      b.Number(0x2001, key, 0x0200);
      if (id < 128) list += (id ? "\x7f" : "") + Hex(key);
      if (id == 126) b.Text(0x2301, kRoute1, list);
    }
    b.Text(0x2301, kRoute0, list);
    return b.Items();
  }
  static std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
  }
};

TEST_F(RouteLimitTest, AddStaysWithinOneHundredAndTwentyEightLines) {
  RunLines(kRoute0, [](CRouteTkL& d) {
    EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList).size(), 128u);
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kAddButton));
    SelectRows(d, CRouteTkL::kAvailableList, {"1-28 (2/00)"});
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kAddButton));
    d.PressButton(IDCANCEL);
  });
  RunLines(kRoute1, [](CRouteTkL& d) {
    ASSERT_EQ(ListRows(d, CRouteTkL::kAssignedList).size(), 127u);
    EXPECT_TRUE(d.IsControlEnabled(CRouteTkL::kAddButton));  // the first available row is selected
    SelectRows(d, CRouteTkL::kAvailableList, {"1-27 (2/00)", "1-28 (2/00)"});
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kAddButton));
    SelectRows(d, CRouteTkL::kAvailableList, {"1-28 (2/00)"});
    EXPECT_TRUE(d.IsControlEnabled(CRouteTkL::kAddButton));
    d.PressButton(CRouteTkL::kAddButton);
    EXPECT_EQ(ListRows(d, CRouteTkL::kAssignedList).size(), 128u);
    EXPECT_FALSE(d.IsControlEnabled(CRouteTkL::kAddButton));
    d.PressButton(IDOK);
  });
  EXPECT_EQ(RouteLines(kRoute1).size(), 128u);
  EXPECT_EQ(RouteLines(kRoute1).back(), 0x4000 | 1 << 7 | 28);
}

}  // namespace
}  // namespace trunkstest
