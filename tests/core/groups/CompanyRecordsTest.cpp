// Companies, their working modes and the holidays: loading from items, the
// defaults a user's new company and a new configuration write, and the
// cascades of a deleted mode and an erased company.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "CompanyFixture.h"
#include "extensions/Extension.h"
#include "ddi_lcr/IntercallRecords.h"
#include "groups/CompanyRecords.h"
#include "groups/HolidayRecords.h"
#include "groups/WorkingModes.h"
#include "rules/WorkingModeRules.h"
#include "trunks/TrunkNumber.h"

namespace {

using namespace std::string_literals;

class CompanyRecordsTest : public coretest::ImageFixture {};

TEST_F(CompanyRecordsTest, SwitchingTimesLoadPositionallyAndCreateTheModesTheyName) {
  Load(0x27C2, 0x0502, "800\x7f" "0");  // Monday: mode 1 at 08:00, mode 2 none
  const CCompany& c0 = *Companies().FindByKey(2);
  // The company met in the read has its modes 0 and 1; the 0 only keeps the
  // place of mode 2 (a deleted mode leaves one) and makes no mode.
  ASSERT_EQ(c0.modes.size(), 2u);
  EXPECT_EQ(c0.modes[1].id, 1);
  EXPECT_EQ(FindWorkingMode(c0.modes, 2), nullptr);
  EXPECT_TRUE(c0.modes[1].day[2].HasTime());
  EXPECT_EQ(c0.modes[1].day[2].time, 0x800u);

  // A name makes the mode, and so does a time; names keep 16 characters;
  // Sunday is slot 1.
  Load(0x27A2, 0x0502, "Night shift of the week");
  Load(0x27C1, 0x0502, "0\x7f" "1530\x7f" "0\x7f" "1800");
  ASSERT_EQ(c0.modes.size(), 4u);
  EXPECT_EQ(c0.modes[3].id, 4);
  EXPECT_EQ(c0.modes[3].day[1].time, 0x1800u);
  EXPECT_EQ(FindWorkingMode(c0.modes, 3), nullptr);
  EXPECT_EQ(c0.modes[2].name.Bytes(), "Night shift of t");
  EXPECT_EQ(c0.modes[2].day[1].time, 0x1530u);
  EXPECT_EQ(c0.modes[1].day[2].time, 0x800u);
  // Mode 0 has no field; a stored name replaces the one made in memory.
  Load(0x27A0, 0x0502, "Holidays");
  EXPECT_EQ(ListModeNames(c0.modes), (std::vector<std::string>{"Holidays", "Day mode", "Night shift of t", ""}));
  EXPECT_EQ(Companies().ModeName(1, 2).Bytes(), "Night shift of t");
  EXPECT_EQ(Companies().ModeName(1, 7).Bytes(), "?[7]");
  // Company 0 of the pre-load reset has its modes 0 and 1 until items name them.
  ASSERT_NE(Companies().CompanyAt(0), nullptr);
  EXPECT_EQ(ListModeNames(Companies().CompanyAt(0)->modes), (std::vector<std::string>{"Holidays mode", "Day mode"}));
  EXPECT_EQ(DataMem().Size(), 4u);
  EXPECT_EQ(Companies().ModeName(3, 1).Bytes(), "?[1]");
}

TEST_F(CompanyRecordsTest, ACompanyFirstMetInALoadHasItsDefaultModesInMemory) {
  // Items of companies 3 and 5 before their names, none naming a mode:
  // nothing is written, nothing marked modified, and each company has its
  // modes 0 and 1, as company 0 of the reset has.
  Load(0x2AF1, 0x0603, "8001");
  Load(0x27D0, 0x0503, "2");
  Load(0x7001, 0x0105, "Annex");  // only the low byte of the id counts
  Load(0x2AE0, 0x0605, "2000");
  EXPECT_EQ(DataMem().Size(), 4u);
  EXPECT_EQ(TheConfigState().ModifiedOffline, 0);
  ASSERT_EQ(Companies().Count(), 3u);  // company 0 of the pre-load reset, 3, 5
  const CCompany& c3 = *Companies().FindByKey(3);
  EXPECT_EQ(c3.name.Bytes(), "");
  EXPECT_EQ(ListModeNames(c3.modes), (std::vector<std::string>{"Holidays mode", "Day mode"}));
  EXPECT_EQ(c3.operators[1], 0x8001);
  EXPECT_EQ(c3.userAnnouncement, 3);
  const CCompany& c5 = *Companies().FindByKey(5);
  EXPECT_EQ(c5.name.Bytes(), "Annex");
  EXPECT_EQ(c5.supervisor, 0x2000);
  EXPECT_EQ(Companies().ModeNumbers(5), (std::vector<int>{0, 1}));
  EXPECT_EQ(Companies().FindCompanyIndex(0x0105), 2);
  EXPECT_EQ(Companies().FindCompanyIndex(4), -1);
  // Other tokens of class 0x70 name no company.
  Load(0x7002, 0x0007, "x");
  EXPECT_EQ(Companies().FindByKey(7), nullptr);
}

TEST_F(CompanyRecordsTest, NewConfigurationWritesCompanyZeroWithTheOperatorGroup) {
  struct Case {
    bool operatorGroup;
    std::uint16_t expectedOperator;
  } cases[] = {{true, 0x2000}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operatorGroup);
    Reset();
    if (c.operatorGroup) DataMem().Store(0x2401, 0x2000, "690", 4);  // the groups reset ran before
    ASSERT_TRUE(Companies().ResetToNew());
    ASSERT_EQ(Companies().Count(), 1u);
    const CCompany& c0 = *Companies().Records()[0];
    EXPECT_EQ(c0.name.Bytes(), "Company 0");
    EXPECT_EQ(Stored(0x7001, 0), "Company 0\0"s);
    EXPECT_EQ(ListModeNames(c0.modes), (std::vector<std::string>{"Holidays mode", "Day mode"}));
    EXPECT_EQ(Stored(0x27A0, 0x0500), "Holidays mode\0"s);
    EXPECT_EQ(Stored(0x27A1, 0x0500), "Day mode\0"s);
    for (int slot = 0; slot < kDaySlots; ++slot) EXPECT_FALSE(Has(static_cast<std::uint16_t>(0x27C0 + slot), 0x0500));
    EXPECT_EQ(c0.supervisor, c.expectedOperator);
    EXPECT_EQ(Has(0x2AE0, 0x0600), c.operatorGroup);
    for (int m = 0; m < kMaxWorkingModes; ++m) {
      EXPECT_EQ(c0.operators[static_cast<std::size_t>(m)], c.expectedOperator);
      EXPECT_EQ(Has(static_cast<std::uint16_t>(0x2AF0 + m), 0x0600), c.operatorGroup);
    }
    if (c.operatorGroup) {
      EXPECT_EQ(Stored(0x2AF5, 0x0600), "2000\0"s);
    }
  }
}

