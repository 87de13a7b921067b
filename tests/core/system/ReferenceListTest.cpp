// The list of the items the tables load and what each names: every token a
// table takes has a row, and an erase leaves no item naming what it erased.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../trunks/TrunksTestSupport.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"
#include "rules/PortUsers.h"
#include "rules/ReferenceFields.h"
#include "rules/VoiceMailAssignments.h"
#include "system/PortTypes.h"
#include "rules/TrunkRules.h"
#include "rules/WorkingModeRules.h"

namespace trunkstest {
namespace {

bool Covers(const ReferenceField& row, unsigned token) {
  return token >= row.token && token < static_cast<unsigned>(row.token) + static_cast<unsigned>(row.tokenCount);
}

// The tokens are learnt from the image: each token of 0x0000-0xFFFF that a
// registered table takes (for an extension's id and for a group's, since class
// 0x29 is told apart by the id) must have a row.
TEST(ReferenceListTest, EveryTokenATableTakesHasARow) {
  TheConfigImage().ResetState();
  std::vector<std::string> missing;
  int taken = 0;
  for (unsigned token = 0; token <= 0xFFFF; ++token) {
    bool takes = false;
    for (std::uint16_t id : {std::uint16_t{0x8001}, std::uint16_t{0x2001}, std::uint16_t{0x0500}})
      takes = takes || TheConfigImage().TableOfItem(static_cast<std::uint16_t>(token), id) != nullptr;
    if (!takes) continue;
    ++taken;
    bool covered = false;
    for (const ReferenceField& row : ReferenceFields()) covered = covered || Covers(row, token);
    if (!covered) {
      char text[8];
      std::snprintf(text, sizeof text, "%04x", token);
      missing.push_back(text);
    }
  }
  EXPECT_GT(taken, 1000);  // the walk reached the tables
  std::string list;
  for (const std::string& t : missing) list += t + " ";
  EXPECT_TRUE(missing.empty()) << missing.size() << " tokens without a row: " << list;
}

// A row that names no record covers only tokens that no other row names
// anything in: a token whose item names a record is covered by the rows
// naming it alone, so that taking one of those rows out leaves the token
// without a row (and fails the walk above).
TEST(ReferenceListTest, RowsThatNameNoRecordCoverNoTokenThatNamesOne) {
  std::vector<std::string> shared;
  for (const ReferenceField& own : ReferenceFields()) {
    if (own.clearing != RefClearing::NoRecord) continue;
    for (const ReferenceField& row : ReferenceFields()) {
      if (row.clearing == RefClearing::NoRecord) continue;
      for (int i = 0; i < row.tokenCount; ++i) {
        const unsigned token = static_cast<unsigned>(row.token) + static_cast<unsigned>(i);
        if (!Covers(own, token)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%04x (%s)", token, own.field);
        shared.push_back(text);
      }
    }
  }
  std::string list;
  for (const std::string& t : shared) list += t + " ";
  EXPECT_TRUE(shared.empty()) << shared.size() << " tokens: " << list;
}

// Each row holds what its kind needs: a Field row one holder's accessors, a
// Cascade row one function, a Kept row its reason.
TEST(ReferenceListTest, EachRowHoldsWhatItsKindNeeds) {
  for (const ReferenceField& row : ReferenceFields()) {
    SCOPED_TRACE(std::to_string(row.token) + " " + row.field);
    const FieldAccess& a = row.access;
    const int holders = (a.extension != nullptr) + (a.trunkNumber != nullptr) + (a.system != nullptr);
    const RefCascade& c = row.cascade;
    const int cascades = (c.key != nullptr) + (c.mode != nullptr) + (c.company != nullptr) + (c.entry != nullptr);
    switch (row.clearing) {
      case RefClearing::Field:
        EXPECT_EQ(holders, 1);
        EXPECT_EQ(cascades, 0);
        break;
      case RefClearing::Cascade:
        EXPECT_EQ(holders, 0);
        EXPECT_EQ(cascades, 1);
        EXPECT_NE(std::string(row.how), "");
        break;
      case RefClearing::Kept:
        EXPECT_EQ(cascades, 0);
        EXPECT_NE(std::string(row.how), "");
        break;
      case RefClearing::NoRecord:
        EXPECT_EQ(row.target, RefTarget::None);
        EXPECT_EQ(holders + cascades, 0);
        break;
    }
    EXPECT_GT(row.tokenCount, 0);
  }
}

// The carrier's and the VPN node's selection hold trunk lines as well as
// routes: the list names both.
TEST(ReferenceListTest, SelectionsOfCarriersAndNodesNameRoutesAndTrunkLines) {
  for (std::uint16_t token : {std::uint16_t{0x3105}, std::uint16_t{0x3904}, std::uint16_t{0x2D20}}) {
    SCOPED_TRACE(token);
    bool route = false, line = false;
    for (const ReferenceField& row : ReferenceFields()) {
      if (row.token != token) continue;
      route = route || row.target == RefTarget::Route;
      line = line || row.target == RefTarget::TrunkLine;
    }
    EXPECT_TRUE(route);
    EXPECT_TRUE(line);
  }
}

class ErasedReferencesTest : public TrunksCoreTest {};

// Each case: what names the record, the erase, and what must be left.
TEST_F(ErasedReferencesTest, AnEraseLeavesNoItemNamingWhatItErased) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<bool()> erase;
    std::uint16_t token, id;
    const char* stored;  // what stays stored, "<none>" for no item
    std::function<bool()> memory;  // the image agrees
  };
  auto& image = TheConfigImage();
  const Case cases[] = {
      {"backup route", [] { FeedNumber(0x2727, 0x0500, 0x0301); },
       [&] { return EraseRoute(image.routes, 0x0301); }, 0x2727, 0x0500, "<none>",
       [&] { return image.system.Record().backupRoute.present == 0; }},
      {"backup network number", [] { FeedNumber(0x2726, 0x0500, 0x0201); },
       [&] { return EraseTrunkNumber(image.trunkNumbers, 0x0201); }, 0x2726, 0x0500, "<none>",
       [&] { return image.system.Record().backupNetworkNumber.present == 0; }},
      {"an IP phone's associated trunk number", [] { FeedNumber(0x0129, 0x8001, 0x0201); },
       [&] { return EraseTrunkNumber(image.trunkNumbers, 0x0201); }, 0x0129, 0x8001, "<none>",
       [&] { return image.extensions.FindByKey(0x8001)->phoneOption129 == 0x7FFF; }},
      {"a public-directory entry over the route", [] { Feed(0x2D20, 2, "301\x7f" "1\x7f" "0612\x7f" "Bank"); },
       [&] { return EraseRoute(image.routes, 0x0301); }, 0x2D20, 2, "0|1|0612|Bank|",
       [&] { return image.publicDir.FindByKey(2)->routeSelection == 0; }},
      {"a public-directory entry over the trunk line", [] { Feed(0x2D20, 3, "4001\x7f" "0\x7f" "0613\x7f" "Post"); },
       [&] { return EraseTrunkLine(image.trunkLines, 0x4001); }, 0x2D20, 3, "0|0|0613|Post|",
       [&] { return image.publicDir.FindByKey(3)->routeSelection == 0; }},
      {"a private-directory entry over the route", [] { Feed(0x0304, 0x8001, "301\x7f" "0555\x7f" "Home"); },
       [&] { return EraseRoute(image.routes, 0x0301); }, 0x0304, 0x8001, "0|0555|Home|",
       [&] { return image.extensions.FindByKey(0x8001)->FindEntryByIndex(4)->selection == 0; }},
      {"a carrier over the trunk line", [] { FeedNumber(0x3105, 0x0B01, 0x4001); },
       [&] { return EraseTrunkLine(image.trunkLines, 0x4001); }, 0x3105, 0x0B01, "<none>", [] { return true; }},
      {"a service key switching to the erased mode", [] { FeedNumber(0x0802, 0x8001, 0x40000 | 99); },
       [&] { return DeleteWorkingMode(0, 3); }, 0x0802, 0x8001, "<none>",
       [&] { return image.extensions.FindByKey(0x8001)->keys[2] == -1; }},
      {"a service key switching a mode of the erased company", [] {
         FeedNumber(0x012F, 0x8001, 2);
         FeedNumber(0x0802, 0x8001, 0x40000 | 51);
       },
       [&] { return EraseCompany(image.companies, 2); }, 0x0802, 0x8001, "<none>",
       [&] { return image.extensions.FindByKey(0x8001)->keys[2] == -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Feed(0x0101, 0x8001, "201");
    Feed(0x0102, 0x8001, "200");
    Feed(0x2301, 0x0301, "");
    Feed(0x2102, 0x0201, "0551234");
    FeedNumber(0x2001, 0x4001, 0x0301);
    SetModes(0, 4);
    Feed(0x7001, 2, "Second");
    Feed(0x27A0, 0x0502, "Holidays");
    Feed(0x27A1, 0x0502, "Day");
    c.setUp();
    ASSERT_TRUE(c.erase());
    EXPECT_EQ(Stored(c.token, c.id), c.stored);
    EXPECT_TRUE(c.memory());
  }
}

// A voice-mail port removed with what works on it: the extensions on the
// port go; an extension elsewhere assigned to the voice mail keeps its
// assignment (the voice mail's destination key is not a record: it stays
// with the voice mail, whose assignment still lists the extension).
TEST_F(ErasedReferencesTest, AVoiceMailPortsRemovalKeepsTheAssignmentsOfOtherExtensions) {
  Feed(0x0101, 0x8001, "201");
  Feed(0x0116, 0x8001, "900\x7f" "3c\x7f" "1e");
  Feed(0x0101, 0x8002, "501");
  ASSERT_TRUE(DeletePortUsers(PORT_VM, 5, 1));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002), nullptr);
  EXPECT_EQ(Stored(0x0116, 0x8001), "900|3c|1e|");
  const std::vector<VoiceMailRow> rows = AssignedToVoiceMail(kDefaultVoiceMailKey);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, 0x8001);
  EXPECT_EQ(rows[0].total, 60);
}

// The port removed is this system's: an extension of node 1 on the same card
// and port numbers sits on that node's port and stays.
TEST_F(ErasedReferencesTest, APortsRemovalLeavesTheExtensionsOfOtherNodes) {
  Feed(0x0101, 0x8002, "501");
  Feed(0x0101, 0x8402, "501");  // node 1
  ASSERT_TRUE(DeletePortUsers(PORT_VM, 5, 1));
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002), nullptr);
  ASSERT_NE(TheConfigImage().extensions.FindByKey(0x8402), nullptr);
  EXPECT_EQ(Stored(0x0101, 0x8402), "501|");
}

}  // namespace
}  // namespace trunkstest
