// The shared writers and the diversion rows of the pages: the items they
// leave in the data memory and the rows they show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "extensions/DiversionRows.h"
#include "platform/NameLookup.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "ui_helpers/ParamWriters.h"

namespace {

// Drives the shared parameter writers, the server-field writer and the diversion-row functions,
// then reads back through Item() what they left in the data memory. Data memory, configuration
// image and configuration state are global, so each test starts and ends with Reset().
// PbxGeneration must be set before a server name is written, because it decides whether the name
// itself or its resolved address is stored. Stored values carry their terminating NULs, so
// expected strings are built with explicit lengths.
class ParamWritersTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }
  // The stored value of an item, or "<none>".
  static std::string Item(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    return rec ? std::string(rec->ValueView()) : std::string("<none>");
  }
  // A server field's text as the pages write it: read as ServerOfText reads
  // it, then written; a name that cannot be resolved writes nothing.
  static bool WriteServerText(std::string_view text, std::uint32_t& address, std::string& name,
                              std::uint16_t addressToken = 0x2B02, std::uint16_t nameToken = 0x2B03) {
    // Text that ServerOfText refuses stops at the &&, so WriteServerParam never runs and both
    // outputs keep their values. A false result therefore covers refused text as well as a failed
    // write.
    const std::optional<ServerAddress> server = ServerOfText(text);
    return server && WriteServerParam(0x0500, *server, address, name, addressToken, nameToken);
  }
};

TEST_F(ParamWritersTest, OptionalTextsNumbersAndLists) {
  std::string record;
  // With the changed flag false the call still reports success, but the new text is ignored and no
  // item appears.
  EXPECT_TRUE(WriteTextIfChanged(false, record, 5, PbxText::Stored("ignored"), 0x2701, 1));
  EXPECT_EQ(Item(0x2701, 1), "<none>");
  EXPECT_TRUE(WriteTextIfChanged(true, record, 5, PbxText::Stored("Reception"), 0x2701, 1));
  EXPECT_EQ(record, "Recep");
  // The limit of 5 counts characters without the NUL: "Reception" becomes "Recep" in the record
  // and 6 bytes in the store.
  EXPECT_EQ(Item(0x2701, 1), std::string("Recep\0", 6));
  // Empty text removes the item instead of storing a lone NUL.
  EXPECT_TRUE(WriteTextIfChanged(true, record, 5, PbxText::Stored(""), 0x2701, 1));
  EXPECT_EQ(Item(0x2701, 1), "<none>");

  OptionalValue value{1, 7};
  EXPECT_TRUE(WriteNumberIfChanged(true, value, "300", 0x0110, 2));
  EXPECT_EQ(value.set, 1);
  // Decimal input is stored as lower-case hex: 300 is 0x12c, so three digits and a NUL make 4
  // bytes.
  EXPECT_EQ(Item(0x0110, 2), std::string("12c\0", 4));
  EXPECT_TRUE(WriteNumberIfChanged(true, value, "", 0x0110, 2));
  EXPECT_EQ(value.set, 0);
  // Emptying the field clears only the set flag. The old number stays in value, so readers have to
  // test set first.
  EXPECT_EQ(value.value, 300u);
  EXPECT_EQ(Item(0x0110, 2), "<none>");

  EXPECT_TRUE(WriteKeyListParam(0x2410, 0x2000, {0x8001, 0x2003}, true));
  // Each key is hex text with its own NUL, 5 + 5 = 10 bytes. The literal is split because "\02003"
  // would be read as the octal escape \020 followed by "03".
  EXPECT_EQ(Item(0x2410, 0x2000), std::string("8001\0" "2003\0", 10));
  // For an empty list the last argument decides: false leaves an item holding one NUL, true
  // removes the item.
  EXPECT_TRUE(WriteKeyListParam(0x2410, 0x2000, {}, false));
  EXPECT_EQ(Item(0x2410, 0x2000), std::string("\0", 1));
  EXPECT_TRUE(WriteKeyListParam(0x2410, 0x2000, {}, true));
  EXPECT_EQ(Item(0x2410, 0x2000), "<none>");
}