TEST_F(CompanyRecordsTest, DeletingAModeKeepsEachDayFieldWithItsMode) {
  struct Case {
    const char* what;
    std::vector<int> modes;      // modes named in the load
    std::string friday;          // item 0x27C6 loaded ("" none)
    std::string monday;          // item 0x27C2 loaded
    int deleted;
    std::optional<std::string> fridayAfter, mondayAfter;
  } cases[] = {
      {"only the deleted mode had a Friday time", {0, 1, 2, 3}, "0\x7f" "0\x7f" "1200", "", 3, "0\0" "0\0"s,
       std::nullopt},
      {"a gap: mode 3 keeps field 3", {0, 1, 3}, "", "800\x7f" "0\x7f" "a00", 1, std::nullopt,
       "0\0" "0\0" "a00\0"s},
      {"a mode in the middle", {0, 1, 2, 3}, "700\x7f" "900\x7f" "1100", "", 2, "700\0" "0\0" "1100\0"s,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    for (int m : c.modes) Load(static_cast<std::uint16_t>(0x27A0 + m), 0x0500, "M" + std::to_string(m));
    if (!c.friday.empty()) Load(0x27C6, 0x0500, c.friday);
    if (!c.monday.empty()) Load(0x27C2, 0x0500, c.monday);
    const CCompany& c0 = *Companies().FindByKey(0);
    ASSERT_TRUE(DeleteWorkingMode(0, c.deleted));
    EXPECT_EQ(FindWorkingMode(c0.modes, c.deleted), nullptr);
    EXPECT_EQ(Stored(0x27C6, 0x0500), c.fridayAfter);
    EXPECT_EQ(Stored(0x27C2, 0x0500), c.mondayAfter);
    EXPECT_FALSE(Has(static_cast<std::uint16_t>(0x27A0 + c.deleted), 0x0500));
  }
}

TEST_F(CompanyRecordsTest, DeletingAModeClearsTheCompanyAndItsExtensions) {
  Load(0x27A0, 0x0500, "Holidays");
  Load(0x27A1, 0x0500, "Day");
  Load(0x27A3, 0x0500, "Night");
  Load(0x2AF3, 0x0600, "8001");
  Load(0x2A03, 0x0600, "1");
  Load(0x27D0, 0x0500, "3");  // the announcement follows mode 3
  // Extension 0x8001 of company 0 and 0x8002 of company 1, each with
  // settings of mode 3.
  for (std::uint16_t key : {0x8001, 0x8002}) {
    Load(0x0102, key, key == 0x8001 ? "201" : "202");
    for (std::uint16_t token : {0x01C3, 0x01D3, 0x01E3, 0x01F3}) Load(token, key, "2");
  }
  Load(0x012F, 0x8002, "1");
  const CCompany& c0 = *Companies().FindByKey(0);
  ASSERT_EQ(c0.userAnnouncement, 4);

  ASSERT_TRUE(DeleteWorkingMode(0, 3));
  EXPECT_EQ(c0.userAnnouncement, 0);
  EXPECT_EQ(c0.operators[3], 0);
  for (std::uint16_t token : {0x2AF3, 0x2A03}) EXPECT_FALSE(Has(token, 0x0600)) << token;
  EXPECT_FALSE(Has(0x27D0, 0x0500));
  const CExtension& own = *TheConfigImage().extensions.FindByKey(0x8001);
  const CExtension& other = *TheConfigImage().extensions.FindByKey(0x8002);
  for (std::uint16_t token : {0x01C3, 0x01D3, 0x01E3, 0x01F3}) {
    EXPECT_FALSE(Has(token, 0x8001)) << token;
    EXPECT_TRUE(Has(token, 0x8002)) << token;
  }
  EXPECT_EQ(own.routes[3], 0u);
  EXPECT_EQ(own.trunkBarring[3], 0u);
  EXPECT_EQ(own.lockedBarring[3], 0u);
  EXPECT_EQ(other.routes[3], 2u);
}

// A new mode's settings with the records: the company's operator of mode 1
// for the mode, and route mask 1 and phone-locked barring table 1 for each
// extension of that company; nothing else changes.
TEST_F(CompanyRecordsTest, ANewModesSettingsReachExactlyTheCompanysExtensions) {
  Load(0x7001, 0x0001, "Annex");
  Load(0x27A0, 0x0501, "Holidays");
  Load(0x27A1, 0x0501, "Day");
  Load(0x2AF1, 0x0601, "8005");  // the operator of mode 1
  for (std::uint16_t key : {0x8001, 0x8002, 0x8003}) Load(0x0102, key, std::to_string(key - 0x8000 + 200));
  Load(0x012F, 0x8001, "1");
  Load(0x012F, 0x8003, "1");  // 0x8002 stays in company 0
  Load(0x01F4, 0x8003, "6");  // a route mask of mode 4 already there
  std::map<std::uint32_t, std::string> before;
  DataMem().ForEach([&](const CDataMemRec& rec) { before[rec.Key()] = std::string(rec.ValueView()); });

  ASSERT_TRUE(InitModeSettings(4, 1, true));

  std::map<std::uint32_t, std::string> after;
  DataMem().ForEach([&](const CDataMemRec& rec) { after[rec.Key()] = std::string(rec.ValueView()); });
  const auto item = [](std::uint16_t token, std::uint16_t id) { return static_cast<std::uint32_t>(token) << 16 | id; };
  std::map<std::uint32_t, std::string> expected = before;
  expected[item(0x2AF4, 0x0601)] = "8005\0"s;
  for (std::uint16_t key : {0x8001, 0x8003}) {
    expected[item(0x01F4, key)] = "1\0"s;  // route mask of mode 4
    expected[item(0x01E4, key)] = "1\0"s;  // phone-locked barring table of mode 4
  }
  EXPECT_EQ(after, expected);
  for (std::uint16_t key : {0x8001, 0x8003}) {
    const CExtension& ext = *TheConfigImage().extensions.FindByKey(key);
    EXPECT_EQ(ext.routes[4], 1u);
    EXPECT_EQ(ext.lockedBarring[4], 1u);
  }
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002)->routes[4], 0u);
  EXPECT_EQ(Companies().FindByKey(1)->operators[4], 0x8005);
}

