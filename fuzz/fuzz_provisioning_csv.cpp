// A provisioning file as the download reads it: any bytes become at most 99
// rows of at most 100 fields of at most 260 characters, and every version a
// vendor's groups offer names an entry that exists, fits its selection and
// holds no control byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "ip/ProvisioningCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  CsvColumns columns;
  if (!ParseCsvTable(body, columns)) {
    FUZZ_CHECK(columns.empty());
    return 0;
  }
  FUZZ_CHECK(columns.size() == kCsvColumns);
  const std::size_t rows = columns[0].size();
  FUZZ_CHECK(rows >= 1 && rows <= kCsvMaxLines - 1);
  for (const auto& column : columns) {
    FUZZ_CHECK(column.size() == rows);
    for (const auto& text : column) FUZZ_CHECK(text.size() <= kCsvTextMax);
  }

  // Every layout over the group offsets the vendor files use (and past the
  // last column).
  for (EntryLayout layout : {EntryLayout::A, EntryLayout::A2, EntryLayout::B, EntryLayout::B2, EntryLayout::B3}) {
    for (std::size_t first : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{30}, std::size_t{99}}) {
      IpPhoneTemplateList entries;
      const std::vector<VersionChoice> choices = AppendGroupEntries(columns, first, layout, entries);
      FUZZ_CHECK(entries.Count() <= static_cast<int>(rows));
      const EntryTexts texts = TextsOf(layout);
      int previous = -1;
      for (const VersionChoice& choice : choices) {
        FUZZ_CHECK(choice.entry > previous && choice.entry < entries.Count());
        previous = choice.entry;
        const IpPhoneTemplateEntry& entry = entries.Entry(choice.entry);
        FUZZ_CHECK(choice.label == entry.text[static_cast<std::size_t>(texts.label)]);
        FUZZ_CHECK(choice.label.size() <= kVersionLabelMax);
        FUZZ_CHECK(entry.text[static_cast<std::size_t>(texts.file)].size() <= kFirmwareFileMax);
        for (const auto& text : entry.text) {
          FUZZ_CHECK(text.size() <= kCsvTextMax);
          for (char c : text) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
      }
    }
  }
  return 0;
}