TEST_F(ParamWritersTest, AServerIsAnAddressOrANameNeverBoth) {
  std::uint32_t address = 0;
  std::string name = "old";
  // A stored name is planted first, so the check below proves that writing an address also removes
  // the name item.
  DataMem().Store(0x2B03, 0x0500, reinterpret_cast<const std::uint8_t*>("old\0"), 4);
  ASSERT_TRUE(WriteServerText("10.0.0.5", address, name));
  EXPECT_EQ(address, 0x0A000005u);
  EXPECT_EQ(name, "");
  // The first part is the highest byte, giving 0x0A000005. The hex text has no leading zero, so it
  // is 7 digits plus the NUL.
  EXPECT_EQ(Item(0x2B02, 0x0500), std::string("a000005\0", 8));
  EXPECT_EQ(Item(0x2B03, 0x0500), "<none>");

  TheConfigState().PbxGeneration = 4;
  // The name is 13 + 60 + 8 = 81 characters. It is cut to 64 both in the record and in the store,
  // where the NUL makes it 65 bytes.
  const std::string longName = "provisioning." + std::string(60, 'x') + ".example";
  ASSERT_TRUE(WriteServerText(longName, address, name));
  EXPECT_EQ(name, longName.substr(0, 64));
  EXPECT_EQ(address, 0u);
  EXPECT_EQ(Item(0x2B02, 0x0500), "<none>");
  EXPECT_EQ(Item(0x2B03, 0x0500), longName.substr(0, 64) + std::string("\0", 1));

  // Generation 3 takes no names: one that cannot be resolved writes nothing.
  TheConfigState().PbxGeneration = 3;
  EXPECT_FALSE(WriteServerText("no-such-host.invalid", address, name));
  EXPECT_EQ(Item(0x2B02, 0x0500), "<none>");
}

// Names as a resolver would give them; records what was asked.
struct NameTable : platform::NameLookup {
  std::map<std::string, std::uint32_t> names;
  std::vector<std::string> asked;
  // The current lookup is saved before this table replaces it, and the destructor puts it back, so
  // no pointer to a destroyed local table stays installed.
  NameTable() : previous(platform::CurrentNameLookup()) { platform::SetNameLookup(this); }
  ~NameTable() override { platform::SetNameLookup(previous); }
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override {
    // The question is recorded before the search, so names the table doesn't know are counted too.
    asked.push_back(name);
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
  }
  platform::NameLookup* previous;
};

TEST_F(ParamWritersTest, OlderPbxsGetTheAddressOfANameFromTheResolver) {
  NameTable table;
  table.names["pbx.example"] = 0xC0A80105;
  // The answer differs from 0x01020304 on purpose: reading only the dotted start would give that
  // value and fail the check.
  table.names["1.2.3.4.example.org"] = 0x0A000009;
  std::uint32_t address = 0;
  std::string name = "old";
  TheConfigState().PbxGeneration = 3;
  ASSERT_TRUE(WriteServerText("pbx.example", address, name));
  EXPECT_EQ(address, 0xC0A80105u);
  EXPECT_EQ(name, "");
  EXPECT_EQ(Item(0x2B02, 0x0500), std::string("c0a80105\0", 9));

  // A dotted start does not make an address: the whole text is a name.
  ASSERT_TRUE(WriteServerText("1.2.3.4.example.org", address, name));
  EXPECT_EQ(address, 0x0A000009u);
  // A dotted address is never looked up.
  ASSERT_TRUE(WriteServerText("10.0.0.5", address, name));
  EXPECT_EQ(table.asked, (std::vector<std::string>{"pbx.example", "1.2.3.4.example.org"}));

  // From generation 4 the PBX resolves the name itself.
  TheConfigState().PbxGeneration = 4;
  ASSERT_TRUE(WriteServerText("1.2.3.4.example.org", address, name));
  // The name has 19 characters, and the NUL makes 20 bytes.
  EXPECT_EQ(Item(0x2B03, 0x0500), std::string("1.2.3.4.example.org\0", 20));
  EXPECT_EQ(Item(0x2B02, 0x0500), "<none>");
  EXPECT_EQ(table.asked.size(), 2u);

  // A name alone before generation 4: its address is written; a name the
  // resolver does not know writes neither item.
  TheConfigState().PbxGeneration = 3;
  ASSERT_TRUE(WriteServerText("pbx.example", address, name, 0x272E, 0x2752));
  EXPECT_EQ(address, 0xC0A80105u);
  EXPECT_EQ(Item(0x272E, 0x0500), std::string("c0a80105\0", 9));
  EXPECT_FALSE(WriteServerText("time.example", address, name, 0x2730, 0x2753));
  EXPECT_EQ(Item(0x2730, 0x0500), "<none>");
  EXPECT_EQ(Item(0x2753, 0x0500), "<none>");
}

