// The extension record: defaults, the loader of every token family, keys and
// labels, and the private directory and user messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ui/ExtensionTable.h"
#include "store/DataMem.h"
#include "support/AppFixture.h"
#include "support/ItemFeed.h"

namespace {

// The pointer is valid as long as the string lives; a temporary passed in lasts until the end of
// the calling statement.
const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// The length goes in as given, so a caller decides with a written \0 whether the value ends in
// NUL.
void Load(CExtension& ext, std::uint16_t token, const std::string& value) {
  ext.SetItem(token, Bytes(value), value.size());
}

class ExtensionRecordTest : public testsupport::AppFixture {};

// A text item applied to a table of its own (0x7F separates fields).
void Apply(CExtensionRecords& table, std::uint16_t token, std::uint16_t id, std::string text) {
  // A plain literal turns into a std::string up to its first NUL, so a separator inside it has to
  // be written as 0x7F and changed here.
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  // The ending NUL counts in the length: "201" is applied as 4 bytes.
  text += '\0';
  table.ApplyItem(token, id, Bytes(text), static_cast<std::uint16_t>(text.size()));
}

TEST_F(ExtensionRecordTest, NewRecordHasTheDefaults) {
  CExtension ext(0x8005, 0x0102);
  EXPECT_EQ(ext.port.code, 0x0102u);
  EXPECT_EQ(ext.defaultRoute, 0x7FFF);
  EXPECT_EQ(ext.ipPort, 5060);
  EXPECT_EQ(ext.sipPort, 5060);
  // Eight keys hold until an item 0x11F arrives; one without a count field sets the count to 0.
  EXPECT_EQ(ext.keyCount, 8);
  // -1 marks a key without a word, the same value that ClearKey leaves. The first and the last of
  // the 1000 words are checked.
  EXPECT_EQ(ext.keys[0], -1);
  EXPECT_EQ(ext.keys[999], -1);
  EXPECT_EQ(ext.ddiTable, -1);
  EXPECT_EQ(ext.privateLine, -1);
  EXPECT_EQ(ext.language, 1);
  EXPECT_EQ(ext.gainStep, 1);
  EXPECT_EQ(ext.temporaryAlarm, 0x7FFF);
  EXPECT_EQ(ext.intercallChannel, 0xFFFF);
  EXPECT_EQ(ext.associated, 0x7FFF);
  EXPECT_EQ(ext.maxQueuedCalls.set, 0);
  EXPECT_EQ(ext.onServicePort, 0);
}

TEST_F(ExtensionRecordTest, KeyGivesNodeLocalityAndText) {
  struct Case {
    std::uint16_t key;
    unsigned node;
    bool remote;
    const char* text;
  };
  // Without its top bit a key is node * 1024 + number: 0x8805 leaves 0x0805 = 2 * 1024 + 5, so
  // "2-5". Nodes 0 and 31 count as local, and 1, 2 and 30 as remote.
  const Case cases[] = {{0xFFFF, 31, false, "31-1023"}, {0x8400, 1, true, "1-0"}, {0x8000, 0, false, "0-0"},
                        {0x8805, 2, true, "2-5"},       {0xFBFF, 30, true, "30-1023"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CExtension ext(c.key, 0);
    EXPECT_EQ(ext.GetNode(), c.node);
    EXPECT_EQ(ext.IsRemote(), c.remote);
    EXPECT_EQ(ext.remote, c.remote ? 1 : 0);
    EXPECT_EQ(ext.KeyNumberText(), c.text);
  }
  // Room for three characters and the NUL, so "31-1023" ends after the hyphen.
  char small[4];
  CExtension(0xFFFF, 0).KeyNumberText(small, sizeof small);
  EXPECT_STREQ(small, "31-");  // cut to the buffer, always ended
}

TEST_F(ExtensionRecordTest, ServicePortsAreMarked) {
  for (std::uint16_t code : {0xFEFE, 0xFEFC, 0xFEF8}) EXPECT_EQ(CExtension(0xFFFF, code).onServicePort, 1) << code;
  // 0xFEF7 lies one below the lowest marked code of the line above.
  for (std::uint16_t code : {0x0000, 0xFEF7, 0x0006, 0x0101}) EXPECT_EQ(CExtension(0x8000, code).onServicePort, 0) << code;
  EXPECT_TRUE(CExtension(0x8000, 0x0006).IsIntercall());
}

TEST_F(ExtensionRecordTest, LabelJoinsNumberAndName) {
  // The hyphen appears when both parts are there; a lone number or a lone name stands without it,
  // and a record with neither gives an empty label.
  CExtension ext(0x8001, 0);
  EXPECT_EQ(ext.GetLabel().Bytes(), "");
  ext.number = "201";
  EXPECT_EQ(ext.GetLabel().Bytes(), "201");
  ext.name = PbxText::Held("Mario");
  EXPECT_EQ(ext.GetLabel().Bytes(), "201-Mario");
  ext.number.clear();
  EXPECT_EQ(ext.GetLabel().Bytes(), "Mario");
  EXPECT_EQ(ext.NumberOrName().Bytes(), "Mario");
}

// One row per token family of the loader.
TEST_F(ExtensionRecordTest, LoaderAppliesEveryTokenFamily) {
  using std::string_literals::operator""s;
  struct Case {
    const char* what;
    std::uint16_t token;
    // Numbers are hex text: "13c4" is 5060 and "7d0" is 2000. A narrow field keeps the low bits,
    // so "102" gives language 2 and "10305" gives route 0x0305. The s suffix keeps the inner NULs,
    // and a literal is split after \0 where a digit follows, because "\013" would be read as one
    // octal escape.
    std::string value;
    // Runs on a record that has seen this one item, so a field the item leaves alone still shows
    // its default.
    std::function<void(const CExtension&)> check;
  };
  const Case cases[] = {
      {"number cut to 5", 0x102, "123456\0"s, [](auto& e) { EXPECT_EQ(e.number, "12345"); }},
      {"name cut to 15", 0x103, "ABCDEFGHIJKLMNOPQRST\0"s, [](auto& e) { EXPECT_EQ(e.name.Bytes(), "ABCDEFGHIJKLMNO"); }},
      {"password cut to 10", 0x104, "123456789012\0"s, [](auto& e) { EXPECT_EQ(e.password.Bytes(), "1234567890"); }},
      {"pair 0x106", 0x106, "1f\0"s, [](auto& e) { EXPECT_EQ(e.availableCharge.set, 1); EXPECT_EQ(e.availableCharge.value, 0x1F); }},
      {"pair 0x435", 0x435, "a\0"s, [](auto& e) { EXPECT_EQ(e.timeDiversionTimeout.set, 1); EXPECT_EQ(e.timeDiversionTimeout.value, 10); }},
      {"low byte 0x107", 0x107, "102\0"s, [](auto& e) { EXPECT_EQ(e.language, 2); }},
      {"low byte company", 0x12F, "3\0"s, [](auto& e) { EXPECT_EQ(e.company, 3); }},
      {"16 bits default route", 0x114, "10305\0"s, [](auto& e) { EXPECT_EQ(e.defaultRoute, 0x0305); }},
      {"whole options", 0x111, "2000a82\0"s, [](auto& e) { EXPECT_EQ(e.options, 0x2000A82u); }},
      {"bad number reads 0", 0x117, "zz\0"s, [](auto& e) { EXPECT_EQ(e.serviceFlags, 0u); }},
      {"value without NUL", 0x109, "ff"s, [](auto& e) { EXPECT_EQ(e.answerGroups, 0xFFu); }},
      {"whole text message", 0x110, "a long message text of more than thirty-two bytes\0"s,
       [](auto& e) { EXPECT_EQ(e.message.Bytes().size(), 49u); }},
      {"e-mail cut to 200", 0x12B, std::string(250, 'm') + '\0', [](auto& e) { EXPECT_EQ(e.email.Bytes().size(), 200u); }},
      {"ip address and port", 0x11D, "7f000001\0" "13c4\0"s,
       [](auto& e) { EXPECT_EQ(e.ipAddress, 0x7F000001u); EXPECT_EQ(e.ipPort, 5060); EXPECT_TRUE(e.HasIpPhone()); }},
      {"ip address alone keeps the port", 0x11D, "c0a80001\0"s, [](auto& e) { EXPECT_EQ(e.ipPort, 5060); }},
      {"first key with one field", 0x11F, "1\0"s,
       [](auto& e) { EXPECT_EQ(e.firstKeyItem.set, 1); EXPECT_EQ(e.keyCount, 0); }},
      {"first key and count", 0x11F, "1\0" "c\0"s, [](auto& e) { EXPECT_EQ(e.keyCount, 12); }},
      {"key count -1 clamped", 0x11F, "1\0ffffffff\0"s, [](auto& e) { EXPECT_EQ(e.keyCount, 0); }},
      {"key count 2000 clamped", 0x11F, "1\0" "7d0\0"s, [](auto& e) { EXPECT_EQ(e.keyCount, 1000); }},
      {"two voice-mail fields", 0x116, "8001\0" "2\0"s,
       [](auto& e) {
         // The fields fill the slots in order from 0; with two fields the third slot stays unset.
         EXPECT_EQ(e.voiceMailRefs[0].value, 0x8001);
         EXPECT_EQ(e.voiceMailRefs[1].set, 1);
         EXPECT_EQ(e.voiceMailRefs[2].set, 0);
       }},
      {"private line and text", 0x125, "4001\0Line\0"s,
       [](auto& e) { EXPECT_EQ(e.privateLine, 0x4001); EXPECT_EQ(e.privateLineText.Bytes(), "Line"); }},
      {"gain 1 gives step 0", 0x126, "1\0"s, [](auto& e) { EXPECT_EQ(e.gainStep, 0); }},
      {"gain 2 gives step 2", 0x126, "2\0"s, [](auto& e) { EXPECT_EQ(e.gainStep, 2); }},
      {"gain 3 keeps step 1", 0x126, "3\0"s, [](auto& e) { EXPECT_EQ(e.gainStep, 1); }},
      {"dss 2 no module", 0x12A, "2\0"s, [](auto& e) { EXPECT_EQ(e.dssModule, 0); }},
      {"dss 3 module", 0x12A, "3\0"s, [](auto& e) { EXPECT_EQ(e.dssModule, 1); }},
      {"rtp port pair", 0x12D, "2710\0"s, [](auto& e) { EXPECT_EQ(e.rtpPort.set, 1); EXPECT_EQ(e.rtpPort.value, 10000); }},
      {"trunk barring mode 3", 0x1C3, "5\0"s, [](auto& e) { EXPECT_EQ(e.trunkBarring[3], 5u); }},
      {"extension barring mode 15", 0x1DF, "6\0"s, [](auto& e) { EXPECT_EQ(e.extensionBarring[15], 6u); }},
      {"locked barring mode 0", 0x1E0, "7\0"s, [](auto& e) { EXPECT_EQ(e.lockedBarring[0], 7u); }},
      {"routes mode 2", 0x1F2, "9\0"s, [](auto& e) { EXPECT_EQ(e.routes[2], 9u); }},
      {"follow me", 0x407, "8003\0"s, [](auto& e) { EXPECT_EQ(e.followMe.set, 1); EXPECT_EQ(e.followMe.value, 0x8003); }},
      {"diversion target always", 0x408, "8002\0"s,
       [](auto& e) { EXPECT_EQ(e.diversions[0].kind, 0); EXPECT_EQ(e.diversions[0].target, 0x8002); }},
      {"trunk on time list", 0x406, "0123\0" "0456\0"s,
       [](auto& e) {
         // Kind 1 holds a list of outside numbers, kind 0 a single target as in the case before.
         EXPECT_EQ(e.diversions[4].kind, 1);
         // The numbers stay text, so their leading zeros survive.
         EXPECT_EQ(e.diversions[4].numbers, (std::vector<std::string>{"0123", "0456"}));
       }},
      {"extension on busy target", 0x40A, "2001\0"s, [](auto& e) { EXPECT_EQ(e.diversions[2].target, 0x2001); }},
      {"shared line 9, three fields", 0x429, "5\0" "7\0" "1ff\0"s,
       [](auto& e) {
         const auto& l = e.sharedLines[9];
         // Not a plain count of the fields: three fields give 2, one field gives 1 (next case),
         // and a line without an item stays at 0.
         EXPECT_EQ(l.fieldsRead, 2);
         EXPECT_EQ(l.first, 5);
         EXPECT_EQ(l.second, 7);
         // "1ff" is cut to its low byte.
         EXPECT_EQ(l.third, 0xFF);
       }},
      {"shared line 0, one field", 0x420, "3\0"s,
       [](auto& e) { EXPECT_EQ(e.sharedLines[0].fieldsRead, 1); EXPECT_EQ(e.sharedLines[0].first, 3); }},
      {"shared line 10 ignored", 0x42A, "5\0"s,
       [](auto& e) { for (const auto& l : e.sharedLines) EXPECT_EQ(l.fieldsRead, 0); }},
      {"associated", 0x433, "8009\0"s, [](auto& e) { EXPECT_EQ(e.associated, 0x8009); }},
      {"ignored token 0x105", 0x105, "1\0"s, [](auto& e) { EXPECT_EQ(e.number, ""); EXPECT_EQ(e.options, 0u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each row, so no row depends on the order of the table.
    CExtension ext(0x8001, 0);
    Load(ext, c.token, c.value);
    c.check(ext);
  }
}

TEST_F(ExtensionRecordTest, EmptyValueChangesNothingHarmful) {
  CExtension ext(0x8001, 0);
  // Sweeps the whole token range, unused tokens included. With a null pointer and length 0 the
  // loader must check the length before it reads a byte.
  for (std::uint16_t token = 0x100; token <= 0x440; ++token) ext.SetItem(token, nullptr, 0);
  EXPECT_EQ(ext.keyCount, 0);  // 0x11F without its count field
  EXPECT_EQ(ext.number, "");
  for (const auto& l : ext.sharedLines) EXPECT_EQ(l.fieldsRead, 0);
}

TEST_F(ExtensionRecordTest, KeyAndAcdItemsAreBounded) {
  CExtension ext(0x8001, 0);
  // 0x18005 needs 17 bits, so a key word cut to 16 bits would fail the checks below.
  const std::string word = "18005";
  ext.SetKeyItem(5, Bytes(word), word.size());
  ext.SetKeyItem(999, Bytes(word), word.size());
  ext.SetKeyItem(1000, Bytes(word), word.size());  // outside the 1000 words: ignored
  EXPECT_EQ(ext.keys[5], 0x18005);
  EXPECT_EQ(ext.keys[999], 0x18005);

  // Forty characters without an ending NUL: the length alone bounds the read.
  const std::string longText(40, 'x');
  ext.SetAcdItem(7, Bytes(longText), longText.size());
  // The second item for number 7 replaces the name in the existing entry instead of adding
  // another. The explicit length 4 keeps the NUL in the string.
  ext.SetAcdItem(7, Bytes(std::string("555\0", 4)), 4);
  ASSERT_EQ(ext.acdNumbers.size(), 1u);
  EXPECT_EQ(ext.acdNumbers[0].number, 7);
  EXPECT_EQ(ext.acdNumbers[0].name, "555");
}

TEST_F(ExtensionRecordTest, ClearKeyForgetsTheWordAndDeletesItsItem) {
  testsupport::LoadItemText(TOKEN_EXT_NUMBER, 0x8001, "201");
  // The key's index is the offset from token 0x0800, so 0x0803 is key 3, and the item's id is the
  // extension's key.
  testsupport::LoadItemText(0x0803, 0x8001, "18005");
  CExtensionRecords& table = TheConfigImage().extensions;
  ASSERT_EQ(table.FindByKey(0x8001)->keys[3], 0x18005);
  // Both sides must go together: a word cleared in the record alone would leave its item in the
  // store.
  EXPECT_TRUE(table.ClearKey(0x8001, 3));
  EXPECT_EQ(table.FindByKey(0x8001)->keys[3], -1);
  EXPECT_EQ(DataMem().Lookup(0x0803, 0x8001), nullptr);
  // Indexes outside 0 to 999 are refused on both sides, with false as the answer.
  EXPECT_FALSE(table.ClearKey(0x8001, 1000));
  EXPECT_FALSE(table.ClearKey(0x8001, -1));
}

TEST_F(ExtensionRecordTest, SoftPhoneTagByPriority) {
  struct Case {
    std::uint32_t options, flags;
    const char* tag;
  };
  // The order of the tests decides: option 0x800000 gives "SU" even with flag 0x40 set, and flag
  // 0x40 gives "S" even with 0x2000000 set, which alone gives "SH".
  const Case cases[] = {{0x800000, 0x40, "SU"}, {0, 0x2000040, "S"}, {0, 0x2000000, "SH"}, {0, 0, ""}};
  for (const Case& c : cases) {
    CExtension ext(0x8001, 0);
    ext.options = c.options;
    ext.serviceFlags = c.flags;
    // Filled beforehand to show that the tag is overwritten with an empty text when the answer is
    // false.
    std::string tag = "old";
    EXPECT_EQ(ext.GetSoftPhoneTag(tag), *c.tag != '\0');
    EXPECT_EQ(tag, c.tag);
  }
}

// ---- Private directory and user messages ----

TEST_F(ExtensionRecordTest, DirectoryItemsFindOrAppendEntries) {
  using std::string_literals::operator""s;
  CExtension ext(0x8001, 0);
  const std::string two = "7fff\0" "0212345\0"s;
  // The first argument is the entry's index; the value holds selection, number and name, each
  // ended by a NUL. The name may be missing.
  ext.SetDirItem(5, Bytes(two), two.size());
  ASSERT_EQ(ext.privateDirectory.size(), 1u);
  EXPECT_EQ(ext.privateDirectory[0].selection, 0x7FFF);
  EXPECT_EQ(ext.privateDirectory[0].number, "0212345");
  EXPECT_EQ(ext.privateDirectory[0].name.Bytes(), "");  // only two fields

  const std::string three = "305\0" "0299\0" "Anna\0"s;
  // Index 5 is listed already, so its entry is rewritten in place; index 2 is new and gets an
  // entry of its own.
  ext.SetDirItem(5, Bytes(three), three.size());
  ext.SetDirItem(2, Bytes(three), three.size());
  ASSERT_EQ(ext.privateDirectory.size(), 2u);
  EXPECT_EQ(ext.privateDirectory[0].name.Bytes(), "Anna");
  EXPECT_EQ(ext.privateDirectory[0].selection, 0x305);
  // New entries go to the end: index 2 stands after index 5, so a position in the list says
  // nothing about the index.
  EXPECT_EQ(ext.privateDirectory[1].index, 2);
  // The search matches the number too, not just the name. Both entries hold "0299", and the first
  // in the list is returned.
  EXPECT_EQ(ext.FindPrivDirByName("0299"), &ext.privateDirectory[0]);
}

TEST_F(ExtensionRecordTest, ShortNumberLabelLeadsBackToTheEntry) {
  CExtension ext(0x8001, 0);
  ext.privateDirectory.push_back({5, "0212345", PbxText::Held("Anna"), 0x7FFF});
  const CPrivDirEntry& e = ext.privateDirectory[0];
  // The prefix is followed by the index, padded with zeros to the given width: "8" and 5 in two
  // digits make "805".
  EXPECT_EQ(PrivDirNumberText(e, "8", 2), "805");
  EXPECT_EQ(PrivDirEntryLabel(e, "8", 2).Bytes(), "805-Anna");
  // A row of the entry carries its index, which leads back to the entry.
  ASSERT_NE(ext.FindEntryByIndex(5), nullptr);
  EXPECT_EQ(ext.FindEntryByIndex(5)->number, "0212345");
  EXPECT_EQ(ext.FindEntryByIndex(6), nullptr);
  // No entry has index 0 here, and the search gives null instead of falling back to the first one.
  EXPECT_EQ(ext.FindEntryByIndex(0), nullptr);
  ext.privateDirectory[0].name = {};
  EXPECT_EQ(PrivDirEntryLabel(e, "8", 2).Bytes(), "805");
}

TEST_F(ExtensionRecordTest, AddAndDeleteDirectoryEntriesWriteTheirItems) {
  testsupport::LoadItemText(TOKEN_EXT_NUMBER, 0x8001, "201");
  // Looks the record up at each use, so no check goes through a pointer taken before a write or a
  // delete.
  auto ext = [] { return TheConfigImage().extensions.FindByKey(0x8001); };
  CExtensionRecords& table = TheConfigImage().extensions;
  ASSERT_TRUE(table.WritePrivDirEntry(0x8001, 4, 0x7FFF, PbxText::Stored("0212345"), PbxText::Stored("Anna")));
  // The token is 0x0300 plus the entry's index, here 4, and the id is the extension's key.
  const CDataMemRec* rec = DataMem().Lookup(0x0304, 0x8001);
  ASSERT_NE(rec, nullptr);
  // 18 bytes with the NULs: 5 for the selection in hex, 8 for the number and 5 for the name. The
  // length is given because the text would otherwise end at the first NUL.
  EXPECT_EQ(std::string(rec->ValueView()), std::string("7fff\0" "0212345\0" "Anna\0", 18));
  ASSERT_EQ(ext()->privateDirectory.size(), 1u);
  EXPECT_TRUE(table.DeletePrivDirEntry(0x8001, 4));
  EXPECT_TRUE(ext()->privateDirectory.empty());
  EXPECT_EQ(DataMem().Lookup(0x0304, 0x8001), nullptr);
  EXPECT_TRUE(table.DeletePrivDirEntry(0x8001, 9));  // nothing to delete
}

TEST_F(ExtensionRecordTest, UserMessageItems) {
  using std::string_literals::operator""s;
  CExtension ext(0x8001, 0);
  // Caller key, date and time, caller number (empty here) and text. The empty field keeps its NUL,
  // or the text would move up into the number's place.
  const std::string value = "8012\0" "0c1e0930\0" "\0" "Call me\0"s;
  // The index is the offset from token 0x3000, so 0x3005 is message 5. The two tokens after it lie
  // above and below the range and add nothing.
  ext.SetUserMsgItem(0x3005, Bytes(value), value.size());
  ext.SetUserMsgItem(0x3105, Bytes(value), value.size());  // not a user message
  ext.SetUserMsgItem(0x2FFF, Bytes(value), value.size());
  ASSERT_EQ(ext.userMessages.size(), 1u);
  const CUserMsgEntry& m = ext.userMessages[0];
  EXPECT_EQ(m.index, 5);
  EXPECT_EQ(m.callerKey, 0x8012);
  EXPECT_EQ(m.dateTime >> 16, 0x0C1Eu);     // 30 December
  EXPECT_EQ(m.dateTime & 0xFFFF, 0x0930u);  // 09:48
  EXPECT_EQ(m.callerNumber, "");
  EXPECT_EQ(m.message.Bytes(), "Call me");

  const std::string one = "7fff\0"s;
  ext.SetUserMsgItem(0x3006, Bytes(one), one.size());
  // Without a date field the message carries the marker value instead of a date.
  EXPECT_EQ(ext.userMessages[1].dateTime, CUserMsgEntry::kNewDateTime);

  // The delete of a message's item takes it from the list.
  testsupport::LoadItemValue(0x3005, 0x8001, value);
  testsupport::LoadItemValue(0x3006, 0x8001, one);
  CExtensionRecords& table = TheConfigImage().extensions;
  // Takes the message from the program's record as well as its item from the store; message 6
  // stays. The local record above plays no part in this.
  EXPECT_TRUE(table.DeleteUserMessage(0x8001, 5));
  EXPECT_EQ(table.FindByKey(0x8001)->userMessages.size(), 1u);
  EXPECT_EQ(DataMem().Lookup(0x3005, 0x8001), nullptr);
  EXPECT_TRUE(table.DeleteUserMessage(0x8001, 9));  // nothing to delete
}

// ---- The table ----

TEST_F(ExtensionRecordTest, TableFindsOrAddsByKey) {
  CExtensionRecords table;
  Apply(table, 0x0102, 0x8001, "201");
  // Kept to show that the next item for the same key creates no second record.
  const CExtension* a = table.FindByKey(0x8001);
  // The port comes after the number here: whichever item arrives first creates the record, and the
  // port is filled in later.
  Apply(table, 0x0101, 0x8001, "101");
  EXPECT_EQ(table.FindByKey(0x8001), a);  // an item of a listed key lands in its record
  EXPECT_EQ(a->port.code, 0x0101u);
  Apply(table, 0x0103, 0x8002, "Anna");
  EXPECT_EQ(table.Count(), 2u);
  EXPECT_EQ(table.FindByKey(0x8002)->key, 0x8002);
  EXPECT_EQ(table.FindByKey(0x8003), nullptr);
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
}

TEST_F(ExtensionRecordTest, KeyFromTextPrefersTheNumber) {
  CExtensionRecords table;
  // The record whose name is "21" is listed before the one whose number is "21", so a search that
  // took the first match of either kind would return 0x8001.
  Apply(table, 0x0103, 0x8001, "21");
  Apply(table, 0x0102, 0x8002, "21");
  EXPECT_EQ(table.KeyFromText("21"), 0x8002);
  // 0 means that nothing matched.
  EXPECT_EQ(table.KeyFromText("99"), 0);
  // Extension 0x8003 names 0x8001 as its associated one. The search runs the other way, from the
  // named extension to the one that names it.
  Apply(table, 0x0433, 0x8003, "8001");
  std::uint16_t key = 0;
  EXPECT_TRUE(table.FindAssociatingExtension(0x8001, key));
  EXPECT_EQ(key, 0x8003);
  EXPECT_FALSE(table.FindAssociatingExtension(0x8002, key));
}

TEST_F(ExtensionRecordTest, ListOnPortJoinsSortedNumbers) {
  CExtensionRecords table;
  const struct {
    std::uint16_t key;
    const char* port;
    const char* number;
  } extensions[] = {{0x8001, "305", "202"}, {0x8002, "305", "201"}, {0x8003, "306", "203"},
                    {0xFFFF, "fefe", "4999"}, {0x8004, "fb02", "300"}, {0x8005, "fb03", "301"}};
  for (const auto& e : extensions) {
    Apply(table, 0x0101, e.key, e.port);
    Apply(table, 0x0102, e.key, e.number);
  }
  EXPECT_EQ(table.ListOnPort(0x0305), "201,202");
  EXPECT_EQ(table.ListOnPort(0xFEFE), "4999");  // HDLC
  EXPECT_EQ(table.ListOnPort(0xFB00), "300,301");  // any port of the VPN card is the VPN port
  // A port without extensions gives an empty text, and so does port code 0.
  EXPECT_EQ(table.ListOnPort(0x0909), "");
  EXPECT_EQ(table.ListOnPort(0x0000), "");
}

TEST_F(ExtensionRecordTest, ServiceExtensionsGetTheirPortsAndItems) {
  testsupport::EmptyConfiguration();
  CExtensionRecords& table = TheConfigImage().extensions;
  // Has to produce the two records and, for each, its port and number items in the store; the loop
  // checks both sides.
  ASSERT_TRUE(table.CreateServiceExtensions());
  struct Case {
    std::uint16_t key, port;
    const char* portText;
    const char* number;
  };
  for (const Case& c : {Case{0xFFFF, 0xFEFE, "fefe", "4999"}, Case{0xFFFE, 0xFEFC, "fefc", "4998"}}) {
    SCOPED_TRACE(c.number);
    const CExtension* ext = table.FindByKey(c.key);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->port.code, c.port);
    EXPECT_EQ(ext->onServicePort, 1);
    // Both keys lie in node 31, which counts as local although it is not 0.
    EXPECT_FALSE(ext->IsRemote());
    EXPECT_EQ(ext->number, c.number);
    const CDataMemRec* port = DataMem().Lookup(0x0101, c.key);
    const CDataMemRec* number = DataMem().Lookup(0x0102, c.key);
    ASSERT_TRUE(port && number);
    // Compared as C strings, so the stored values must end in a NUL; the port is written as
    // lower-case hex.
    EXPECT_STREQ(reinterpret_cast<const char*>(port->Value()), c.portText);
    EXPECT_STREQ(reinterpret_cast<const char*>(number->Value()), c.number);
  }
}

}  // namespace
