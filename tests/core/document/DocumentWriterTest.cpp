// The sections of the configuration document, each alone, from a small
// configuration loaded item by item; the head lines; the restricted services
// of the numbering plan by profile; the programmable keys of one extension or
// of all; the file name of the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "document/DocumentWriter.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "../../support/RecordsOracle.h"

namespace {

using std::string_literals::operator""s;

// Spells out the padding of the fixed-width columns, so an expected row shows its widths as
// numbers.
std::string Sp(std::size_t n) { return std::string(n, ' '); }

// Fixture for the document's sections. SetUp loads a small set of extensions as stored items, a
// test adds the items its section needs, and a section writer then appends its text to a string
// that is compared with the expected rows. The writers read the shared configuration image, so the
// state is reset both before and after a test. They append and do not clear, which is why tests
// that reuse the string clear it first.
class DocumentWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // Extensions: two plain ones, one with an IP phone, one on the HDLC
    // service port.
    Ext(0x8000, "101", "200", "Reception");
    Ext(0x8001, "102", "201", "Caff\xe8 bar");
    Ext(0x8002, "200", "202", "Manager");
    Item(0x011D, 0x8002, "c0a8000a\0" "13c4"s);
    Item(0x0118, 0x8002, "14");  // Yealink T26P
    Item(0x010B, 0x8002, "001565aabbcc");
    Ext(0xFFFF, "fefe", "4999", "");
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
    // Set after ResetConfigState, so that the reset cannot undo it. The language is fixed as well,
    // because the expected titles and type names are English.
    TheConfigState().PbxGeneration = 6;
    platform::SetUiLanguage(platform::kLangEnglish);
  }

  // Stores an item (its text and a final NUL) and applies it, as a read does.
  static void Item(std::uint16_t token, std::uint16_t id, const std::string& text) {
    // Adds the final NUL, so callers leave it out. A text with embedded NULs must be an s literal:
    // a plain one would turn into a std::string that ends at its first NUL.
    const std::string value = text + '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static void Ext(std::uint16_t key, const char* port, const char* number, const char* name) {
    // Ports are hexadecimal text with the card in the high byte: "101" is printed as 1/01 and
    // "200" as 2/00.
    Item(0x0101, key, port);
    Item(0x0102, key, number);
    Item(0x0103, key, name);
  }
  static void TrunkLines() {
    Item(0x2001, 0x4001, "300");
    Item(0x2001, 0x4002, "301");
  }
};

TEST_F(DocumentWriterTest, HeadGivesTheLanguageAndTheSectionCount) {
  std::string out;
  // The first line is the language as a decimal number, the second the count of sections chosen in
  // the mask: 0x7F has seven bits set, 0x02 only one.
  document::WriteDocumentHead(out, platform::kLangItalian, 0x7F);
  EXPECT_EQ(out, "16\r\n7");
  out.clear();
  document::WriteDocumentHead(out, platform::kLangEnglish, 0x02);
  EXPECT_EQ(out, "9\r\n1");
  EXPECT_EQ(document::SectionCount(0), 0);
  EXPECT_EQ(document::SectionCount(0xFF), 7);  // the bit above the sections counts for nothing
}

