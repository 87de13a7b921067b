/*
 * Turns cell texts into padded rows of bounded length. FormatRow and FormatHeading differ only in
 * the prefix they hand to Join, which builds the row through FormatCell.
 */
#include "document/DocumentRows.h"

#include "platform/Encoding.h"
#include "platform/Texts.h"

namespace document {

namespace {

// `row` arrives holding the prefix, which counts toward the bound. A missing cell is still padded,
// so the columns after it stay aligned; cells beyond the last column are ignored.
std::string Join(const std::vector<DocColumn>& columns, const std::vector<std::string>& cells, std::string row) {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) row += "  ";
    row += FormatCell(c < cells.size() ? std::string_view(cells[c]) : std::string_view(), columns[c]);
    // Nothing past the row's bound is kept, so nothing more is built.
    if (row.size() >= kDocumentRowMax) break;
  }
  if (row.size() > kDocumentRowMax) row.resize(kDocumentRowMax);
  return row;
}

}  // namespace

std::string FormatCell(std::string_view text, const DocColumn& column) {
  // A negative width counts as zero; converted directly it would become a huge unsigned number.
  const std::size_t width = column.width > 0 ? static_cast<std::size_t>(column.width) : 0;
  if (column.cut && text.size() > width) text = text.substr(0, width);
  // A cell is never longer than a row can hold.
  if (text.size() > kDocumentRowMax) text = text.substr(0, kDocumentRowMax);
  // With width 6, right-aligned "205" gets three blanks in front. A longer text in an uncut column
  // pushes the rest of the row to the right.
  if (text.size() >= width) return std::string(text);
  const std::string padding(width - text.size(), ' ');
  return column.right ? padding + std::string(text) : std::string(text) + padding;
}

std::string FormatRow(const std::vector<DocColumn>& columns, const std::vector<std::string>& cells) {
  return Join(columns, cells, kLineBreak);
}

std::string FormatHeading(const std::vector<DocColumn>& columns, const std::vector<std::string>& cells) {
  return Join(columns, cells, std::string(kLineBreak) + "-");
}

std::string DocText(unsigned stringId) { return platform::Utf8ToCp1252Lossy(platform::LoadText(stringId)); }

}  // namespace document
