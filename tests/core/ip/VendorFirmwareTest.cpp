// The firmware item each vendor page writes for a chosen version, and the
// texts the group's selection keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ip/VendorFirmware.h"

namespace {

// '|' stands for the field separator.
std::string WithSeparators(std::string text) {
  // A \x escape takes in all hex digits after it, so "\x7Ffw" in a literal would not end at 7F.
  // Replacing '|' afterwards avoids that.
  for (char& c : text)
    if (c == '|') c = 0x7F;
  return text;
}

IpPhoneTemplateEntry EntryOf(ProvisioningFamily family, const std::vector<std::string>& row) {
  CsvColumns columns(kCsvColumns, std::vector<std::string>{""});
  for (std::size_t i = 0; i < row.size(); ++i) columns[i][0] = row[i];
  IpPhoneTemplateList entries;
  AppendGroupEntries(columns, 0, VendorEntryLayout(family), entries);
  // ASSERT_EQ does not compile in a function that returns a value.
  EXPECT_EQ(entries.Count(), 1);
  return entries.Entry(0);
}

TEST(VendorFirmwareTest, EachVendorWritesItsForm) {
  using F = ProvisioningFamily;
  struct Case {
    F family;
    std::vector<std::string> row;  // the group's columns from its label on
    std::string value;
    std::string label;
    std::string file;  // "-": the selection's file is left
  };
  const std::string dir = "prov.example/gs/";
  // Grandstream's "gxp/gxp.bin" gets the directory and %2F for each slash, but its "fw/gxp.bin"
  // stays as it is, while Aastra's "fw/a.st" gets the directory. Thomson's last field moves to the
  // front, and "fw/st/2030" becomes "fw.st.2030".
  const std::vector<Case> cases = {
      {F::Grandstream, {"1.0", "gxp/gxp.bin"}, "prov.example%2Fgs%2Fgxp%2Fgxp.bin", "1.0", "gxp/gxp.bin"},
      {F::Grandstream, {"1.0", "fw/gxp.bin"}, "fw/gxp.bin", "1.0", "fw/gxp.bin"},
      {F::Grandstream, {"1.0", "10.0.0.5"}, "10.0.0.5", "1.0", "10.0.0.5"},
      {F::Aastra, {"3.2", "10.0.0.5"}, "10.0.0.5", "3.2", "10.0.0.5"},
      {F::Aastra, {"3.2", "fw/a.st"}, dir + "fw/a.st", "3.2", "fw/a.st"},
      {F::CiscoLinksys, {"7.1", "spa/x.bin"}, dir + "spa/x.bin", "7.1", "spa/x.bin"},
      {F::Snom, {"8.7.4", "snom/f.bin"}, dir + "snom/f.bin", "8.7.4", "-"},
      {F::Polycom, {"4.0", "p2", "po/f.ld"}, WithSeparators(dir + "po/f.ld|p2"), "4.0", "-"},
      {F::Yealink, {"2.7", "y2", "ye/f.rom"}, WithSeparators(dir + "ye/f.rom|y2"), "2.7", "-"},
      {F::Thomson, {"v1", "fw/st/2030", "p", "q", "st.zz"}, WithSeparators(dir + "st.zz|fw.st.2030|p|q"), "v1", "fw/st/2030"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const IpPhoneTemplateEntry entry = EntryOf(c.family, c.row);
    EXPECT_EQ(FirmwareItemValue(c.family, PbxText::Held(dir), entry).Bytes(), c.value);
    const SelectionTexts texts = SelectionTextsOf(c.family, entry);
    EXPECT_EQ(texts.versionLabel.Bytes(), c.label);
    // An unset file means the selection keeps its own, which is not the same as an empty text.
    if (c.file == "-")
      EXPECT_FALSE(texts.firmwareFile);
    else
      EXPECT_EQ(texts.firmwareFile.value_or(PbxText()).Bytes(), c.file);
  }
}

}  // namespace
