// "Working modes" of a company through the company leaf menu: the mode
// list's enable rules, the erase from the highest mode whatever the sort,
// the mode record dialog (names, creation writes off line and on line), and
// the switching time-table with several days, gaps in the numbering and a
// stored time the picker cannot show.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QListWidget>
#include <algorithm>
#include <cstdio>

#include "CompanyDialogsFixture.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/MFList.h"
#include "groups/ui/ModMode.h"
#include "groups/ui/ModeComm.h"
#include "kit/EraseDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "platform/ui/TimePicker.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "trunks/TrunkNumber.h"

namespace companytest {
namespace {

using testsupport::FakeLink;
using testsupport::SentItemOps;

class WorkingModeDialogsTest : public CompanyDialogsFixture {
 protected:
  // Opens the mode list of the company and runs `body` in it.
  void InModeList(std::uint16_t company, const std::function<void(CMFList&)>& body) {
    bool opened = false;
    platform::Dialog::SetModalHook<CMFList>([&](CMFList& d) {
      opened = true;
      body(d);
      return platform::IDCANCEL;
    });
    ASSERT_TRUE(RunCommand(kCmdCompanyWorkingModes, {company}));
    EXPECT_TRUE(opened);
  }
  static void SelectModes(CMFList& d, const std::vector<std::int64_t>& ids) { d.List()->SelectRowsWithData(ids); }
  // Selects the display days as the user's clicks do (the dialog hears of it).
  static void SelectDays(CModeComm& d, const std::vector<int>& days) {
    auto* list = d.ControlAs<platform::ListBox>(CModeComm::kDayList);
    // The new days first: a list left without a day selects Monday again.
    for (int row : days) list->item(row)->setSelected(true);
    for (int row = 0; row < list->GetCount(); ++row)
      if (std::find(days.begin(), days.end(), row) == days.end()) list->item(row)->setSelected(false);
  }
  static platform::TimePicker* Picker(CModeComm& d, int mode) {
    return d.ControlAs<platform::TimePicker>(CModeComm::kFirstPicker + mode);
  }
  // The user sets a mode's time.
  static void SetTime(CModeComm& d, int mode, int hour, int minute) { Picker(d, mode)->setTime(QTime(hour, minute)); }
  // Runs the switching time-table of the company from its mode list.
  void InSwitchingTable(std::uint16_t company, const std::function<void(CModeComm&)>& body) {
    platform::Dialog::SetModalHook<CModeComm>([&](CModeComm& d) {
      body(d);
      d.PressButton(platform::IDOK);
      return d.result();
    });
    InModeList(company, [](CMFList& d) { d.PressButton(CMFList::kSwitchingButton); });
  }
};

TEST_F(WorkingModeDialogsTest, EraseOnlyTheHighestModesAndAddBelowSixteen) {
  testsupport::LoadWorkingModes(0, {"Holidays mode", "Day mode", "Night mode", "M3", "M4", "M5"});
  struct Case {
    std::vector<std::int64_t> selected;
    bool erase;
  };
  const Case cases[] = {{{4, 5}, true}, {{5}, true}, {{3, 5}, false}, {{1}, false}, {{0, 5}, false}, {{}, false}};
  InModeList(0, [&](CMFList& d) {
    for (const Case& c : cases) {
      SelectModes(d, c.selected);
      EXPECT_EQ(d.IsControlEnabled(CMFList::kEraseButton), c.erase) << c.selected.size();
      EXPECT_EQ(d.IsControlEnabled(CMFList::kModifyButton), c.selected.size() == 1) << c.selected.size();
      EXPECT_TRUE(d.IsControlEnabled(CMFList::kAddButton));
    }
  });
  std::vector<std::string> names;
  for (int m = 0; m < kMaxWorkingModes; ++m) names.push_back("M" + std::to_string(m));
  testsupport::LoadWorkingModes(0, names);
  InModeList(0, [&](CMFList& d) { EXPECT_FALSE(d.IsControlEnabled(CMFList::kAddButton)); });
}

TEST_F(WorkingModeDialogsTest, ErasingWhileSortedByNameDeletesTheHighestModeFirst) {
  testsupport::LoadWorkingModes(0, {"Holidays mode", "Day mode", "Night mode", "M3", "Zulu", "Alpha"});
  FakeLink link;
  InModeList(0, [&](CMFList& d) {
    d.List()->header()->sectionClicked(1);  // by name: "Alpha" (5) above "Zulu" (4)
    SelectModes(d, {4, 5});
    Prompts().Expect(platform::IDYES, "erase the selected modes");
    d.PressButton(CMFList::kEraseButton);
    EXPECT_EQ(d.List()->RowCount(), 4);
  });
  const Texts ops = SentItemOps(link);
  const auto five = std::find(ops.begin(), ops.end(), "D 27a5 500");
  const auto four = std::find(ops.begin(), ops.end(), "D 27a4 500");
  ASSERT_NE(five, ops.end());
  ASSERT_NE(four, ops.end());
  EXPECT_LT(five, four);
  EXPECT_EQ(TheConfigImage().companies.ModeCount(TheConfigImage().companies.FindCompanyIndex(0)), 4);
}

// A heading click sorts the rows only: the company's modes keep the order
// they were loaded in, and the list opened again shows the same sort. Equal
// modes (no Monday time) keep the order shown before the click.
TEST_F(WorkingModeDialogsTest, SortsOrderTheRowsAndLeaveTheModesAsLoaded) {
  testsupport::LoadWorkingModes(0, {"Holidays mode", "Day mode", "Night mode", "M3", "Zulu", "Alpha"});
  const auto rows = [](CMFList& d) {
    std::vector<std::int64_t> ids;
    for (int r = 0; r < d.List()->RowCount(); ++r) ids.push_back(d.List()->RowData(r));
    return ids;
  };
  const auto loaded = [] {
    std::vector<int> ids;
    for (const CWorkingMode& m : TheConfigImage().companies.FindByKey(0)->modes) ids.push_back(m.id);
    return ids;
  };
  const std::vector<int> before = loaded();
  const struct {
    int column;
    std::vector<std::int64_t> shown;
  } clicks[] = {
      {1, {5, 1, 0, 3, 2, 4}},  // by name
      {1, {4, 2, 3, 0, 1, 5}},  // again: descending
      {2, {4, 2, 3, 0, 1, 5}},  // Monday: no mode has a time
  };
  InModeList(0, [&](CMFList& d) {
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.column);
      d.List()->header()->sectionClicked(c.column);
      EXPECT_EQ(rows(d), c.shown);
      EXPECT_EQ(loaded(), before);
    }
  });
  InModeList(0, [&](CMFList& d) {
    EXPECT_EQ(rows(d), clicks[2].shown);
    EXPECT_EQ(platform::ReportList::HeaderArrow(d.List(), 2), platform::kSortAscending);
  });
}

