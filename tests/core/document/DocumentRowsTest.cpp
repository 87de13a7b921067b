// The fixed-width cells and rows of the configuration document: alignment,
// cut columns, the heading's "-", the 1000-byte bound of a row, and texts of
// the string table turned into single-byte text before they are measured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DocumentRows.h"
#include "platform/Texts.h"

namespace {

using document::DocColumn;

TEST(DocumentRowsTest, CellsArePaddedAndCutAsTheirColumnSays) {
  struct Case {
    std::string text;
    DocColumn column;
    std::string cell;
  };
  const Case cases[] = {
      {"200", {6, true, false}, "   200"},
      {"Name", {8, false, false}, "Name    "},
      {"Extensions list", {5, false, true}, "Exten"},
      {"Extensions list", {5, false, false}, "Extensions list"},  // not cut: runs over
      {"", {3, false, false}, "   "},
      {"abc", {0, false, true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(document::FormatCell(c.text, c.column), c.cell);
  }
}

TEST(DocumentRowsTest, RowsStartWithALineBreakAndStayWithinAThousandBytes) {
  const std::vector<DocColumn> columns{{4, true, false}, {6, false, false}, {3, false, false}};
  EXPECT_EQ(document::FormatRow(columns, {"1", "ab"}), "\r\n   1  ab      " + std::string(3, ' '));
  EXPECT_EQ(document::FormatHeading(columns, {"Id", "Name", "X"}), "\r\n-  Id  Name    X  ");

  const std::string longText(1500, 'x');
  const std::string row = document::FormatRow(columns, {"1", longText, "z"});
  EXPECT_EQ(row.size(), document::kDocumentRowMax);
  EXPECT_EQ(row.substr(0, 10), "\r\n   1  xx");
}

TEST(DocumentRowsTest, StringTableTextsBecomeSingleByteText) {
  platform::SetExtraTexts({{124, "Citt\xc3\xa0", "Citt\xc3\xa0"}});  // "Città" in UTF-8
  EXPECT_EQ(document::DocText(124), "Citt\xe0");
  // Measured as one character: the column keeps its width.
  EXPECT_EQ(document::FormatCell(document::DocText(124), {7, false, false}), "Citt\xe0  ");
  platform::SetExtraTexts({});
}

}  // namespace