TEST_F(CompanyRecordsTest, ErasingACompanyDeletesItsItemsAndMovesItsExtensions) {
  Load(0x7001, 0x0003, "Annex");
  Load(0x2AE0, 0x0603, "8001");
  Load(0x27A0, 0x0503, "Holidays");
  Load(0x27A1, 0x0503, "Day");
  Load(0x27C2, 0x0503, "800");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  Load(0x0102, 0x8002, "202");  // company 0

  ASSERT_TRUE(EraseCompany(Companies(), 3));
  EXPECT_EQ(Companies().FindByKey(3), nullptr);
  EXPECT_FALSE(Has(0x7001, 0x0003));
  EXPECT_FALSE(Has(0x2AE0, 0x0603));
  for (int slot = 0; slot < kDaySlots; ++slot) EXPECT_FALSE(Has(static_cast<std::uint16_t>(0x27C0 + slot), 0x0503));
  EXPECT_FALSE(Has(0x27A1, 0x0503));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->company, 0);
  EXPECT_EQ(Stored(0x012F, 0x8001), "0\0"s);
  EXPECT_FALSE(Has(0x012F, 0x8002));
}

// An erased company's Intercall destinations go with it, of every mode:
// those of the channel its extension carries, which would otherwise steer
// that channel's events in company 0's modes once the extension moved
// there. A channel an extension of another company carries keeps its own.
TEST_F(CompanyRecordsTest, ErasingACompanyErasesItsIntercallDestinations) {
  CIntercallRecords& intercall = TheConfigImage().intercall;
  Load(0x7001, 0x0003, "Annex");
  Load(0x27A2, 0x0503, "Night");  // company 3: modes 0, 1 and 2
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  Load(0x0432, 0x8001, "5");
  Load(0x0102, 0x8002, "202");  // company 0, channel 6
  Load(0x0432, 0x8002, "6");
  ASSERT_TRUE(intercall.SetDestination(1, 5, 0, 0x84, 0x8002));
  ASSERT_TRUE(intercall.SetDestination(2, 5, 1, 0x88, 0x8002));
  ASSERT_TRUE(intercall.SetDestination(3, 5, 2, 0x84, 0x8002));
  ASSERT_TRUE(intercall.SetDestination(4, 6, 1, 0x84, 0x8001));

  ASSERT_TRUE(EraseCompany(Companies(), 3));

  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->company, 0);
  for (const auto& [token, id] : {std::pair{0x6010, 1}, {0x6011, 2}, {0x6012, 3}}) {
    EXPECT_FALSE(Has(static_cast<std::uint16_t>(token), static_cast<std::uint16_t>(id))) << id;
    EXPECT_EQ(intercall.FindDestination(static_cast<std::uint16_t>(id)), nullptr) << id;
  }
  EXPECT_TRUE(Has(0x6011, 4));
  EXPECT_NE(intercall.FindDestination(4), nullptr);
}