// An erased mode takes with it every per-mode item of the company's trunk
// numbers, the maximum call duration included: a mode created later under
// that number starts without the old timer. Erasing a company erases its
// modes the same way. Each case checks memory, the data memory and the
// requests sent.
TEST_F(WorkingModeDialogsTest, ErasedModesLeaveNoMaximumDurationBehind) {
  struct Case {
    const char* name;
    std::uint8_t company;
    int mode;
    bool wholeCompany;
  };
  const Case cases[] = {{"mode 2 of company 0", 0, 2, false}, {"company 3 with its mode 1", 3, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr std::uint16_t kNumber = 0x0200;
    const auto maxDuration = static_cast<std::uint16_t>(0x2160 | c.mode);
    testsupport::LoadItems(ConfigBuilder()
                  .Text(0x2102, kNumber, "0612345")
                  .Number(0x2113, kNumber, c.company)
                  .Number(maxDuration, kNumber, 0x74)
                  .Items());
    const auto m = static_cast<std::size_t>(c.mode);
    ASSERT_EQ(TheConfigImage().trunkNumbers.FindByKey(kNumber)->dest[TDC_MAX_DURATION][m], 0x74);
    FakeLink link;
    if (c.wholeCompany) {
      platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
        d.PressButton(platform::IDOK);
        return d.result();
      });
      ASSERT_TRUE(RunCommand(ID_ERASE, {c.company}));
    } else {
      InModeList(c.company, [&](CMFList& d) {
        SelectModes(d, {c.mode});
        Prompts().Expect(platform::IDYES, "erase the selected modes");
        d.PressButton(CMFList::kEraseButton);
      });
    }
    const CTrunkNumber* number = TheConfigImage().trunkNumbers.FindByKey(kNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->dest[TDC_MAX_DURATION][m], 0);
    EXPECT_EQ(DataMem().Lookup(maxDuration, kNumber), nullptr);
    const Texts ops = SentItemOps(link);
    char expected[24];
    std::snprintf(expected, sizeof expected, "D %x 200", static_cast<unsigned>(maxDuration));
    EXPECT_NE(std::find(ops.begin(), ops.end(), expected), ops.end());
  }
}

