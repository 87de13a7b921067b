/*
 * Turns downloaded ';'-separated text into equally long columns, then reads one model group's
 * neighbouring columns row by row. Each row is stored as a five-text entry whose slots depend on
 * the vendor layout, and the usable entries come back as choices that refer to them by index. The
 * choices therefore hold only as long as the entry list is not cleared or reordered.
 */
#include "ip/ProvisioningCsv.h"

#include <algorithm>

#include "ui_helpers/ValueLists.h"

namespace {

std::string Field(std::string_view text) { return std::string(text.substr(0, kCsvTextMax)); }

// Returns a reference, so the fallback is static and outlives the call. The bounds check lets a
// group reach past the last column and read empty texts.
const std::string& Cell(const CsvColumns& columns, std::size_t column, std::size_t row) {
  static const std::string empty;
  if (column >= columns.size() || row >= columns[column].size()) return empty;
  return columns[column][row];
}

}  // namespace

bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, byte 0xE9 would be -23 and count as below 0x20; the cast keeps
    // accented and UTF-8 text acceptable.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

bool ParseCsvTable(std::string_view body, CsvColumns& columns) {
  body = body.substr(0, kCsvMaxBytes);
  const std::vector<std::string> lines = SplitText(body, '\n');
  // The row and field limits come from SplitText itself, so changing one constant alone must not
  // compile.
  static_assert(kMaxSplitParts == kCsvMaxLines && kMaxSplitParts == kCsvColumns);
  if (lines.size() < 2) return false;
  CsvColumns parsed(kCsvColumns);
  for (auto& column : parsed) column.reserve(lines.size() - 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // A '\r' left on the last field would make HasControlByte reject that row's entry.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> fields = SplitText(line, ';');
    // Short rows are padded so that all columns have the same length, which AppendGroupEntries
    // relies on when it takes the row count from column 0.
    for (std::size_t j = 0; j < kCsvColumns; ++j)
      parsed[j].push_back(j < fields.size() ? Field(fields[j]) : std::string());
  }
  columns = std::move(parsed);
  return true;
}

// The reference is good only until the next append, which may move the entries.
IpPhoneTemplateEntry& IpPhoneTemplateList::Append() { return entries_.emplace_back(); }

void IpPhoneTemplateList::AddNameValue(std::string_view a, std::string_view b) {
  IpPhoneTemplateEntry& e = Append();
  e.text[0] = Field(a);
  e.text[3] = Field(b);
}

void IpPhoneTemplateList::AddNameLabel(std::string_view a, std::string_view b) {
  IpPhoneTemplateEntry& e = Append();
  e.text[0] = Field(a);
  e.text[1] = Field(b);
}

void IpPhoneTemplateList::AddThree(std::string_view a, std::string_view b, std::string_view c) {
  IpPhoneTemplateEntry& e = Append();
  e.text[1] = Field(a);
  e.text[3] = Field(b);
  e.text[4] = Field(c);
}

void IpPhoneTemplateList::AddPair(std::string_view a, std::string_view b) {
  IpPhoneTemplateEntry& e = Append();
  e.text[3] = Field(a);
  e.text[4] = Field(b);
}

void IpPhoneTemplateList::AddFull(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                  std::string_view e) {
  IpPhoneTemplateEntry& entry = Append();
  entry.text = {Field(a), Field(b), Field(c), Field(d), Field(e)};
}

// Must agree with the Add call each layout uses in AppendGroupEntries: B2 passes (second, file,
// label) to AddThree, which fills texts 1, 3 and 4, hence {4, 3, 1}.
EntryTexts TextsOf(EntryLayout layout) {
  switch (layout) {
    case EntryLayout::A: return {0, 3, -1};
    case EntryLayout::A2: return {0, 1, -1};
    case EntryLayout::B: return {4, 3, -1};
    case EntryLayout::B2: return {4, 3, 1};
    case EntryLayout::B3: return {4, 3, 0};
  }
  return {0, 3, -1};
}

std::vector<VersionChoice> AppendGroupEntries(const CsvColumns& columns, std::size_t first, EntryLayout layout,
                                              IpPhoneTemplateList& entries) {
  std::vector<VersionChoice> choices;
  const std::size_t rows = columns.empty() ? 0 : columns[0].size();
  const EntryTexts texts = TextsOf(layout);
  for (std::size_t row = 0; row < rows; ++row) {
    auto cell = [&](std::size_t offset) -> const std::string& { return Cell(columns, first + offset, row); };
    const std::string& label = cell(0);
    switch (layout) {
      case EntryLayout::A:
        // Skips the whole row, so no index is used up. Rows "v1;f1", ";f2", "v3;f3" on an empty
        // list give v3 index 1 here, but index 2 under layout B.
        if (label.empty()) continue;
        entries.AddNameValue(label, cell(1));
        break;
      case EntryLayout::A2:
        if (label.empty()) continue;
        entries.AddNameLabel(label, cell(1));
        break;
      case EntryLayout::B: entries.AddPair(cell(1), label); break;
      case EntryLayout::B2: entries.AddThree(cell(1), cell(2), label); break;
      case EntryLayout::B3: entries.AddFull(cell(1), cell(2), cell(3), cell(4), label); break;
    }
    // Counts entries already in the list before this call, so it is not the row number in general.
    const int index = entries.Count() - 1;
    const IpPhoneTemplateEntry& entry = entries.Entry(index);
    if (label.empty() && layout != EntryLayout::B3) continue;
    // Field cuts at 260 characters, one more than kFirmwareFileMax, so a file name that was cut
    // short is too long to be offered.
    bool offered = entry.text[static_cast<std::size_t>(texts.label)].size() <= kVersionLabelMax &&
                   entry.text[static_cast<std::size_t>(texts.file)].size() <= kFirmwareFileMax;
    // The Thomson firmware name is kept as the selection's file too.
    if (layout == EntryLayout::B3) offered = offered && entry.text[0].size() <= kFirmwareFileMax;
    // Checks all five texts, not just the label and file, because the other values of the entry
    // come from the same download.
    for (const std::string& text : entry.text) offered = offered && !HasControlByte(text);
    if (offered) choices.push_back({entry.text[static_cast<std::size_t>(texts.label)], index});
  }
  return choices;
}