// The extensions and trunk numbers an erased company leaves to company 0
// start each of company 0's modes as a new mode starts them: route mask 1,
// phone-locked barring table 1, company 0's operator of mode 1 as the
// destination; what the erased company's modes held is gone.
TEST_F(CompanyRecordsTest, ErasingACompanyGivesTheMovedRecordsCompanyZerosModes) {
  Load(0x27A2, 0x0500, "Night");  // company 0: modes 0, 1 (from the reset) and 2
  Load(0x2AF1, 0x0600, "8005");   // its operator of mode 1
  Load(0x7001, 0x0003, "Annex");
  Load(0x27A0, 0x0503, "Holidays");
  Load(0x27A1, 0x0503, "Day");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  for (std::uint16_t token : {0x01F0, 0x01F1, 0x01E0, 0x01E1}) Load(token, 0x8001, "3");
  Load(0x0102, 0x8002, "202");  // company 0: untouched
  Load(0x01F0, 0x8002, "6");
  Load(0x2102, 0x0200, "0551234");
  Load(0x2113, 0x0200, "3");
  Load(0x21E0, 0x0200, "8003");
  Load(0x21E1, 0x0200, "8003");
  Load(0x2150, 0x0200, "8003");

  ASSERT_TRUE(EraseCompany(Companies(), 3));

  const CExtension& ext = *TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(ext.company, 0);
  for (int m = 0; m < 3; ++m) {
    const auto token = [m](int base) { return static_cast<std::uint16_t>(base + m); };
    EXPECT_EQ(Stored(token(0x01F0), 0x8001), "1\0"s) << m;
    EXPECT_EQ(Stored(token(0x01E0), 0x8001), "1\0"s) << m;
    EXPECT_EQ(ext.routes[static_cast<std::size_t>(m)], 1u) << m;
    EXPECT_EQ(ext.lockedBarring[static_cast<std::size_t>(m)], 1u) << m;
    EXPECT_EQ(Stored(token(0x21E0), 0x0200), "8005\0"s) << m;
  }
  EXPECT_FALSE(Has(0x2150, 0x0200));
  const CTrunkNumber& tn = *TheConfigImage().trunkNumbers.FindByKey(0x0200);
  EXPECT_EQ(tn.company, 0);
  EXPECT_EQ(Stored(0x2113, 0x0200), "0\0"s);
  EXPECT_EQ(tn.dest[TDC_DESTINATION][2], 0x8005);
  EXPECT_EQ(Stored(0x01F0, 0x8002), "6\0"s);
  EXPECT_FALSE(Has(0x01E0, 0x8002));
}

