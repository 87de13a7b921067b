// The connection book's lines: any text read as the book's file is read, and
// each entry's line reads back as the same entry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "connection/ConnBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first line names the entry to mark, as the last connection's name.
  std::optional<std::string> lastName;
  if (std::size_t nl = text.find('\n'); nl != std::string_view::npos) {
    lastName = std::string(text.substr(0, nl));
    text.remove_prefix(nl + 1);
  }

  CConnectionBook book;
  std::size_t added = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const int r = book.AddFromLine(line, lastName);
    FUZZ_CHECK(r == 0 || r == 1);
    added += static_cast<std::size_t>(r);
  }
  FUZZ_CHECK(book.Size() == added);

  for (const auto& entry : book.Entries()) {
    const CConnectionEntry& e = *entry;
    FUZZ_CHECK(!e.Name.empty());
    FUZZ_CHECK(book.FindByName(e.Name) == &e);
    FUZZ_CHECK(e.Marked == (lastName && *lastName == e.Name ? 1 : 0));
    FUZZ_CHECK(!e.IsdnNumber || !e.IsdnNumber->empty());
    FUZZ_CHECK(!e.AnalogNumber || !e.AnalogNumber->empty());
    for (const std::string& item : e.ExtraList) FUZZ_CHECK(!item.empty() && item.find(',') == std::string::npos);
    for (std::uint8_t bit : e.ExtraBits) FUZZ_CHECK(bit <= 1);
    FUZZ_CHECK(e.ExtraFlag <= 1);

    // The line written for the entry is always 16 fields and reads back to
    // an entry that writes the same line.
    const std::string line = FormatBookLine(e);
    FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    std::size_t separators = 0;
    for (char c : line) separators += c == ';';
    FUZZ_CHECK(separators == kBookFieldCount - 1);
    CConnectionBook again;
    const std::string cleanName = line.substr(0, line.find(';'));
    if (StripNameQuotes(cleanName).empty()) continue;  // a name of line breaks alone
    FUZZ_CHECK(again.AddFromLine(line, e.Name) == 1);
    const CConnectionEntry& back = *again.Entries().front();
    FUZZ_CHECK(FormatBookLine(back) == line);
    // An entry holding nothing the format leaves out comes back whole.
    if (cleanName == e.Name && line.find_first_of(std::string_view("\r\0", 2)) == std::string::npos) {
      bool clean = true;
      auto plain = [](const std::optional<std::string>& t) {
        return !t || t->find_first_of(std::string_view(";\r\n\0", 4)) == std::string::npos;
      };
      clean = plain(e.IsdnNumber) && plain(e.AnalogNumber) && plain(e.ExtraTextA) && plain(e.ExtraTextB);
      for (const std::string& item : e.ExtraList)
        clean = clean && item.find_first_of(std::string_view(";\r\n\0", 4)) == std::string::npos;
      if (clean) {
        CConnectionEntry expected = e;
        expected.Marked = 1;
        FUZZ_CHECK(back == expected);
      }
    }
  }
  return 0;
}