TEST_F(WorkingModeDialogsTest, RenamesAreUniqueWithinTheCompanyOnly) {
  testsupport::LoadWorkingModes(1, {"Holidays mode", "Day mode", "Evening"});
  struct Case {
    std::string name;
    std::string message;  // empty: accepted
    Texts sent;
  };
  const Case cases[] = {
      {"Day mode", "Name already used!", {}},
      {"Night mode", "", {}},  // unchanged: nothing written
      {"day mode", "", {"W 27a2 500 day mode"}},
      {"Evening", "", {"W 27a2 500 Evening"}},  // company 1's name
      {"", "Invalid name!", {}},
  };
  for (const Case& c : cases) {
    FakeLink link;
    if (!c.message.empty()) Prompts().Expect(platform::IDOK, c.message);
    int result = -1;
    platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
      if (c.name != "Night mode") d.SetItemText(CModMode::kNameEdit, c.name);
      d.PressButton(platform::IDOK);
      result = d.result();
      return platform::IDCANCEL;
    });
    InModeList(0, [&](CMFList& d) {
      SelectModes(d, {2});
      d.PressButton(CMFList::kModifyButton);
    });
    EXPECT_EQ(result, c.message.empty() ? platform::IDOK : 0) << c.name;
    EXPECT_EQ(SentItemOps(link), c.sent) << c.name;
    EXPECT_TRUE(Prompts().AllAnswered()) << c.name;
    if (c.message.empty() && c.name != "Night mode") LoadItems(ConfigBuilder().Text(0x27A2, 0x0500, "Night mode").Items());
  }
}

TEST_F(WorkingModeDialogsTest, ANewModeGivesItsSettingsToTheCompanysRecords) {
  // Operator of mode 1: extension 201; trunk number 0x0201 of company 0.
  LoadItems(ConfigBuilder()
                .Number(0x2AF1, 0x0600, 0x8001)
                .Text(0x2102, 0x0201, "0551234")
                .Number(0x2113, 0x0201, 0)
                .Items());
  struct Case {
    bool hdlcExtension;
    std::string dataDestination;
  };
  for (const Case& c : {Case{false, "<none>"}, Case{true, "8009|"}}) {
    if (c.hdlcExtension) LoadItems(ConfigBuilder().Extension(0x8009, 0xFEFE, "4999", "HDLC").Items());
    const int mode = c.hdlcExtension ? 4 : 3;
    const std::string m = std::to_string(mode);
    const std::string name = "Late" + m;
    Prompts().Expect(platform::IDOK, "New working mode created:\nId = " + m + "\nName = " + name + "\n");
    std::vector<unsigned> proposed;
    platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
      proposed.push_back(d.Mode());
      d.SetItemText(CModMode::kNameEdit, name);
      d.PressButton(platform::IDOK);
      proposed.push_back(d.Mode());
      return platform::IDCANCEL;
    });
    Texts rows;
    InModeList(0, [&](CMFList& d) {
      d.PressButton(CMFList::kAddButton);
      rows.clear();
      for (int r = 0; r < d.List()->RowCount(); ++r) rows.push_back(d.List()->CellText(r, 1).toStdString());
      EXPECT_EQ(d.List()->SelectedData(), (std::vector<std::int64_t>{mode}));
    });
    EXPECT_EQ(proposed, (std::vector<unsigned>{static_cast<unsigned>(mode), static_cast<unsigned>(mode + 1)}));
    EXPECT_EQ(rows.back(), name);
    const auto t = [mode](unsigned base) { return static_cast<std::uint16_t>(base + mode); };
    EXPECT_EQ(Stored(t(0x27A0), 0x0500), name + "|");
    EXPECT_EQ(Stored(t(0x2AF0), 0x0600), "8001|");
    for (std::uint16_t ext : {0x8001, 0x8002}) {
      EXPECT_EQ(Stored(t(0x01F0), ext), "1|");
      EXPECT_EQ(Stored(t(0x01E0), ext), "1|");
    }
    EXPECT_EQ(Stored(t(0x01F0), 0x8003), "<none>");  // company 1's extension
    EXPECT_EQ(Stored(t(0x21E0), 0x0201), "8001|");
    EXPECT_EQ(Stored(t(0x21A0), 0x0201), c.dataDestination);
    EXPECT_TRUE(Prompts().AllAnswered());
  }

  // On line the new mode gets no operator item.
  FakeLink link;
  Prompts().AllowAny();
  platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
    d.SetItemText(CModMode::kNameEdit, "Later");
    d.PressButton(platform::IDOK);
    return platform::IDCANCEL;
  });
  InModeList(0, [&](CMFList& d) { d.PressButton(CMFList::kAddButton); });
  const Texts ops = SentItemOps(link);
  EXPECT_EQ(ops.front(), "W 27a5 500 Later");
  EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const std::string& op) { return op.rfind("W 2af", 0) == 0; }));
}

