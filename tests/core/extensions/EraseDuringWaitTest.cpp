// Erases and deletes while the PBX talks: every write or delete waits for the
// PBX's answer, and an item the PBX sends meanwhile is stored and applied at
// once. Such items add records to the table being walked and entries to the
// list being changed; nothing that was walked or found before the wait may be
// used through a position taken before it (the sanitizers watch), and the
// erase still sends every delete it sends to a quiet PBX.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../../support/FakeLink.h"
#include "../trunks/TrunksTestSupport.h"
#include "extensions/DefaultPasswords.h"
#include "extensions/DiversionRows.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionTokens.h"
#include "extensions/KeyReferences.h"
#include "groups/GroupRecords.h"
#include "rules/AcdNumbers.h"
#include "rules/DdiLcrRules.h"
#include "rules/ExtensionDelete.h"
#include "rules/TrunkRules.h"
#include "rules/WorkingModeRules.h"
#include "platform/Prompts.h"
#include "store/DataMem.h"

namespace trunkstest {
namespace {

using testsupport::ChattyLink;
using testsupport::SendDataItem;

constexpr std::uint16_t kA = 0x8001, kB = 0x8002, kGroup = 0x2001;

class EraseDuringWaitTest : public TrunksCoreTest {
 protected:
  static CExtensionRecords& Extensions() { return TheConfigImage().extensions; }
  static const CExtension& Ext(std::uint16_t key) { return *Extensions().FindByKey(key); }
  // A connected PBX that acknowledges, and talks as `chatter` says.
  static void Connect(ChattyLink& link) {
    TheConfigState().PbxGeneration = 6;
    link.defaultAck = AckResult::Acknowledged;
  }
  // Items `base + 1` .. `base + count` of the owner, each with the value.
  static void SendEntries(std::uint16_t base, std::uint16_t owner, int count, const std::string& value) {
    for (int n = 1; n <= count; ++n) SendDataItem(static_cast<std::uint16_t>(base + n), owner, value);
  }
  static void LoadNamedTargets();
};

// Extension B names A as its associated extension and wrong-dialling
// destination. While the delete of B's first link waits, the PBX sends
// dozens of extensions the image does not hold: the extension list grows and
// moves under the loop that clears the links.
TEST_F(EraseDuringWaitTest, ExtensionEraseSurvivesNewExtensionsDuringALinkDelete) {
  Feed(0x0102, kA, "200");
  Feed(0x0102, kB, "201");
  Feed(TOKEN_EXT_ASSOCIATED, kB, "8001");
  Feed(TOKEN_EXT_WRONG_DIAL, kB, "8001");
  Extensions().SortRecords([](auto&) {});  // as a sort of the list leaves it
  ChattyLink link;
  Connect(link);
  link.chatter = [](std::uint16_t token, std::uint16_t id) {
    if (token != TOKEN_EXT_ASSOCIATED || id != kB) return;
    for (std::uint16_t key = 0x8100; key < 0x8140; ++key) SendDataItem(TOKEN_EXT_NAME, key, "Stranger");
  };
  ASSERT_TRUE(DeleteExtension(Extensions(), kA));
  const std::vector<std::string> ops = testsupport::SentItemOps(link);
  for (const char* op : {"D 433 8002", "D 122 8002"})
    EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << op;
  EXPECT_EQ(Extensions().FindByKey(kA), nullptr);
  EXPECT_EQ(Ext(kB).associated, 0x7FFF);
  EXPECT_EQ(Ext(kB).wrongDialDestination, 0);
  EXPECT_EQ(Ext(0x813F).name.Bytes(), "Stranger");
}

// Extension A has one user message. While its delete waits, the PBX sends
// A's messages 1 to 32: the list the delete had found the message in grows.
TEST_F(EraseDuringWaitTest, ExtensionEraseSurvivesMessagesArrivingDuringItsMessageDelete) {
  Feed(0x0102, kA, "200");
  Feed(TOKEN_EXT_USER_MESSAGE, kA, "7fff\x7f" "1010101\x7f" "5550100\x7f" "Call back");
  ChattyLink link;
  Connect(link);
  link.chatter = [](std::uint16_t token, std::uint16_t id) {
    if (token == TOKEN_EXT_USER_MESSAGE && id == kA)
      SendEntries(TOKEN_EXT_USER_MESSAGE, kA, 0x20, "7fff\x7f" "1010101\x7f" "5550199\x7f" "Again");
  };
  ASSERT_TRUE(DeleteExtension(Extensions(), kA));
  EXPECT_EQ(testsupport::SentItemOps(link).front(), "D 3000 8001");
  EXPECT_EQ(Extensions().FindByKey(kA), nullptr);
}

// A delete inside a record finds its entry, waits for the PBX, and forgets
// the entry; meanwhile the PBX sends 32 more entries of the same list. The
// entry deleted goes, every entry sent stays, and the delete reached the PBX.
TEST_F(EraseDuringWaitTest, EntryDeletesForgetTheirEntryWhileThePbxAddsEntries) {
  auto acdNumbers = [](const NamedList& list) {
    std::vector<int> numbers;
    for (const NamedEntry& e : list) numbers.push_back(e.number);
    return numbers;
  };
  const struct Case {
    const char* what;
    std::uint16_t token;  // item of entry 0; entries n are token + n
    std::uint16_t owner;
    std::string value;
    std::function<bool()> erase;
    std::function<std::vector<int>()> numbers;
  } cases[] = {
      {"private directory entry", TOKEN_EXT_DIRECTORY, kA, "7fff\x7f" "5550100\x7f" "Bob",
       [] { return Extensions().DeletePrivDirEntry(kA, 0); },
       [] {
         std::vector<int> numbers;
         for (const CPrivDirEntry& e : Ext(kA).privateDirectory) numbers.push_back(e.index);
         return numbers;
       }},
      {"user message", TOKEN_EXT_USER_MESSAGE, kA, "7fff\x7f" "1010101\x7f" "5550100\x7f" "Hello",
       [] { return Extensions().DeleteUserMessage(kA, 0); },
       [] {
         std::vector<int> numbers;
         for (const CUserMsgEntry& e : Ext(kA).userMessages) numbers.push_back(e.index);
         return numbers;
       }},
      {"ACD number of an extension", TOKEN_ACD_NUMBER, kA, "5551000",
       [] { return DeleteAcdNumber(Ext(kA).acdNumbers, kA, 0); }, [&] { return acdNumbers(Ext(kA).acdNumbers); }},
      {"ACD number of a group", TOKEN_ACD_NUMBER, kGroup, "5552000",
       [] { return DeleteAcdNumber(TheConfigImage().groups.FindByKey(kGroup)->acdNumbers, kGroup, 0); },
       [&] { return acdNumbers(TheConfigImage().groups.FindByKey(kGroup)->acdNumbers); }},
  };
  std::vector<int> sent;
  for (int n = 1; n <= 0x20; ++n) sent.push_back(n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Feed(0x0102, kA, "200");
    Feed(0x2401, kGroup, "600");
    Feed(c.token, c.owner, c.value);
    ChattyLink link;
    Connect(link);
    link.chatter = [&c](std::uint16_t token, std::uint16_t id) {
      if (token == c.token && id == c.owner) SendEntries(c.token, c.owner, 0x20, c.value);
    };
    ASSERT_TRUE(c.erase());
    char op[32];
    std::snprintf(op, sizeof op, "D %x %x", c.token, c.owner);
    EXPECT_EQ(testsupport::SentItemOps(link), std::vector<std::string>{op});
    EXPECT_EQ(c.numbers(), sent);
    EXPECT_EQ(Stored(c.token, c.owner), "<none>");
  }
}

// A changed ACD number is found again once its item is written: the PBX may
// have sent other entries of the list meanwhile.
TEST_F(EraseDuringWaitTest, AcdNumberChangeLandsOnItsEntryWhileThePbxAddsEntries) {
  Feed(0x0102, kA, "200");
  Feed(TOKEN_ACD_NUMBER, kA, "5551000");
  ChattyLink link;
  Connect(link);
  link.chatter = [](std::uint16_t token, std::uint16_t id) {
    if (token == TOKEN_ACD_NUMBER && id == kA) SendEntries(TOKEN_ACD_NUMBER, kA, 0x20, "5551999");
  };
  ASSERT_TRUE(ModifyAcdNumber(Ext(kA).acdNumbers, kA, 0, "5551234"));
  ASSERT_EQ(Ext(kA).acdNumbers.size(), 0x21u);
  for (const NamedEntry& e : Ext(kA).acdNumbers) EXPECT_EQ(e.name, e.number == 0 ? "5551234" : "5551999");
  EXPECT_EQ(Stored(TOKEN_ACD_NUMBER, kA), "5551234|");
}

// A new ACD number whose item the PBX sends again while the write waits: the
// entry is listed once, with what the PBX holds after the write.
TEST_F(EraseDuringWaitTest, AnAddedAcdNumberIsListedOnceWhenThePbxSendsItDuringTheWrite) {
  Feed(0x0102, kA, "200");
  Feed(TOKEN_ACD_NUMBER, kA, "5551000");
  ChattyLink link;
  Connect(link);
  link.chatter = [](std::uint16_t token, std::uint16_t id) {
    if (token == (TOKEN_ACD_NUMBER | 1) && id == kA) SendDataItem(token, kA, "5551999");
  };
  std::uint8_t index = 0;
  ASSERT_EQ(AddAcdNumber(Ext(kA).acdNumbers, kA, "5551234", index), AcdAddResult::Added);
  EXPECT_EQ(index, 1);
  std::vector<std::string> entries;
  for (const NamedEntry& e : Ext(kA).acdNumbers) entries.push_back(std::to_string(e.number) + " " + e.name);
  EXPECT_EQ(entries, (std::vector<std::string>{"0 5551000", "1 5551999"}));
  EXPECT_EQ(Stored(TOKEN_ACD_NUMBER | 1, kA), "5551999|");
}

// Takes the extension away whole, its stored items and then its record, as
// an erase leaves it (the PBX itself removes no record).
void TakeAwayExtension(std::uint16_t key) {
  for (const sConfigKey item : DataMem().Keys())
    if (IdOfKey(item) == key) DataMem().Remove(item);
  TheConfigImage().extensions.RemoveRecord(key);
}

// A diversion written while its owner leaves the configuration: the writes go
// on by key, and nothing is kept of the record that is gone.
TEST_F(EraseDuringWaitTest, ADiversionWriteOutlivesItsOwnersRecord) {
  for (const int row : {kDivRowNone, kDivRowExtension, kDivRowNumbers}) {
    SCOPED_TRACE(row);
    Reset();
    Feed(0x0102, kA, "200");
    Feed(0x0408, kA, "8003");
    ChattyLink link;
    Connect(link);
    link.chatter = [](std::uint16_t, std::uint16_t id) {
      if (id == kA) TakeAwayExtension(kA);
    };
    EXPECT_TRUE(WriteDiversionTarget(row, kB, 0, "0612", kA, 0x0408, 0x0409));
    EXPECT_EQ(TheConfigImage().extensions.FindByKey(kA), nullptr);
  }
}

// A diversion written while the PBX sends the slot's own items: what is
// written is the user's choice, the new kind's item first and the other
// deleted after; what the slot shows afterwards is what the stored items
// make of it (an item the PBX announced while a later request waited is
// what the PBX holds, and a slot shows its list while one is stored).
TEST_F(EraseDuringWaitTest, ADiversionWritesTheChosenTargetWhileThePbxSendsTheSlot) {
  Feed(0x0102, kA, "200");
  const struct Case {
    const char* what;
    int row;
    const char* numbers;
    std::vector<std::string> written;
    CDiversionEntry slot;
  } cases[] = {
      {"a list of numbers", kDivRowNumbers, "0612,0613", {std::string("W 409 8001 0612\0" "0613", 20), "D 408 8001"},
       {1, {"0777", "0778"}, 0x7FFF}},
      {"an extension", kDivRowExtension, "", {"W 408 8001 8002", "D 409 8001"}, {0, {}, 0x8004}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Feed(0x0102, kA, "200");
    Feed(0x0408, kA, "8003");
    Feed(0x0409, kA, "0999");
    ChattyLink link;
    Connect(link);
    link.chatter = [](std::uint16_t token, std::uint16_t id) {
      if (id != kA) return;
      if (token == 0x0408) SendDataItem(0x0409, kA, "0777\x7f" "0778");
      if (token == 0x0409) SendDataItem(0x0408, kA, "8004");
    };
    ASSERT_TRUE(WriteDiversionTarget(c.row, kB, 0, c.numbers, kA, 0x0408, 0x0409));
    EXPECT_EQ(testsupport::SentItemOps(link), c.written);
    const CDiversionEntry& slot = Ext(kA).diversions[0];
    EXPECT_EQ(slot.kind, c.slot.kind);
    if (c.slot.kind == 1)
      EXPECT_EQ(slot.numbers, c.slot.numbers);
    else
      EXPECT_EQ(slot.target, c.slot.target);
  }
}

// The tables a cascade walks, and one new record of each as the PBX would
// send it (a name or type item under a key the image does not hold).
enum class Table { Extensions, Groups, TrunkNumbers, Companies, Routes };

struct NewRecords {
  std::function<std::size_t()> capacity;  // of the table's list of records
  std::uint16_t token;
  std::uint16_t firstKey;
};

NewRecords NewRecordsOf(Table table) {
  switch (table) {
    case Table::Extensions:
      return {[] { return TheConfigImage().extensions.Records().capacity(); }, TOKEN_EXT_NAME, 0x8100};
    case Table::Groups: return {[] { return TheConfigImage().groups.Records().capacity(); }, 0x2402, 0x2100};
    case Table::TrunkNumbers:
      return {[] { return TheConfigImage().trunkNumbers.Records().capacity(); }, 0x2104, 0x0240};
    case Table::Companies:
      return {[] { return TheConfigImage().companies.Records().capacity(); }, TOKEN_COMPANY_NAME, 0x0040};
    case Table::Routes: return {[] { return TheConfigImage().routes.Records().capacity(); }, 0x2302, 0x0340};
  }
  return {};
}

// A configuration where extension A (0x8001), trunk line 0x4001, route 0x0301,
// DDI table 0x0E01, barring table 0x0800 and company 1 are named by records
// of every table that erases clear: two of each, so that a loop goes on after
// the record whose write let the PBX talk.
void EraseDuringWaitTest::LoadNamedTargets() {
  SetModes(0, 3);
  Feed(TOKEN_COMPANY_NAME, 1, "Branch");
  SetModes(1, 3);
  Feed(0x2AE0, 0x0601, "8001");  // company 1's supervisor
  Feed(0x2AF1, 0x0600, "8001");  // company 0's operator of mode 1
  Feed(0x0102, kA, "200");
  for (std::uint16_t key : {kB, std::uint16_t{0x8003}}) {
    Feed(0x0102, key, key == kB ? "201" : "202");
    Feed(TOKEN_EXT_ASSOCIATED, key, "8001");
    Feed(TOKEN_EXT_WRONG_DIAL, key, "8001");
    Feed(0x0408, key, "8001");  // diversion
    Feed(0x0407, key, "8001");  // Follow me
    Feed(0x012F, key, "1");     // company
    Feed(0x0111, key, "18");    // room bits
    Feed(0x011B, key, "e01");   // DDI table
    Feed(0x0114, key, "301");   // default route
    Feed(0x01F1, key, "2");     // route mask of mode 1: route 0x0301
    Feed(0x01C1, key, "1");     // trunk barring of mode 1: table 0x0800
    Feed(0x0800, key, "18001");  // a key calling A
  }
  for (std::uint16_t code : {kGroup, std::uint16_t{0x2002}}) {
    Feed(0x2401, code, code == kGroup ? "600" : "601");
    Feed(TOKEN_GROUP_MEMBERS, code, "8001\x7f" "8002");
    Feed(TOKEN_GROUP_EXCLUDED, code, "8001");
    Feed(0x24B1, code, "8001");  // diversion
  }
  for (std::uint16_t key : {std::uint16_t{0x0201}, std::uint16_t{0x0202}}) {
    Feed(0x2102, key, key == 0x0201 ? "5550001" : "5550002");
    Feed(0x2113, key, "1");     // company
    Feed(0x21E1, key, "8001");  // destination of mode 1
    Feed(0x21B1, key, "e01");   // DDI table of mode 1
    Feed(0x2106, key, "4001");  // lines
  }
  Feed(0x2001, 0x4001, "101");
  for (std::uint16_t key : {std::uint16_t{0x0301}, std::uint16_t{0x0302}}) {
    Feed(0x2302, key, "1");
    Feed(0x2301, key, "4001");
  }
  Feed(0x3500, 0x0E01, "Day");
  Feed(0x2C01, 0x0800, "00\x7f");
  // Room for exactly the records, as a sort of a list leaves it (and not
  // what earlier tests left behind): one more record moves the list.
  CConfigImage& image = TheConfigImage();
  image.extensions.SortRecords([](auto&) {});
  image.groups.SortRecords([](auto&) {});
  image.trunkNumbers.SortRecords([](auto&) {});
  image.companies.SortRecords([](auto&) {});
  image.routes.SortRecords([](auto&) {});
}

// Every erase whose cascade loops over a table and writes inside the loop.
// At the first write the case names, the PBX sends new records of the table
// being walked until its list has to move. The erase sends the same writes
// and deletes as to a quiet PBX, and nothing reads freed memory.
TEST_F(EraseDuringWaitTest, CascadesSendEveryWriteWhileThePbxAddsRecordsOfTheTableTheyWalk) {
  const struct Case {
    const char* what;
    std::function<bool()> erase;
    std::uint16_t token, mask;  // the write that lets the PBX talk: token & mask
    Table grows;
  } cases[] = {
      {"extension erase: diversions", [] { return DeleteExtension(Extensions(), kA); }, 0x0408, 0xFFFF,
       Table::Extensions},
      {"extension erase: links", [] { return DeleteExtension(Extensions(), kA); }, TOKEN_EXT_ASSOCIATED, 0xFFFF,
       Table::Extensions},
      {"extension erase: group diversions", [] { return DeleteExtension(Extensions(), kA); }, 0x24B1, 0xFFFF,
       Table::Groups},
      {"extension erase: group members", [] { return DeleteExtension(Extensions(), kA); }, TOKEN_GROUP_MEMBERS,
       0xFFFF, Table::Groups},
      {"extension erase: operators and supervisors", [] { return DeleteExtension(Extensions(), kA); }, 0x2AF0,
       0xFFF0, Table::Companies},
      {"extension erase: trunk destinations", [] { return DeleteExtension(Extensions(), kA); }, 0x21E0, 0xFFF0,
       Table::TrunkNumbers},
      {"trunk line erase: trunk numbers' lines",
       [] { return EraseTrunkLine(TheConfigImage().trunkLines, 0x4001); }, 0x2106, 0xFFFF, Table::TrunkNumbers},
      {"trunk line erase: routes' lines", [] { return EraseTrunkLine(TheConfigImage().trunkLines, 0x4001); },
       0x2301, 0xFFFF, Table::Routes},
      {"route erase: extensions' routes", [] { return EraseRoute(TheConfigImage().routes, 0x0301); }, 0x0114,
       0xFFFF, Table::Extensions},
      {"barring table erase: extensions' barring",
       [] { return EraseBarringTable(TheConfigImage().barringTables, 0x0800); }, 0x01C0, 0xFFF0,
       Table::Extensions},
      {"DDI table erase: trunk numbers", [] { return EraseDdiTable(TheConfigImage().ddiTables, 0x0E01); }, 0x21B0,
       0xFFF0, Table::TrunkNumbers},
      {"DDI table erase: extensions", [] { return EraseDdiTable(TheConfigImage().ddiTables, 0x0E01); }, 0x011B,
       0xFFFF, Table::Extensions},
      {"company erase: extensions' modes", [] { return EraseCompany(TheConfigImage().companies, 1); }, 0x01C0,
       0xFFF0, Table::Extensions},
      {"company erase: trunk numbers' modes", [] { return EraseCompany(TheConfigImage().companies, 1); }, 0x2100,
       0xFF00, Table::TrunkNumbers},
      {"company erase: extensions' company", [] { return EraseCompany(TheConfigImage().companies, 1); }, 0x012F,
       0xFFFF, Table::Extensions},
      {"company erase: trunk numbers' company", [] { return EraseCompany(TheConfigImage().companies, 1); }, 0x2113,
       0xFFFF, Table::TrunkNumbers},
      {"new mode: extensions", [] { return InitModeSettings(2, 1, true); }, 0x01F0, 0xFFF0, Table::Extensions},
      {"new mode: trunk numbers", [] { return InitModeSettings(2, 1, true); }, 0x21E0, 0xFFF0, Table::TrunkNumbers},
      {"hotel off: room bits", [] { return Extensions().ClearOptionBits(); }, 0x0111, 0xFFFF, Table::Extensions},
      {"keys calling an erased record", [] { return ClearKeysPointingTo(Extensions(), kKeyTypeObject, {kA}); },
       0x0800, 0xFC00, Table::Extensions},
      {"default passwords", [] { return WriteDefaultExtensionCodes(Extensions(), 4); }, 0x0104, 0xFFFF,
       Table::Extensions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> quiet;
    {
      Reset();
      LoadNamedTargets();
      ChattyLink link;
      Connect(link);
      ASSERT_TRUE(c.erase());
      quiet = testsupport::SentItemOps(link);
    }
    Reset();
    LoadNamedTargets();
    ChattyLink link;
    Connect(link);
    const NewRecords added = NewRecordsOf(c.grows);
    bool talked = false;
    link.chatter = [&](std::uint16_t token, std::uint16_t) {
      if (talked || (token & c.mask) != c.token) return;
      talked = true;
      const std::size_t before = added.capacity();
      for (int n = 0; n < 0x100 && added.capacity() == before; ++n)
        SendDataItem(added.token, static_cast<std::uint16_t>(added.firstKey + n), "New");
      EXPECT_NE(added.capacity(), before) << "the list did not have to move";
    };
    ASSERT_TRUE(c.erase());
    EXPECT_TRUE(talked) << "no write matched the case";
    EXPECT_EQ(testsupport::SentItemOps(link), quiet);
  }
}

// An erase the user stops at a refused delete keeps its record with the
// items still stored, and what names the record still names it: the items
// go first and the record is forgotten last. Route 0 is erased with the
// delete of its line list refused; and an extension's default route, a
// trunk line, a trunk number, a barring table and a DDI table likewise.
TEST_F(EraseDuringWaitTest, AStoppedEraseKeepsTheRecordWithItsItems) {
  struct StoppingUser : platform::Prompter {
    StoppingUser() { platform::SetPrompter(this); }
    ~StoppingUser() override { platform::SetPrompter(nullptr); }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
  };
  constexpr std::uint16_t kRoute = 0x0300, kLine = 0x4000, kNumber = 0x0200, kBarring = 0x0800, kDdi = 0x0E00;
  const struct Case {
    const char* what;
    std::uint16_t refusedToken, refusedId;  // the delete the user stops at
    std::function<bool()> erase;
    std::function<bool()> listed;
    std::uint16_t itemToken, itemId;  // an item that must still be stored
  } kCases[] = {
      {"route, at its lines", 0x2301, kRoute, [] { return EraseRoute(TheConfigImage().routes, kRoute); },
       [] { return TheConfigImage().routes.FindByKey(kRoute) != nullptr; }, 0x2301, kRoute},
      // The route's own items are deleted before what names it: stopped at an
      // extension's default route, nothing of the route is stored any more,
      // so it is no longer listed, and the extension still names it.
      {"route, at a default route", TOKEN_EXT_DEFAULT_ROUTE, kA, [] { return EraseRoute(TheConfigImage().routes, kRoute); },
       [] { return TheConfigImage().routes.FindByKey(kRoute) == nullptr && Ext(kA).defaultRoute == kRoute; },
       TOKEN_EXT_DEFAULT_ROUTE, kA},
      {"trunk line", 0x2001, kLine, [] { return EraseTrunkLine(TheConfigImage().trunkLines, kLine); },
       [] { return TheConfigImage().trunkLines.FindByKey(kLine) != nullptr; }, 0x2001, kLine},
      {"trunk number", 0x2102, kNumber, [] { return EraseTrunkNumber(TheConfigImage().trunkNumbers, kNumber); },
       [] { return TheConfigImage().trunkNumbers.FindByKey(kNumber) != nullptr; }, 0x2102, kNumber},
      {"barring table", 0x2C01, kBarring, [] { return EraseBarringTable(TheConfigImage().barringTables, kBarring); },
       [] { return TheConfigImage().barringTables.FindByKey(kBarring) != nullptr; }, 0x2C01, kBarring},
      {"DDI table", 0x3601, kDdi, [] { return EraseDdiTable(TheConfigImage().ddiTables, kDdi); },
       [] { return TheConfigImage().ddiTables.FindByKey(kDdi) != nullptr; }, 0x3500, kDdi},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TheConfigImage().Empty();
    DataMem().Clear();
    Feed(0x0102, kA, "200");
    FeedNumber(TOKEN_EXT_DEFAULT_ROUTE, kA, kRoute);
    Feed(0x2001, kLine, "0");
    Feed(0x2301, kRoute, std::string("4000"));
    Feed(0x2302, kRoute, "1");
    Feed(0x2102, kNumber, "0551000");
    Feed(0x2C01, kBarring, std::string("00\x7f" "800"));
    Feed(0x3500, kDdi, "DDI 1");
    Feed(0x3601, kDdi, std::string("21\x7f" "8001\x7f" "Front"));
    testsupport::RefusingLink link;
    TheConfigState().PbxGeneration = 6;
    link.token = c.refusedToken;
    link.id = c.refusedId;
    StoppingUser user;
    EXPECT_FALSE(c.erase());
    EXPECT_TRUE(c.listed()) << "the records are not as the stored items say";
    EXPECT_NE(DataMem().Lookup(c.itemToken, c.itemId), nullptr) << "the item is gone";
  }
}

}  // namespace
}  // namespace trunkstest
