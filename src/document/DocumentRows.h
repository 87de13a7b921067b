#pragma once
// The fixed-width rows of the configuration document. Every row starts with
// CR LF; its cells are joined by two blanks, each padded to its column's
// width (right- or left-aligned) and, for a cut column, cut to it. Texts are
// single-byte (Windows-1252) by then, so widths count bytes and characters
// alike. A row is never longer than kDocumentRowMax bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace document {

inline constexpr std::size_t kDocumentRowMax = 1000;
inline constexpr const char* kLineBreak = "\r\n";

struct DocColumn {
  int width = 0;
  bool right = false;  // right-aligned, else left-aligned
  bool cut = false;    // longer texts are cut to the width
};

// One cell: the text padded with blanks to the width, cut to it for a cut
// column (as "%6s", "%-15s", "%-85.85s").
std::string FormatCell(std::string_view text, const DocColumn& column);

// A row: CR LF, then the cells joined by two blanks; a missing cell is
// empty. The whole row is cut at kDocumentRowMax bytes.
std::string FormatRow(const std::vector<DocColumn>& columns, const std::vector<std::string>& cells);
// A heading: the same with a "-" before the first column.
std::string FormatHeading(const std::vector<DocColumn>& columns, const std::vector<std::string>& cells);

// A text of the string table (UTF-8, current language) as document text.
std::string DocText(unsigned stringId);

}  // namespace document