TEST_F(CompanyRecordsTest, ErasingACompanyStopsWhenAModeCannotBeDeleted) {
  Load(0x7001, 0x0003, "Annex");
  Load(0x27A0, 0x0503, "Holidays");
  Load(0x27A1, 0x0503, "Day");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  TheConfigState().PbxGeneration = 6;
  coretest::YesPrompter prompter;  // "stop and disconnect?" Yes
  coretest::RefusingLink link;
  link.refusedToken = 0x27A1;  // the name of mode 1
  link.refusedId = 0x0503;

  EXPECT_FALSE(EraseCompany(Companies(), 3));
  ASSERT_EQ(prompter.shown.size(), 1u);
  // The erasure ended there: the company and its name stay; its extension
  // left it before any of its items went.
  EXPECT_NE(Companies().FindByKey(3), nullptr);
  EXPECT_TRUE(Has(0x7001, 0x0003));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->company, 0);
  EXPECT_EQ(Stored(0x012F, 0x8001), "0\0"s);
}

// A company erase stopped while its extension takes company 0's modes, then
// tried again: the extension ends in company 0 with each of company 0's
// modes set as a new mode sets it, and nothing of a mode company 0 lacks.
TEST_F(CompanyRecordsTest, ACompanyEraseTriedAgainSettlesTheRecordsItMoves) {
  Load(0x27A2, 0x0500, "Night");  // company 0: modes 0, 1 and 2
  Load(0x7001, 0x0003, "Annex");
  Load(0x27A0, 0x0503, "Holidays");
  Load(0x27A1, 0x0503, "Day");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  Load(0x01F3, 0x8001, "3");  // a route mask of mode 3, which company 0 lacks
  TheConfigState().PbxGeneration = 6;
  {
    coretest::YesPrompter prompter;  // "stop and disconnect?" Yes
    coretest::RefusingLink link;
    link.refusedToken = 0x01E2;  // the phone-locked barring of company 0's mode 2
    link.refusedId = 0x8001;
    EXPECT_FALSE(EraseCompany(Companies(), 3));
  }
  ASSERT_TRUE(EraseCompany(Companies(), 3));
  EXPECT_EQ(Companies().FindByKey(3), nullptr);
  const CExtension& ext = *TheConfigImage().extensions.FindByKey(0x8001);
  EXPECT_EQ(ext.company, 0);
  for (int m = 0; m < 3; ++m) {
    const auto token = [m](int base) { return static_cast<std::uint16_t>(base + m); };
    EXPECT_EQ(Stored(token(0x01F0), 0x8001), "1\0"s) << m;
    EXPECT_EQ(Stored(token(0x01E0), 0x8001), "1\0"s) << m;
    EXPECT_EQ(ext.lockedBarring[static_cast<std::size_t>(m)], 1u) << m;
  }
  EXPECT_FALSE(Has(0x01F3, 0x8001));
}