TEST_F(ParamWritersTest, ATextOfDigitsAndDotsIsAWholeAddressOrNothing) {
  // The resolver would turn partial addresses into others: it must not be asked.
  NameTable table;
  // These answers follow the classic short address forms, where the last number fills the
  // remaining bytes: "10.1" gives 10.0.0.1. A wrongly asked resolver would therefore succeed, and
  // the test would notice.
  table.names["1.2.3"] = 0x01020003;
  table.names["10.1"] = 0x0A000001;
  table.names["192.168.1.300"] = 0xC0A8012C;
  const struct Case {
    const char* text;
    std::optional<std::uint32_t> address;  // nothing: refused
  } cases[] = {
      {"1.2.3", std::nullopt},
      {"10.1", std::nullopt},
      {"192.168.1.300", std::nullopt},
      {"1.2.3.4.", std::nullopt},
      {"1..2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"10.0.0.5", 0x0A000005u},
      {"010.001.002.003", 0x0A010203u},  // leading zeros read as ever
  };
  // Generation 3 resolves names and generation 5 stores them, so malformed addresses must be
  // refused ahead of both paths.
  for (unsigned generation : {3u, 5u}) {
    TheConfigState().PbxGeneration = generation;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + ", generation " + std::to_string(generation));
      const std::optional<ServerAddress> server = ServerOfText(c.text);
      EXPECT_EQ(server.has_value(), c.address.has_value());
      // The expectation above doesn't end the test on a mismatch, so this guard keeps an empty
      // optional from being dereferenced.
      if (server && c.address) {
        EXPECT_FALSE(server->isName);
        EXPECT_EQ(server->address, *c.address);
      }
    }
  }
  EXPECT_TRUE(table.asked.empty());
}

TEST_F(ParamWritersTest, DiversionRowsShowCompareAndWriteTheirSlots) {
  // The first member selects the form: 0 means the key in the third member, 1 means the number
  // list. The key 0x7FFF stands for no target.
  CDiversionEntry toExtension{0, {}, 0x8001};
  CDiversionEntry numbers{1, {"0612", "0613"}, 0};
  CDiversionEntry voiceMail{0, {}, 0x0901};
  CDiversionEntry unset{0, {}, 0x7FFF};
  struct Case {
    CDiversionEntry slot;
    int type;
    std::string text;
  } rows[] = {{toExtension, kDivRowExtension, "32769"},
              {numbers, kDivRowNumbers, "0612,0613"},
              {voiceMail, kDivRowVoiceMail, "2305"},
              {unset, kDivRowNone, "0"},
              {{0, {}, 0x2003}, kDivRowGroup, "8195"},
              {{1, {}, 0}, kDivRowNone, ""}};
  for (const Case& c : rows) {
    // Keys are shown in decimal, so 0x8001 gives "32769" and 0x0901 gives "2305". A list entry
    // without numbers counts as no diversion and has empty text.
    const DiversionRow row = FormatDiversionTarget(c.slot);
    EXPECT_EQ(row.type, c.type);
    EXPECT_EQ(row.text, c.text);
  }

  DiversionRow row = FormatDiversionTarget(numbers);
  MatchDiversionRow(row, CDiversionEntry{1, {"0612", "0614"}, 0});
  EXPECT_FALSE(row.sameValue);
  EXPECT_TRUE(row.sameKind);
  row = FormatDiversionTarget(toExtension);
  MatchDiversionRow(row, CDiversionEntry{0, {}, 0x8002});
  EXPECT_FALSE(row.sameValue);
  EXPECT_TRUE(row.sameKind);
  // Both entries hold a key, yet an extension and a voice mail are different kinds: the kind
  // follows from the key, not from the first member.
  MatchDiversionRow(row, voiceMail);
  EXPECT_FALSE(row.sameKind);
  row = FormatDiversionTarget(unset);
  MatchDiversionRow(row, unset);
  EXPECT_TRUE(row.sameValue && row.sameKind);

  // An extension row with no chosen target writes the key 0 and drops the list.
  DataMem().Store(0x0409, 0x8000, reinterpret_cast<const std::uint8_t*>("0612\0"), 5);
  ASSERT_TRUE(WriteDiversionTarget(kDivRowExtension, 0, 0, "", 0x8000, 0x0408, 0x0409));
  EXPECT_EQ(Item(0x0408, 0x8000), std::string("0\0", 2));
  EXPECT_EQ(Item(0x0409, 0x8000), "<none>");
  // The two items exclude each other: writing the list removes the key item. The commas become
  // NULs, 5 + 5 = 10 bytes.
  ASSERT_TRUE(WriteDiversionTarget(kDivRowNumbers, 0, 0, "0612,0613", 0x8000, 0x0408, 0x0409));
  EXPECT_EQ(Item(0x0408, 0x8000), "<none>");
  EXPECT_EQ(Item(0x0409, 0x8000), std::string("0612\0" "0613\0", 10));
  ASSERT_TRUE(WriteDiversionTarget(kDivRowNone, 0, 0, "", 0x8000, 0x0408, 0x0409));
  EXPECT_EQ(Item(0x0409, 0x8000), "<none>");
}

}  // namespace
