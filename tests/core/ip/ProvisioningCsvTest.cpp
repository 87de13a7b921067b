// The provisioning files as the download reads them: bytes to columns, a
// vendor file's columns to each group's entries and offered choices, and the
// locations a download accepts with the request they make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ip/ProvisioningCsv.h"
#include "ip/ProvisioningDownload.h"

namespace {

// The fields of data row `row`, up to the last non-empty one.
std::vector<std::string> Row(const CsvColumns& columns, std::size_t row) {
  std::vector<std::string> fields;
  for (const auto& column : columns) fields.push_back(column.at(row));
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

using Fields = std::vector<std::string>;

TEST(ProvisioningCsvTest, LinesAndFieldsFollowTheSplittingRule) {
  struct Case {
    std::string body;
    std::vector<Fields> rows;
  };
  const std::vector<Case> cases = {
      {"h\na;b;;c;", {{"a", "b", "", "c"}}},
      {"h\r\na;b\r\nc\r\n", {{"a", "b"}, {"c"}}},
      {"h\na;b\nc\n", {{"a", "b"}, {"c"}}},  // the same fields with LF alone
      {"h\na;b;c\nd\n\ne;;f", {{"a", "b", "c"}, {"d"}, {}, {"e", "", "f"}}},  // shorter rows, a blank row
      {"h\n;\n", {{}}},
      {"h\na;;\n", {{"a"}}},
  };
  for (const Case& c : cases) {
    CsvColumns columns;
    ASSERT_TRUE(ParseCsvTable(c.body, columns)) << c.body;
    ASSERT_EQ(columns.size(), kCsvColumns);
    ASSERT_EQ(columns[0].size(), c.rows.size()) << c.body;
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Row(columns, r), c.rows[r]) << c.body << " row " << r;
  }
}

TEST(ProvisioningCsvTest, AFileWithoutADataRowIsRefusedAndLeavesTheColumns) {
  CsvColumns columns(kCsvColumns, std::vector<std::string>{"kept"});
  for (std::string body : {"", "header only", "header only\n"}) {
    EXPECT_FALSE(ParseCsvTable(body, columns)) << body;
    EXPECT_EQ(columns[0], std::vector<std::string>{"kept"});
  }
}

TEST(ProvisioningCsvTest, SizesAreBounded) {
  // 150 lines: the header and 99 rows.
  std::string lines = "h\n";
  for (int i = 1; i < 150; ++i) lines += "row" + std::to_string(i) + "\n";
  CsvColumns columns;
  ASSERT_TRUE(ParseCsvTable(lines, columns));
  EXPECT_EQ(columns[0].size(), 99u);
  EXPECT_EQ(columns[0].back(), "row99");

  // 12000 bytes: only the first 10000 are read; the line cut there is whole.
  std::string big = "h\n" + std::string(9994, 'x') + "\nabcdefghij\n";
  ASSERT_GT(big.size(), 10000u);
  ASSERT_TRUE(ParseCsvTable(big + std::string(2000, 'y'), columns));
  ASSERT_EQ(columns[0].size(), 2u);
  EXPECT_EQ(columns[0][1], "abc");

  // 150 fields: 100 columns; a 300-character field is cut to 260.
  std::string wide = "h\n";
  for (int i = 0; i < 150; ++i) wide += std::to_string(i) + ";";
  ASSERT_TRUE(ParseCsvTable(wide + "\n" + std::string(300, 'z'), columns));
  EXPECT_EQ(columns[99][0], "99");
  EXPECT_EQ(columns[0][1].size(), kCsvTextMax);
}

struct Offered {
  std::string label;
  int entry;
  bool operator==(const Offered&) const = default;
};

std::vector<Offered> Choices(const std::string& body, std::size_t first, EntryLayout layout,
                             IpPhoneTemplateList& entries) {
  CsvColumns columns;
  EXPECT_TRUE(ParseCsvTable(body, columns));
  std::vector<Offered> out;
  for (const VersionChoice& c : AppendGroupEntries(columns, first, layout, entries)) out.push_back({c.label, c.entry});
  return out;
}

TEST(ProvisioningCsvTest, EachLayoutFillsItsTextsAndOffersItsRows) {
  // Group 1 of a two-column layout: columns 2 and 3.
  const std::string pairs = "h\nx;y;1.0;a.bin\nx;y;;\nx;y;2.0;b.bin\n";
  IpPhoneTemplateList a;
  EXPECT_EQ(Choices(pairs, 2, EntryLayout::A, a), (std::vector<Offered>{{"1.0", 0}, {"2.0", 1}}));
  ASSERT_EQ(a.Count(), 2);  // the unlabelled row gives no entry
  EXPECT_EQ(a.Entry(1).text[0], "2.0");
  EXPECT_EQ(a.Entry(1).text[3], "b.bin");

  IpPhoneTemplateList a2;
  Choices(pairs, 2, EntryLayout::A2, a2);
  EXPECT_EQ(a2.Entry(0).text[1], "a.bin");

  // Under B every row is an entry: the blank row before a labelled one does
  // not shift which entry the later choice stands for.
  IpPhoneTemplateList b;
  EXPECT_EQ(Choices(pairs, 2, EntryLayout::B, b), (std::vector<Offered>{{"1.0", 0}, {"2.0", 2}}));
  ASSERT_EQ(b.Count(), 3);
  EXPECT_EQ(b.Entry(2).text[3], "b.bin");
  EXPECT_EQ(b.Entry(2).text[4], "2.0");

  IpPhoneTemplateList b2;
  EXPECT_EQ(Choices("h\n1.0;s1;f1\n\n2.0;s2;f2\n", 0, EntryLayout::B2, b2),
            (std::vector<Offered>{{"1.0", 0}, {"2.0", 2}}));
  EXPECT_EQ(b2.Entry(2).text, (std::array<std::string, 5>{"", "s2", "", "f2", "2.0"}));

  // Thomson: every row offered, an empty label too.
  IpPhoneTemplateList b3;
  EXPECT_EQ(Choices("h\nv1;fw/a;p;q;file\n;;;;\n", 0, EntryLayout::B3, b3),
            (std::vector<Offered>{{"v1", 0}, {"", 1}}));
  EXPECT_EQ(b3.Entry(0).text, (std::array<std::string, 5>{"fw/a", "p", "q", "file", "v1"}));
}

TEST(ProvisioningCsvTest, UnfitEntriesAreKeptButNotOffered) {
  const std::string longLabel(100, 'L');
  const std::string longFile(260, 'F');
  const std::string body = "h\nok1;f\n" + longLabel + ";f\nok2;" + longFile + "\nbad\x7f;f\nbad;f\x01x\nok3;f\n";
  for (EntryLayout layout : {EntryLayout::A, EntryLayout::B}) {
    IpPhoneTemplateList entries;
    EXPECT_EQ(Choices(body, 0, layout, entries), (std::vector<Offered>{{"ok1", 0}, {"ok3", 5}}));
    EXPECT_EQ(entries.Count(), 6);
  }
  // The longest label and file that still fit.
  IpPhoneTemplateList entries;
  EXPECT_EQ(Choices("h\n" + std::string(99, 'L') + ";" + std::string(259, 'F'), 0, EntryLayout::A, entries).size(),
            1u);
}

TEST(ProvisioningCsvTest, LocationsMakeTheirRequestOrNone) {
  struct Case {
    std::string location;
    std::string host;  // empty: refused
    int port;
    std::string target;
  };
  const std::vector<Case> cases = {
      {"host/dir/", "host", 80, "/dir/GS.csv"},
      {"prov.example/", "prov.example", 80, "/GS.csv"},
      {"127.0.0.1:8080/d/", "127.0.0.1", 8080, "/d/GS.csv"},
      {"host/my dir/", "host", 80, "/my%20dir/GS.csv"},
      {"host/a%b~c_d-e/", "host", 80, "/a%25b~c_d-e/GS.csv"},
      {"host/a\r\nX: y/", "host", 80, "/a%0D%0AX%3A%20y/GS.csv"},
      {"host/?q#f/", "host", 80, "/%3Fq%23f/GS.csv"},
      {"http://host/dir/", "", 0, ""},
      {"user@host/dir/", "", 0, ""},
      {"[::1]/dir/", "", 0, ""},
      {"/dir/", "", 0, ""},
      {"host", "", 0, ""},
      {"host:0/", "", 0, ""},
      {"host:65536/", "", 0, ""},
      {"host:/", "", 0, ""},
      {"host:80:80/", "", 0, ""},
      {"999.1.1.1/", "", 0, ""},
      {"1.2.3/", "", 0, ""},
      {"-host/", "", 0, ""},
      {"ho st/", "", 0, ""},
      {"host/" + std::string(255, 'd'), "", 0, ""},  // 260 characters
  };
  for (const Case& c : cases) {
    const auto target = DownloadTargetOf(c.location, "GS.csv");
    if (c.host.empty()) {
      EXPECT_FALSE(target) << c.location;
      continue;
    }
    ASSERT_TRUE(target) << c.location;
    EXPECT_EQ(target->host, c.host) << c.location;
    EXPECT_EQ(target->port, c.port) << c.location;
    EXPECT_EQ(target->target, c.target) << c.location;
  }
  EXPECT_TRUE(DownloadTargetOf("host/" + std::string(254, 'd'), "f"));  // 259 characters
}

}  // namespace