// A company read without mode names has its modes 0 and 1 (in memory only):
// its mode list shows them and Add takes mode 2, leaving the mode-0 settings
// of its records alone.
TEST_F(WorkingModeDialogsTest, ACompanyReadWithoutModeNamesAddsAfterItsDefaultModes) {
  const std::vector<testsupport::ConfigItem> items = ConfigBuilder()
                                                        .Text(0x7001, 0x0005, "Fifth")
                                                        .Extension(0x8005, 0x0104, "205", "Dora")
                                                        .Number(0x012F, 0x8005, 5)
                                                        .Number(0x01F0, 0x8005, 3)
                                                        .Text(0x2102, 0x0201, "0551234")
                                                        .Number(0x2113, 0x0201, 5)
                                                        .Number(0x21E0, 0x0201, 0x8003)
                                                        .Items();
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  LoadItems(items);
  tree->RebuildAll(false);
  // The read wrote nothing of its own.
  EXPECT_EQ(testsupport::DataMemItems().size(), before.size() + testsupport::ToItemMap(items).size());
  Prompts().AllowAny();
  std::vector<unsigned> proposed;
  platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
    proposed.push_back(d.Mode());
    d.SetItemText(CModMode::kNameEdit, "Night");
    d.PressButton(platform::IDOK);
    return platform::IDCANCEL;
  });
  Texts rows;
  InModeList(5, [&](CMFList& d) {
    for (int r = 0; r < d.List()->RowCount(); ++r) rows.push_back(d.List()->CellText(r, 1).toStdString());
    d.PressButton(CMFList::kAddButton);
  });
  EXPECT_EQ(rows, (Texts{"Holidays mode", "Day mode"}));
  EXPECT_EQ(proposed, std::vector<unsigned>{2});
  EXPECT_EQ(Stored(0x27A2, 0x0505), "Night|");
  EXPECT_EQ(Stored(0x27A0, 0x0505), "<none>");
  EXPECT_EQ(Stored(0x01F0, 0x8005), "3|");
  EXPECT_EQ(Stored(0x21E0, 0x0201), "8003|");
  EXPECT_EQ(Stored(0x01F2, 0x8005), "1|");
}

TEST_F(WorkingModeDialogsTest, TheSixteenthModeClosesTheCreation) {
  Prompts().AllowAny();
  std::vector<int> results;
  platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
    for (int i = 3; i < kMaxWorkingModes; ++i) {
      d.SetItemText(CModMode::kNameEdit, "M" + std::to_string(i));
      d.PressButton(platform::IDOK);
      results.push_back(d.result());
    }
    return d.result();
  });
  InModeList(0, [&](CMFList& d) {
    d.PressButton(CMFList::kAddButton);
    EXPECT_FALSE(d.IsControlEnabled(CMFList::kAddButton));
  });
  ASSERT_EQ(results.size(), 13u);
  EXPECT_EQ(std::count(results.begin(), results.end(), 0), 12);
  EXPECT_EQ(results.back(), platform::IDOK);
}

TEST_F(WorkingModeDialogsTest, SeveralDaysShowTheFirstDayMarkedAndTakeTheTimeSet) {
  LoadItems(ConfigBuilder().Text(0x27C2, 0x0500, "700\x7f" "800").Text(0x27C3, 0x0500, "730\x7f" "900").Items());
  InSwitchingTable(0, [&](CModeComm& d) {
    SelectDays(d, {0, 1});
    EXPECT_EQ(Picker(d, 2)->Value(), 0x0800);
    EXPECT_TRUE(platform::HasDiffersMark(Picker(d, 2)));
    EXPECT_FALSE(d.ControlAs<QWidget>(CModeComm::kFirstPicker + 3)->isVisibleTo(&d));  // no mode 3
    SetTime(d, 2, 10, 0);
    EXPECT_FALSE(platform::HasDiffersMark(Picker(d, 2)));
  });
  EXPECT_EQ(Stored(0x27C2, 0x0500), "700|a00|");
  EXPECT_EQ(Stored(0x27C3, 0x0500), "730|a00|");
}