// The PBX puts the extension back in the company being erased: while the
// write of its name waits (the last item of the company), once, and while
// the write moving it waits, every time.
TEST_F(CompanyRecordsTest, AnExtensionPutBackInAnErasedCompanyIsMovedAgainOrTheCompanyStays) {
  struct Case {
    const char* what;
    std::uint16_t waitToken, waitId;
    int times;
    bool erased;
  };
  const Case cases[] = {{"during the name's delete", 0x7001, 0x0003, 1, true},
                        {"during every move", 0x012F, 0x8001, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Load(0x7001, 0x0003, "Annex");
    Load(0x27A1, 0x0503, "Day");
    Load(0x0102, 0x8001, "201");
    Load(0x012F, 0x8001, "3");
    TheConfigState().PbxGeneration = 6;
    coretest::YesPrompter prompter;
    testsupport::ChattyLink link;
    link.AnnounceWhileWaiting(c.waitToken, c.waitId, 0x012F, 0x8001, "3", c.times);

    EXPECT_EQ(EraseCompany(Companies(), 3), c.erased);
    const CExtension& ext = *TheConfigImage().extensions.FindByKey(0x8001);
    if (c.erased) {
      EXPECT_TRUE(prompter.shown.empty());
      EXPECT_EQ(Companies().FindByKey(3), nullptr);
      EXPECT_EQ(ext.company, 0);
      EXPECT_EQ(Stored(0x012F, 0x8001), "0\0"s);
    } else {
      // Nothing of the company went: it stays as its items make it, and the
      // user is told.
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_NE(prompter.shown[0].find("back in the company"), std::string::npos) << prompter.shown[0];
      ASSERT_NE(Companies().FindByKey(3), nullptr);
      EXPECT_EQ(Companies().FindByKey(3)->name.Bytes(), "Annex");
      EXPECT_TRUE(Has(0x27A1, 0x0503));
      EXPECT_EQ(ext.company, 3);
    }
    testsupport::ExpectRecordsFollowDataMemory();
  }
}

// The PBX moves the extension to another company while the settle's first
// write for it waits: the settle looks again before its next write and
// leaves the extension to that company, its phone-locked barring unwritten.
TEST_F(CompanyRecordsTest, ASettleLooksAgainBeforeEachWrite) {
  Load(0x7001, 0x0003, "Annex");
  Load(0x7001, 0x0004, "Branch");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  TheConfigState().PbxGeneration = 6;
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x01F0, 0x8001, 0x012F, 0x8001, "4");

  ASSERT_TRUE(EraseCompany(Companies(), 3));

  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8001)->company, 4);
  for (const std::string& op : testsupport::SentItemOps(link))
    EXPECT_NE(op.rfind("W 1e", 0), 0u) << op;  // no phone-locked barring written
  EXPECT_FALSE(Has(0x01E0, 0x8001));
  EXPECT_EQ(Companies().FindByKey(3), nullptr);
}

