/*
 * Builds configuration items as raw bytes and brings them into the data memory for tests. The
 * builder's helpers end in Raw, which appends to one list, most of them by way of Text or Number,
 * so chained calls keep their order. SampleConfiguration makes such a list; StoreItems writes a
 * list straight to the data memory, while LoadItems hands each item to LoadItemValue. The map
 * functions key items by token and id, so that two configurations can be compared whatever their
 * order. The fixture empties the data memory around each test.
 */
#include "support/ConfigFixture.h"

#include "support/ItemFeed.h"

#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "support/ConfigGenerator.h"
#include "image/RecordDispatcher.h"

namespace testsupport {

// Callers write 0x7F where a value needs a zero between two fields: "a", 0x7F, "b" is stored as a,
// 0, b, 0. The last zero is added here, and a text can therefore not contain 0x7F itself.
ConfigBuilder& ConfigBuilder::Text(std::uint16_t token, std::uint16_t id, std::string_view text) {
  std::string value(text);
  for (char& c : value)
    if (c == '\x7f') c = '\0';
  value.push_back('\0');
  return Raw(token, id, std::move(value));
}

ConfigBuilder& ConfigBuilder::Number(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  return Text(token, id, HexField(value));
}

// Takes the bytes as they are, with no terminator added and no 0x7F replaced. The same token and
// id given twice stay two items in the list.
ConfigBuilder& ConfigBuilder::Raw(std::uint16_t token, std::uint16_t id, std::string bytes) {
  items_.push_back({token, id, std::move(bytes)});
  return *this;
}

// The items share the extension's key as their id. An empty name leaves item 0x0103 out instead of
// storing an empty text.
ConfigBuilder& ConfigBuilder::Extension(std::uint16_t key, std::uint16_t portCode, std::string_view number,
                                        std::string_view name) {
  Number(0x0101, key, portCode);
  Text(0x0102, key, number);
  if (!name.empty()) Text(0x0103, key, name);
  return *this;
}

// The key number is part of the token: k 999 (0x3E7) gives token 0x0BE7. It must stay below
// 0x0800, or its bits merge with the base. Type 4 with target 0x0015 gives the value 0x00040015.
ConfigBuilder& ConfigBuilder::ProgrammableKey(std::uint16_t extensionKey, std::uint16_t k, std::uint32_t type,
                                              std::uint16_t target) {
  return Number(static_cast<std::uint16_t>(0x0800 | k), extensionKey, type << 16 | target);
}

// The entry's index selects the token and the extension is the id; an 8-bit index keeps the token
// within 0x0300 to 0x03FF.
ConfigBuilder& ConfigBuilder::PrivateDirEntry(std::uint16_t extensionKey, std::uint8_t index,
                                              std::uint32_t selection, std::string_view number,
                                              std::string_view name) {
  return Text(static_cast<std::uint16_t>(0x0300 + index), extensionKey,
              HexField(selection) + '\x7f' + std::string(number) + '\x7f' + std::string(name));
}

ConfigBuilder& ConfigBuilder::Card(std::uint16_t position, std::uint8_t cardType, std::uint8_t plugIn0,
                                   std::uint8_t plugIn1, std::uint8_t plugIn2, std::uint8_t plugIn3) {
  std::string bytes{static_cast<char>(cardType), static_cast<char>(plugIn0), static_cast<char>(plugIn1),
                    static_cast<char>(plugIn2), static_cast<char>(plugIn3)};
  // Goes through Raw because the bytes are codes, not text: Text would turn a plug-in code of 0x7F
  // into zero and append a sixth byte.
  return Raw(TOKEN_CARD_POSITION, position, std::move(bytes));
}

// Here the token is fixed and the index is the id. The fields are told apart by position, so an
// empty one still needs its separator.
ConfigBuilder& ConfigBuilder::PublicDirEntry(std::uint16_t index, std::uint16_t routeSelection, std::uint32_t area,
                                             std::string_view number, std::string_view name) {
  return Text(0x2D20, index,
              HexField(routeSelection) + '\x7f' + HexField(area) + '\x7f' + std::string(number) + '\x7f' +
                  std::string(name));
}

ConfigBuilder& ConfigBuilder::DialCode(std::uint16_t id, std::string_view name, std::string_view codes) {
  return Text(0x3101, id, std::string(name) + '\x7f' + std::string(codes));
}

// Three items under one key. Unlike an extension's name, an empty macro is still stored, as a
// single zero byte.
ConfigBuilder& ConfigBuilder::Carrier(std::uint16_t key, std::string_view name, std::string_view macro,
                                      std::uint16_t selection) {
  Text(0x3103, key, name);
  Text(0x3104, key, macro);
  return Number(0x3105, key, selection);
}

ConfigBuilder& ConfigBuilder::Scale(std::uint16_t carrierKey, std::uint8_t n, std::uint16_t dialCodeId,
                                    std::uint8_t dayMask, std::uint16_t start, std::uint16_t end,
                                    std::uint32_t costPerMinute, std::uint32_t costPerAnswer) {
  std::string fields = HexField(dialCodeId) + '\x7f' + HexField(dayMask) + '\x7f' + HexField(start) + '\x7f' +
                       HexField(end) + '\x7f' + HexField(costPerMinute) + '\x7f' + HexField(costPerAnswer);
  // The scale's number goes into the token's low byte, so scales 0 and 1 of one carrier are items
  // 0x3400 and 0x3401 under the same id.
  return Text(static_cast<std::uint16_t>(0x3400 | n), carrierKey, fields);
}

std::vector<ConfigItem> SampleConfiguration() {
  using namespace sample;
  ConfigBuilder b;
  // System and company 0.
  b.Number(TOKEN_PBX_GENERATION, ID_SYSTEM, kGeneration)
      .Text(0x2701, ID_SYSTEM, "Studio Bellini")
      .Number(0x2710, ID_SYSTEM, 12)  // system type
      .Number(0x2709, ID_SYSTEM, 0x20000)
      .Text(0x7001, 0, "Bellini srl")
      .Number(0x2AE0, 0x0600, kOperator)  // supervisor
      .Number(0x2AF0, 0x0600, kOperator)  // operators of working modes 0 and 1
      .Number(0x2AF1, 0x0600, kSales)
      .Number(0x2801, 0x0700, 0x0C19)     // holidays: 25 December, 1 January
      .Number(0x2801, 0x0701, 0x0101)
      .Text(0x2F01, ID_SYSTEM, "kept though no table shows it");

  // Cards and ports: raw card codes, zero bytes included.
  b.Card(0, 0x21, 0x01).Card(1, 0x05).Card(2, 0x0A, 0x02, 0x02).Card(63, 0x00, 0x00, 0x00, 0x00, 0x7F);
  b.Number(0x3301, 0x0100, 0).Number(0x3306, 0x0100, 25).Number(0x3307, 0x0000, 0xC0A80080);

  // Extensions.
  b.Extension(kOperator, 0x0100, "200", "Reception")
      .Number(0x0111, kOperator, 0x10)  // options
      .ProgrammableKey(kOperator, 0, 1, kSales)
      .ProgrammableKey(kOperator, 1, 1, kManager)
      .ProgrammableKey(kOperator, 2, 2, 0)  // private-directory entry 0
      .PrivateDirEntry(kOperator, 0, 0, "0612345678", "Bank")
      .PrivateDirEntry(kOperator, 1, 0x7FFF, "3351234567", "Courier");
  b.Extension(kSales, 0x0101, "201", "Caff\xe8 bar")  // Windows-1252 text
      .ProgrammableKey(kSales, 0, 3, 2)                 // public-directory short number 2
      .PrivateDirEntry(kSales, 0, 0, "0287654321", "Supplier");
  // The address literal is split after \x7f because a hex escape takes in every hex digit that
  // follows, and the 13c4 of the port would become part of it. Key 999 tries a high key number.
  b.Extension(kManager, 0x0200, "202", "Manager")
      .Text(0x011D, kManager, "c0a8000a\x7f" "13c4")  // IP phone address and port
      .Text(0x012B, kManager, std::string(180, 'm') + "@example.com")
      .ProgrammableKey(kManager, 999, 4, 0x0015);
  b.Extension(kWarehouse, 0x0102, "203", "");
  b.Extension(kHdlcService, 0xFEFE, "4999", "");

  // Public directory.
  b.Number(0x2D10, 0, 3)
      .PublicDirEntry(0, 0x7FFF, 0, "0612345678", "Bank")
      .PublicDirEntry(1, 0x0301, 1, "0298765432", "Hotel Roma")
      .PublicDirEntry(2, 0x7FFF, 0, "800123123", "Assistance")
      .PublicDirEntry(3, 0x4001, 2, "0039055111222", "Firenze office")
      .PublicDirEntry(4, 0x7FFF, 0, "112", "Emergency");

  // Least-cost routing.
  b.DialCode(kDialCodeMobile, "Mobile", "3,34,35")
      .DialCode(kDialCodeNational, "National", "0")
      .Carrier(kCarrierA, "TelA", "1055", 0x7FFF)
      .Number(0x3107, kCarrierA, 3600)  // total free time
      .Carrier(kCarrierB, "TelB", "", 0x0300)
      .Scale(kCarrierA, 0, kDialCodeNational, 0x7C, 0x0800, 0x121E, 1200, 500)
      .Scale(kCarrierA, 1, kDialCodeMobile, 0xFF, 0x0000, 0x1700, 2500, 0)
      .Scale(kCarrierB, 0, kDialCodeMobile, 0x83, 0x0000, 0x1700, 1800, 100);
  return b.Items();
}

void StoreItems(const std::vector<ConfigItem>& items) {
  // The size is passed along because values hold zero bytes between their fields.
  for (const auto& i : items) DataMem().Store(i.token, i.id, i.value.data(), i.value.size());
}

void LoadItems(const std::vector<ConfigItem>& items) {
  for (const auto& i : items) LoadItemValue(i.token, i.id, i.value);
}

// Name m goes to token 0x27A0 + m and the company into the id: the second name of company 1 is
// item 0x27A1, 0x0501. More than 96 names would run on into 0x2800.
void LoadWorkingModes(std::uint8_t company, const std::vector<std::string>& names) {
  ConfigBuilder b;
  for (std::size_t m = 0; m < names.size(); ++m)
    b.Text(static_cast<std::uint16_t>(0x27A0 + m), static_cast<std::uint16_t>(0x0500 + company), names[m]);
  LoadItems(b.Items());
}

ConfigItemMap ToItemMap(const std::vector<ConfigItem>& items) {
  ConfigItemMap map;
  // When a token and id occur twice, the later value wins.
  for (const auto& i : items) map[MakeConfigKey(i.token, i.id)] = i.value;
  return map;
}

// The filter is a plain function pointer, so a lambda passed here cannot capture anything.
ConfigItemMap FilterByClass(const ConfigItemMap& map, bool (*keep)(std::uint8_t cls)) {
  ConfigItemMap out;
  for (const auto& [key, value] : map)
    if (keep(ClassOfToken(TokenOfKey(key)))) out.emplace(key, value);
  return out;
}

ConfigItemMap DataMemItems() {
  ConfigItemMap map;
  // Values are copied, so the map stays valid after the data memory changes or is cleared.
  DataMem().ForEach([&](const CDataMemRec& rec) { map[rec.Key()] = std::string(rec.ValueView()); });
  return map;
}

void ConfigFixture::SetUp() {
  // The base comes first because it resets the program's state; the generation is set on the
  // program it leaves.
  AppFixture::SetUp();
  DataMem().Clear();
  theApp().PbxGeneration = sample::kGeneration;
}

void ConfigFixture::TearDown() {
  AppFixture::TearDown();  // checks the records against the data memory first
  DataMem().Clear();
}

void ConfigFixture::LoadSample() { LoadItems(SampleConfiguration()); }

}  // namespace testsupport