TEST_F(WorkingModeDialogsTest, ApplyWritesTheChangedDaysAndStaysOpen) {
  FakeLink link;
  std::string listTime;
  InSwitchingTable(0, [&](CModeComm& d) {
    SelectDays(d, {0});
    EXPECT_FALSE(d.IsControlEnabled(CModeComm::kApplyButton));
    SetTime(d, 1, 9, 30);
    EXPECT_TRUE(d.IsControlEnabled(CModeComm::kApplyButton));
    d.PressButton(CModeComm::kApplyButton);
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(d.IsControlEnabled(CModeComm::kApplyButton));
    // OK then has nothing left to write.
  });
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Stored(0x27C2, 0x0500), "91e|0|");
}

TEST_F(WorkingModeDialogsTest, DayItemsKeepOneFieldPerModeNumber) {
  struct Case {
    const char* what;
    std::uint16_t company;
    std::vector<testsupport::ConfigItem> items;
    int day;  // display day
    std::vector<std::pair<int, int>> times;  // mode, hour << 8 | minute set by the user
    std::uint16_t token;
    std::string stored;
  };
  const Case cases[] = {
      {"every Sunday time at 00:00", 0, ConfigBuilder().Text(0x27C1, 0x0500, "800\x7f" "900").Items(), 6,
       {{1, 0}, {2, 0}}, 0x27C1, "<none>"},
      {"modes 0, 1 and 3", 3, ConfigBuilder().Text(0x27A3, 0x0503, "Late").Items(), 0, {{3, 0x0900}}, 0x27C2,
       "0|0|900|"},
      {"a stored 25:00", 0, ConfigBuilder().Text(0x27C2, 0x0500, "1900\x7f" "800").Items(), 0, {{2, 0x0A00}}, 0x27C2,
       "1900|a00|"},
  };
  for (const Case& c : cases) {
    LoadItems(c.items);
    InSwitchingTable(c.company, [&](CModeComm& d) {
      SelectDays(d, {c.day});
      for (const auto& [mode, time] : c.times) SetTime(d, mode, time >> 8, time & 0xFF);
      if (c.token == 0x27C2 && c.company == 0) {
        EXPECT_TRUE(Picker(d, 1)->IsBlank()) << c.what;
        EXPECT_TRUE(platform::HasDiffersMark(Picker(d, 1))) << c.what;
      }
    });
    EXPECT_EQ(Stored(c.token, static_cast<std::uint16_t>(0x0500 + c.company)), c.stored) << c.what;
  }
}

TEST_F(WorkingModeDialogsTest, TheModeListClosesWithADialogWhoseWriteFailed) {
  // The mode record dialog (new, modify) and the switching time-table: the
  // PBX refuses the first item, the user stops, and the dialog ends without
  // OK; the mode list that opened it ends too.
  struct Case {
    const char* what;
    int button;
    const char* name;  // of the mode record dialog
    int press;         // the switching table's button
  };
  const Case cases[] = {{"new mode", CMFList::kAddButton, "Late", platform::IDOK},
                        {"modify mode", CMFList::kModifyButton, "Evening", platform::IDOK},
                        {"switching, OK", CMFList::kSwitchingButton, "", platform::IDOK},
                        {"switching, Apply", CMFList::kSwitchingButton, "", CModeComm::kApplyButton}};
  for (const Case& c : cases) {
    FakeLink link;
    link.defaultAck = AckResult::NotAcknowledged;
    int dialogResult = -1, listResult = -1;
    platform::Dialog::SetModalHook<CModMode>([&](CModMode& d) {
      d.SetItemText(CModMode::kNameEdit, c.name);
      d.PressButton(platform::IDOK);
      dialogResult = d.result();
      return d.result();
    });
    platform::Dialog::SetModalHook<CModeComm>([&](CModeComm& d) {
      SetTime(d, 1, c.press == platform::IDOK ? 9 : 10, 0);  // a time the mode has not yet
      d.PressButton(c.press);
      dialogResult = d.result();
      return d.result();
    });
    Prompts().Expect(platform::IDYES, "stop saving records");
    InModeList(0, [&](CMFList& d) {
      SelectModes(d, {1});
      d.PressButton(c.button);
      listResult = d.result();
    });
    EXPECT_EQ(link.sent.size(), 1u) << c.what;
    EXPECT_EQ(dialogResult, platform::IDCANCEL) << c.what;
    EXPECT_EQ(listResult, platform::IDCANCEL) << c.what;
    EXPECT_TRUE(Prompts().AllAnswered()) << c.what;
  }
}

}  // namespace
}  // namespace companytest
