// Creations while the PBX talks: every write of a creation waits for the
// PBX's answer, and the PBX may announce items meanwhile. Items it announces
// for the key being created belong to the new record; a key the PBX took
// before the creation reached it is left to the PBX, never written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "groups/CallGroup.h"
#include "groups/CompanyRecords.h"
#include "rules/ExtensionCreate.h"
#include "rules/TrunkRules.h"
#include "trunks/BarringRecords.h"
#include "trunks/TrunkLine.h"
#include "trunks/TrunkLineRecords.h"

namespace trunkstest {
namespace {

using testsupport::ChattyLink;
using testsupport::SendDataItem;

class CreateDuringWaitTest : public TrunksCoreTest {
 protected:
  static void Connect(ChattyLink& link) {
    TheConfigState().PbxGeneration = 6;
    link.defaultAck = AckResult::Acknowledged;
  }
  // Whether any request of the link named that id.
  static bool AnyRequestFor(const ChattyLink& link, std::uint16_t id) {
    for (const auto& f : link.sent)
      if (f.size() > 10 && (f[7] << 8 | f[8]) == id) return true;
    return false;
  }
};

// A run of two from 0x8001. During the first extension's port write the PBX
// announces a name for 0x8001 and a whole extension 0x8002: the name lands in
// the new record, 0x8002 stays the PBX's, and the run reports one creation.
TEST_F(CreateDuringWaitTest, ExtensionRunSkipsAKeyThePbxTookAndKeepsItemsOfItsOwnKey) {
  ChattyLink link;
  Connect(link);
  bool announced = false;
  link.chatter = [&](std::uint16_t token, std::uint16_t id) {
    if (announced || token != 0x0101 || id != 0x8001) return;
    announced = true;
    SendDataItem(TOKEN_EXT_EMAIL, 0x8001, "a@b.c");
    SendDataItem(0x0101, 0x8002, "203");
    SendDataItem(0x0102, 0x8002, "302");
    SendDataItem(0x0103, 0x8002, "Theirs");
  };
  ExtensionCreateRequest request;
  request.key = 0x8001;
  request.number = "301";
  request.name = PbxText::Stored("New");
  request.portCode = 0x0201;
  request.count = 2;
  bool groupCreated = false, writeFailed = true;
  std::vector<std::uint16_t> keys;
  const int created =
      CreateExtensionRecords(TheConfigImage().extensions, request, groupCreated, writeFailed, keys);
  ASSERT_TRUE(announced);
  EXPECT_FALSE(writeFailed);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(keys, std::vector<std::uint16_t>{0x8001});
  EXPECT_FALSE(AnyRequestFor(link, 0x8002));
  const CExtension* theirs = TheConfigImage().extensions.FindByKey(0x8002);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->number, "302");
  EXPECT_EQ(theirs->name.Bytes(), "Theirs");
  EXPECT_EQ(Stored(0x0102, 0x8002), "302|");
  const CExtension* ours = TheConfigImage().extensions.FindByKey(0x8001);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->number, "301");
  EXPECT_EQ(ours->email.Bytes(), "a@b.c");
  EXPECT_EQ(TheConfigImage().extensions.Count(), 2u);
}

// A new company's default working modes: the PBX announces mode 1 of the
// company (with its own name) while the operator items are written. The mode
// is held once, with the PBX's name, and is not written over.
TEST_F(CreateDuringWaitTest, CompanyDefaultModesKeepAModeThePbxAnnounced) {
  Feed(TOKEN_GROUP_NUMBER, 0x2000, "690");  // an operator group makes the company write its operators
  ChattyLink link;
  Connect(link);
  bool announced = false;
  link.chatter = [&](std::uint16_t token, std::uint16_t) {
    if (announced || (token & 0xFFF0) != 0x2AF0) return;
    announced = true;
    SendDataItem(0x27A1, 0x0502, "Theirs");
  };
  ASSERT_TRUE(TheConfigImage().companies.SetCompanyName(2, *PbxText::FromUi("Two")));
  const CCompany* company = TheConfigImage().companies.FindByKey(2);
  ASSERT_NE(company, nullptr);
  ASSERT_TRUE(announced);
  const auto ones = std::count_if(company->modes.begin(), company->modes.end(),
                                  [](const CWorkingMode& m) { return m.id == 1; });
  EXPECT_EQ(ones, 1);
  const CWorkingMode* one = FindWorkingMode(company->modes, 1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->name.Bytes(), "Theirs");
  EXPECT_EQ(Stored(0x27A1, 0x0502), "Theirs|");
  ASSERT_NE(FindWorkingMode(company->modes, 0), nullptr);
}

// A trunk line's creation: an item the PBX announces for the line during its
// port write lands in the new line's record.
TEST_F(CreateDuringWaitTest, TrunkLineHoldsItemsAnnouncedDuringItsOwnWrites) {
  ChattyLink link;
  Connect(link);
  constexpr std::uint16_t kLine = 0x4005;
  bool announced = false;
  link.chatter = [&](std::uint16_t token, std::uint16_t id) {
    if (announced || token != TOKEN_TRUNK_LINE_PORT || id != kLine) return;
    announced = true;
    SendDataItem(TOKEN_TRUNK_LINE_OPTIONS, kLine, "80");
  };
  ASSERT_EQ(CreateTrunkLine(TheConfigImage().trunkLines, kLine, 0x0301, false, false, std::nullopt), store::Creation::Created);
  ASSERT_TRUE(announced);
  const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(kLine);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->port.GetCard(), 3u);
  EXPECT_EQ(line->port.GetPort(), 1u);
  EXPECT_EQ(line->options, 0x80u);
  EXPECT_EQ(TheConfigImage().trunkLines.Count(), 1u);
}

// The default barring tables: the PBX announces table 1 while table 0 is
// written. Table 1 is the PBX's and is not written over.
TEST_F(CreateDuringWaitTest, DefaultBarringTablesLeaveATableThePbxAnnounced) {
  ChattyLink link;
  Connect(link);
  bool announced = false;
  link.chatter = [&](std::uint16_t token, std::uint16_t id) {
    if (announced || token != 0x2C01 || id != 0x0800) return;
    announced = true;
    SendDataItem(0x2C01, 0x0801, "555\x7f");
  };
  ASSERT_TRUE(TheConfigImage().barringTables.CreateDefaults());
  ASSERT_TRUE(announced);
  EXPECT_FALSE(AnyRequestFor(link, 0x0801));
  EXPECT_EQ(Stored(0x2C01, 0x0801), "555||");
  EXPECT_EQ(TheConfigImage().barringTables.Count(), 2u);
}

}  // namespace
}  // namespace trunkstest