TEST_F(DocumentWriterTest, ExtensionsWithoutIpPhoneComeFirstAndServicePortsAreLeftOut) {
  // The IP phone's extension first in the table: it still comes last.
  TheConfigImage().extensions.SortRecords(
      [](auto& records) { std::rotate(records.begin(), records.begin() + 2, records.begin() + 3); });
  std::string out;
  document::WriteExtensions(out, TheConfigImage());
  // The rotation above turned the table order 200, 201, 202 into 202, 200, 201, yet 202 is
  // expected last, since it has the IP phone. Extension 4999 on the service port has no row.
  // Without an IP phone the type is blank, and address, phone and MAC address are "-".
  const std::string expected =
      "\r\n.Extensions"
      "\r\n-Number  Name" + Sp(11) + "  Card/Port" + Sp(3) + "  Type" + Sp(6) + "  IP address" + Sp(5) +
      "  Phone" + Sp(15) + "  MAC-address" + Sp(1) +
      "\r\n   200  Reception" + Sp(6) + "  1/01" + Sp(8) + "  " + Sp(10) + "  -" + Sp(14) + "  -" + Sp(19) +
      "  -" + Sp(11) +
      "\r\n   201  Caff\xe8 bar" + Sp(6) + "  1/02" + Sp(8) + "  " + Sp(10) + "  -" + Sp(14) + "  -" + Sp(19) +
      "  -" + Sp(11) +
      "\r\n   202  Manager" + Sp(8) + "  2/00" + Sp(8) + "  IP" + Sp(8) + "  192.168.000.010" +
      "  Yealink T26P" + Sp(8) + "  001565aabbcc";
  EXPECT_EQ(out, expected);
}

TEST_F(DocumentWriterTest, GroupsListTheirMembersCutTo85) {
  Item(0x2401, 0x2000, "690");
  Item(0x2402, 0x2000, "OPERATOR");
  Item(0x2403, 0x2000, "4");
  Item(0x2404, 0x2000, "8000\0" "8001\0" "8005"s);  // 0x8005 does not exist
  Item(0x2401, 0x2001, "691");
  Item(0x2403, 0x2001, "1");
  std::string out;
  document::WriteGroups(out, TheConfigImage());
  // The list is 13 + 2 + 12 = 27 bytes long, so 58 spaces follow it in the column of 85.
  const std::string members = "200-Reception, 201-Caff\xe8 bar";
  EXPECT_EQ(out, "\r\n\r\n.Groups"
                 "\r\n-Number  Name" + Sp(11) + "  Type" + Sp(8) + "  Extensions list" + Sp(70) +
                 "\r\n   690  OPERATOR" + Sp(7) + "  Progressive" + Sp(1) + "  " + members + Sp(85 - members.size()) +
                 "\r\n   691  " + Sp(15) + "  Parallel" + Sp(4) + "  " + Sp(85));

  // A long list is cut to its column.
  std::string many;
  // Makes extensions 300 to 329, each on its own key and port. Their list would need 30 * 8 + 29 *
  // 2 = 298 bytes, far more than the column's 85.
  for (int i = 0; i < 30; ++i) {
    const auto key = static_cast<std::uint16_t>(0x8010 + i);
    char port[8];
    std::snprintf(port, sizeof port, "%x", 0x0110 + i);
    Ext(key, port, std::to_string(300 + i).c_str(), "Desk");
    char hex[8];
    std::snprintf(hex, sizeof hex, "%x", key);
    many += std::string(hex) + '\0';
  }
  Item(0x2404, 0x2001, many);
  out.clear();
  document::WriteGroups(out, TheConfigImage());
  // Rows begin with their line break and do not end with one, so the last break in the text marks
  // the start of the last row.
  const std::string lastRow = out.substr(out.rfind("\r\n"));
  // Each member with its separator takes 10 bytes. Eight of them fill 80, and the remaining 5 hold
  // "308-D": the cut goes by bytes and may split a name.
  EXPECT_EQ(lastRow, "\r\n   691  " + Sp(15) + "  Parallel" + Sp(4) + "  " +
                         "300-Desk, 301-Desk, 302-Desk, 303-Desk, 304-Desk, 305-Desk, 306-Desk, 307-Desk, 308-D");
}