// A move's settle stopped (its first write refused, "stop" chosen) is kept in
// mind only while the record stays as it was: the PBX moving it away and
// back, or erasing it and creating it again under the same key in the same
// company, forgets the stop; the PBX giving the same company again keeps it.
TEST_F(CompanyRecordsTest, AStoppedSettleIsForgottenWhenThePbxMovesOrErasesTheRecord) {
  struct Record {
    const char* name;
    std::uint16_t key, companyToken, numberToken, refusedToken;
    bool (*settle)(std::uint16_t);
    bool (*stopped)(std::uint16_t);
  };
  const Record records[] = {
      {"extension", 0x8001, 0x012F, 0x0102, 0x01F0, SettleExtensionInCompany, ExtensionSettleStopped},
      {"trunk number", 0x0200, 0x2113, 0x2102, 0x21E0, SettleTrunkNumberInCompany, TrunkNumberSettleStopped},
  };
  // What the PBX announces after the stop; whether the stop is still kept.
  struct Change {
    const char* what;
    bool erase;
    std::vector<const char*> companies;
    bool kept;
  };
  const Change changes[] = {
      {"the same company given again", false, {"3"}, true},
      {"moved away and back", false, {"4", "3"}, false},
      {"erased and created again", true, {"3"}, false},
  };
  for (const Record& r : records)
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(r.name) + ": " + c.what);
      Reset();
      Load(0x7001, 0x0003, "Annex");
      Load(0x27A1, 0x0503, "Day");
      Load(0x7001, 0x0004, "Branch");
      Load(r.numberToken, r.key, "201");
      Load(r.companyToken, r.key, "3");
      TheConfigState().PbxGeneration = 6;
      {
        coretest::YesPrompter prompter;  // "stop and disconnect?" Yes
        coretest::RefusingLink link;
        link.refusedToken = r.refusedToken;
        link.refusedId = r.key;
        ASSERT_FALSE(r.settle(r.key));
      }
      ASSERT_TRUE(r.stopped(r.key));
      if (c.erase)
        for (const std::uint16_t token : {r.companyToken, r.numberToken}) {
          DataMem().Remove(MakeConfigKey(token, r.key));
          ForgetConfigRecord(token, r.key);
        }
      if (c.erase) Load(r.numberToken, r.key, "201");
      for (const char* company : c.companies) Load(r.companyToken, r.key, company);
      EXPECT_EQ(r.stopped(r.key), c.kept);
    }
}

TEST_F(CompanyRecordsTest, ADeletedKeyLeavesSupervisorsAndOperators) {
  Load(0x27A0, 0x0500, "Holidays");
  Load(0x27A1, 0x0500, "Day");
  Load(0x2AF1, 0x0600, "8001");
  Load(0x2AF3, 0x0600, "8001");  // a mode the list lacks still names it
  Load(0x2AF2, 0x0600, "8002");
  Load(0x7001, 0x0002, "Second");
  Load(0x2AE0, 0x0602, "8001");
  ASSERT_TRUE(TheConfigImage().DeleteReferencesTo(0x8001));
  for (auto [token, id] : {std::pair{0x2AF1, 0x0600}, {0x2AF3, 0x0600}, {0x2AE0, 0x0602}})
    EXPECT_FALSE(Has(static_cast<std::uint16_t>(token), static_cast<std::uint16_t>(id))) << std::hex << token;
  EXPECT_TRUE(Has(0x2AF2, 0x0600));
  EXPECT_EQ(Companies().FindByKey(2)->supervisor, 0);
  EXPECT_EQ(Companies().FindByKey(0)->operators[1], 0);
  EXPECT_EQ(Companies().FindByKey(0)->operators[2], 0x8002);
  ModeOperators ops{};
  ops[1] = 0x8002;
  EXPECT_TRUE(Companies().IsKeyInCompanyModes(ops, 0x8002, 0));
  EXPECT_FALSE(Companies().IsKeyInCompanyModes(ops, 0x8002, 9));
}