TEST_F(DocumentWriterTest, TrunkNumbersAndRoutesListTheirTrunkLines) {
  TrunkLines();
  Item(0x2102, 0x0201, "0612345678");
  Item(0x2104, 0x0201, "Main line");
  Item(0x2106, 0x0201, "4001\0" "4002"s);
  // The lines are stored in the reverse of their key order. The route must list them as stored,
  // "0-2, 0-1", because the sequence is part of the route.
  Item(0x2301, 0x0305, "4002\0" "4001"s);
  Item(0x2302, 0x0305, "2");
  std::string out;
  document::WriteTrunkNumbers(out, TheConfigImage());
  EXPECT_EQ(out, "\r\n\r\n.Trunk numbers"
                 "\r\n-" + Sp(26) + "Number  Name" + Sp(28) + "  Trunk lines' list" + Sp(38) +
                 "\r\n" + Sp(22) + "0612345678  Main line" + Sp(23) + "  0-1, 0-2" + Sp(47));
  out.clear();
  document::WriteRoutes(out, TheConfigImage());
  EXPECT_EQ(out, "\r\n\r\n.Routes"
                 "\r\n-   Id  Type" + Sp(8) + "  Trunk lines' list" + Sp(83) +
                 "\r\n    5  Sequential  " + "  0-2, 0-1" + Sp(92));
}

TEST_F(DocumentWriterTest, RestrictedServicesAreListedForTheAdministratorOnly) {
  const std::string resume = "\r\na1" + Sp(8) + "  Resume" + Sp(34);  // a restricted service
  const std::string selection = "\r\n0" + Sp(9) + "  Trunk line selection" + Sp(20);
  struct Case {
    int profile;
    bool restrictedShown;
  };
  // Profiles 2 and 3 see the restricted service and 0 and 1 do not. The trunk line selection row
  // is expected for all four, so a missing Resume cannot come from an empty list.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.profile);
    std::string out;
    document::WriteNumberingPlan(out, TheConfigImage(), c.profile);
    // Searching backwards from position 0 can match only at the start, so this tests the heading
    // as a prefix and leaves the other service rows open.
    EXPECT_EQ(out.rfind("\r\n\r\n.Numbering plan\r\n-Digits" + Sp(4) + "  Service name" + Sp(28) + "\r\n", 0), 0u);
    EXPECT_NE(out.find(selection), std::string::npos);
    EXPECT_EQ(out.find(resume) != std::string::npos, c.restrictedShown);
  }
}

TEST_F(DocumentWriterTest, PublicDirectoryShowsShortNumbers) {
  Item(0x2D10, 0, "3");
  Item(0x2D20, 2, "7fff\0" "0\0" "800123123\0" "Assistance"s);
  std::string out;
  document::WritePublicDirectory(out, TheConfigImage());
  // The prefix is taken from the table, so the test pins only the rule: the prefix, then the
  // item's id 2 as three digits, right-aligned in 7 columns.
  const std::string shortNumber = TheConfigImage().publicDir.Prefix() + "002";
  EXPECT_EQ(out, "\r\n\r\n.Public directory"
                 "\r\n-Short N.  Name" + Sp(28) + "  " + Sp(26) + "Number" +
                 "\r\n" + Sp(7 - shortNumber.size()) + shortNumber + "  Assistance" + Sp(22) + "  " + Sp(23) +
                 "800123123");
}