TEST_F(CompanyRecordsTest, ModesAreFoundByTheirNumbersNotByTheirPlaces) {
  // A company whose modes are 0, 1 (made when the read met it), 3 and 4.
  Load(0x27A3, 0x0501, "Three");
  Load(0x27A0, 0x0501, "Zero");
  Load(0x27A1, 0x0501, "One");
  Load(0x27A4, 0x0501, "Four");
  EXPECT_EQ(Companies().ModeNumbers(1), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(Companies().ModeNumbers(9), std::vector<int>{});  // no such company
  ModeOperators ops{};
  ops[3] = 0x8003;
  ops[2] = 0x8002;
  EXPECT_TRUE(Companies().IsKeyInCompanyModes(ops, 0x8003, 1));
  EXPECT_FALSE(Companies().IsKeyInCompanyModes(ops, 0x8002, 1));  // slot 2 is no mode of it
}

TEST_F(CompanyRecordsTest, AUserCreatedCompanyGetsItsDefaults) {
  Load(0x2401, 0x2000, "690");
  ASSERT_TRUE(Companies().SetCompanyName(4, *PbxText::FromUi("Second floor")));
  const CCompany& c4 = *Companies().FindByKey(4);
  EXPECT_EQ(Stored(0x7001, 4), "Second floor\0"s);
  EXPECT_EQ(Stored(0x2AE0, 0x0604), "2000\0"s);
  EXPECT_EQ(Stored(0x2AF0, 0x0604), "2000\0"s);
  EXPECT_EQ(ListModeNames(c4.modes), (std::vector<std::string>{"Holidays mode", "Day mode"}));
  EXPECT_EQ(Stored(0x27A1, 0x0504), "Day mode\0"s);
  EXPECT_EQ(TheConfigState().ModifiedOffline, 1);
  // Renaming writes the name only.
  const std::size_t items = DataMem().Size();
  ASSERT_TRUE(Companies().SetCompanyName(4, *PbxText::FromUi("Second")));
  EXPECT_EQ(DataMem().Size(), items);
  EXPECT_EQ(Companies().CompanyName(4).Bytes(), "Second");
  EXPECT_EQ(Stored(0x7001, 4), "Second\0"s);  // the stored name, case and all
}

class HolidaysTest : public coretest::ImageFixture {
 protected:
  static CHolidayRecords& Holidays() { return TheConfigImage().holidays; }
};

TEST_F(HolidaysTest, DefaultsAreWrittenInOrderAndIdsAreReused) {
  ASSERT_TRUE(Holidays().ResetToNew());
  const char* expected[] = {"101", "106", "419", "501", "602", "80f", "b01", "c08", "c19", "c1a"};
  for (std::uint16_t n = 0; n < 10; ++n)
    EXPECT_EQ(Stored(0x2801, static_cast<std::uint16_t>(0x0700 + n)), std::string(expected[n]) + '\0');
  EXPECT_EQ(Holidays().Add(24, 12), 0x070A);
  EXPECT_EQ(Stored(0x2801, 0x070A), "c18\0"s);
  ASSERT_TRUE(Holidays().DeleteRecord(0x0702));
  EXPECT_FALSE(Has(0x2801, 0x0702));
  EXPECT_EQ(Holidays().Add(29, 2), 0x0702);
  EXPECT_TRUE(Holidays().Exists(29, 2));
  EXPECT_FALSE(Holidays().Exists(2, 29));
  EXPECT_TRUE(Holidays().DeleteRecord(0x07AA));  // none: nothing to do
  Holidays().SortByDate();
  EXPECT_EQ(Holidays().Records().front()->id, 0x0700);
  EXPECT_EQ(Holidays().Records()[2]->id, 0x0702);  // 29/2 after 6/1
}

TEST_F(HolidaysTest, ADeleteSurvivesTheTableEmptiedWhileThePbxIsAwaited) {
  ASSERT_TRUE(Holidays().ResetToNew());
  // The image is reset while the delete's answer is awaited, as a lost link
  // resets it.
  struct ResettingLink : coretest::RefusingLink {
    AckResult WaitAck() override {
      ClearDataMem(CLEAR_ALL);
      TheConfigImage().holidays.Clear();
      return AckResult::Acknowledged;
    }
  } link;
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
  EXPECT_TRUE(Holidays().DeleteRecord(0x0702));
  EXPECT_EQ(Holidays().Count(), 0u);
  EXPECT_FALSE(Holidays().Exists(25, 4));
}

TEST_F(HolidaysTest, LoadedHolidaysFillTheTableAndThe257thIsRefused) {
  Load(0x2801, 0x0705, "c19");
  Load(0x2801, 0x0705, "c1a");  // the same id again: updated in place
  Load(0x2802, 0x0706, "101");  // not a holiday item
  ASSERT_EQ(Holidays().Count(), 1u);
  EXPECT_EQ(Holidays().Records()[0]->day, 26);

  Reset();
  for (int n = 0; n < kMaxHolidays; ++n) Load(0x2801, static_cast<std::uint16_t>(0x0700 + n), "101");
  coretest::YesPrompter prompter;
  const std::size_t items = DataMem().Size();
  EXPECT_EQ(Holidays().Add(2, 2), kNoHoliday);
  EXPECT_EQ(Holidays().Count(), static_cast<std::size_t>(kMaxHolidays));
  EXPECT_EQ(DataMem().Size(), items);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].find("256"), std::string::npos);
}

}  // namespace