TEST_F(DocumentWriterTest, KeysOfOneExtensionOrOfAll) {
  // 200 has a software phone "SU" with 8 keys (no model record); 202 a
  // T26P whose own 10 keys are listed in one column, without modules.
  Item(0x0111, 0x8000, "800000");
  // The last four digits of the value are the key of the extension called: 8001 is extension 201.
  Item(0x0800, 0x8000, "18001");  // key 1: extension 201
  Item(0x0800, 0x8002, "18000");  // key 1: extension 200
  std::string one;
  // The last argument picks one extension by its key. Below, 0 stands for all of them.
  document::WriteProgrammableKeys(one, TheConfigImage(), 0x8000);
  std::string expected = "\r\n\r\n.Programmable keys\r\n-Ext. 200-Reception (SU)" + Sp(137 - 23) +
                         "\r\nF1= E.201-Caff\xe8 bar" + Sp(1) + "  " + Sp(20) + "  " + Sp(20);
  // The first column holds the eight keys of the phone, and the two other columns of 20 stay
  // blank. "F2= Free " takes 9 bytes, hence the 20 - 9 spaces.
  for (int k = 2; k <= 8; ++k)
    expected += "\r\nF" + std::to_string(k) + "= Free " + Sp(20 - 9) + "  " + Sp(20) + "  " + Sp(20);
  EXPECT_EQ(one, expected);

  std::string all;
  document::WriteProgrammableKeys(all, TheConfigImage(), 0);
  // Extension 200 comes first in the table, so the full text must begin with exactly what was
  // written for it alone.
  EXPECT_EQ(all.rfind(expected, 0), 0u);
  const std::string t26p = "\r\n-Ext. 202-Manager (Yealink T26P)";
  ASSERT_NE(all.find(t26p), std::string::npos);
  EXPECT_NE(all.find("\r\nF1= E.200-Reception  "), std::string::npos);
  EXPECT_NE(all.find("\r\nF10= Free "), std::string::npos);
  EXPECT_EQ(all.find("DSS"), std::string::npos);  // no module: no DSS table
  // The model's key count and first key are in the record now.
  EXPECT_EQ(TheConfigImage().extensions.FindByKey(0x8002)->keyCount, 10);
}

TEST_F(DocumentWriterTest, WritingEverySectionLeavesTheRecordsAsTheyStand) {
  // Keys on a software phone and on an IP phone, a group, trunk lines and a
  // route: every section has something to list.
  Item(0x0111, 0x8000, "800000");
  Item(0x0800, 0x8000, "18001");
  Item(0x0800, 0x8002, "18000");
  Item(0x2401, 0x2000, "690");
  Item(0x2402, 0x2000, "OPERATOR");
  Item(0x2404, 0x2000, "8000\0" "8001"s);
  TrunkLines();
  // The literal is split after \x7f because the digits of "4002" would otherwise be read as part
  // of the hexadecimal escape.
  Item(0x2301, 0x0301, "4001\x7f" "4002");
  Item(0x2302, 0x0301, "1");
  Item(0x2501, 0x13, "70");
  // The description of the records and the number of items are taken before any section is
  // written. Four passes follow, two profiles by two choices of extension, so a change made by any
  // of them shows at the end.
  const std::string before = TheConfigImage().DescribeRecords();
  const std::size_t items = DataMem().Size();
  for (int profile : {1, 2}) {
    for (std::uint16_t printExtension : {std::uint16_t{0}, std::uint16_t{0x8002}}) {
      std::string out;
      for (document::DocumentSection section : document::kDocumentSections)
        document::WriteSection(out, TheConfigImage(), section, profile, printExtension);
      // Both choices, all extensions and 0x8002 alone, include extension 202, whose first key
      // calls 200. Finding it proves that the keys section was really written.
      EXPECT_NE(out.find("F1= E.200-Reception"), std::string::npos);
    }
  }
  EXPECT_EQ(TheConfigImage().DescribeRecords(), before);
  EXPECT_EQ(DataMem().Size(), items);
  testsupport::ExpectRecordsFollowDataMemory();
}

TEST(DocumentFileNameTest, NameRules) {
  struct Case {
    std::string system;
    std::string file;
  };
  const Case cases[] = {
      {"Main Office", "Main_Office.txt"},
      {"", "Untitled.txt"},
      {"  ", "__.txt"},
      {"../etc/passwd", ".._etc_passwd.txt"},
      {"A\\B:C*D?E\"F<G>H|I", "A_B_C_D_E_F_G_H_I.txt"},
      {"Tab\there\x7f", "Tab_here_.txt"},
      {"Caff\xe8", "Caff\xc3\xa8.txt"},  // Windows-1252 text, UTF-8 file name
      {std::string(120, 'x'), std::string(100, 'x') + ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    EXPECT_EQ(document::DocumentFileName(c.system), c.file);
  }
}

}  // namespace
