#pragma once
// A small but realistic configuration, built item by item, for tests of every
// module that reads configuration items: a small office with a few extensions
// (names, ports, programmable keys, private directories), its cards and ports,
// system and company items, a public directory and least-cost routing.
//
// ConfigFixture gives each test an empty data memory and the sample's PBX
// generation; LoadSample() stores and applies the sample as a read does.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/AppFixture.h"

namespace testsupport {

struct ConfigItem {
  std::uint16_t token = 0;
  std::uint16_t id = 0;
  std::string value;  // stored bytes, final NUL included for texts
};

// Items keyed token << 16 | id, values as stored.
using ConfigItemMap = std::map<std::uint32_t, std::string>;

// Builds a configuration item by item, with the value encodings of the PBX.
class ConfigBuilder {
 public:
  // A text; each 0x7F byte separates two fields (stored as NUL); final NUL.
  ConfigBuilder& Text(std::uint16_t token, std::uint16_t id, std::string_view text);
  // A number as lowercase hexadecimal text.
  ConfigBuilder& Number(std::uint16_t token, std::uint16_t id, std::uint32_t value);
  // Raw bytes as they stand.
  ConfigBuilder& Raw(std::uint16_t token, std::uint16_t id, std::string bytes);

  // Extension: port code (0x0101), number (0x0102) and name (0x0103).
  ConfigBuilder& Extension(std::uint16_t key, std::uint16_t portCode, std::string_view number,
                           std::string_view name);
  // Programmable key k (0x0800 | k): key type in bits 16..18, target below.
  ConfigBuilder& ProgrammableKey(std::uint16_t extensionKey, std::uint16_t k, std::uint32_t type,
                                 std::uint16_t target);
  // Private-directory entry (0x0300 + index): selection, number, name.
  ConfigBuilder& PrivateDirEntry(std::uint16_t extensionKey, std::uint8_t index, std::uint32_t selection,
                                 std::string_view number, std::string_view name);
  // Card at a position (0x3201): five raw bytes, card type and four plug-ins.
  ConfigBuilder& Card(std::uint16_t position, std::uint8_t cardType, std::uint8_t plugIn0 = 0,
                      std::uint8_t plugIn1 = 0, std::uint8_t plugIn2 = 0, std::uint8_t plugIn3 = 0);
  // Public-directory entry (0x2D20): route selection, area, number, name.
  ConfigBuilder& PublicDirEntry(std::uint16_t index, std::uint16_t routeSelection, std::uint32_t area,
                                std::string_view number, std::string_view name);
  // Least-cost routing: dialling code (0x3101), carrier (0x3103..0x3105) and
  // scale of charges (0x3400 | n) with its six number fields.
  ConfigBuilder& DialCode(std::uint16_t id, std::string_view name, std::string_view codes);
  ConfigBuilder& Carrier(std::uint16_t key, std::string_view name, std::string_view macro, std::uint16_t selection);
  ConfigBuilder& Scale(std::uint16_t carrierKey, std::uint8_t n, std::uint16_t dialCodeId, std::uint8_t dayMask,
                       std::uint16_t start, std::uint16_t end, std::uint32_t costPerMinute,
                       std::uint32_t costPerAnswer);

  const std::vector<ConfigItem>& Items() const { return items_; }

 private:
  std::vector<ConfigItem> items_;
};

// Keys and values of the sample configuration that tests refer to.
namespace sample {
constexpr unsigned kGeneration = 6;
constexpr std::uint16_t kOperator = 0x8000;    // "200" Reception, analogue port 1/01
constexpr std::uint16_t kSales = 0x8001;       // "201" Sales
constexpr std::uint16_t kManager = 0x8002;     // "202" Manager, on an IP port
constexpr std::uint16_t kWarehouse = 0x8003;   // "203" without a name
constexpr std::uint16_t kHdlcService = 0xFFFF; // "4999" on the HDLC port
constexpr std::uint16_t kCarrierA = 0x0B01;
constexpr std::uint16_t kCarrierB = 0x0B02;
constexpr std::uint16_t kDialCodeMobile = 0x0A00;
constexpr std::uint16_t kDialCodeNational = 0x0A01;
constexpr std::size_t kPublicDirEntries = 5;
}  // namespace sample

// The sample configuration, in the order it was built.
std::vector<ConfigItem> SampleConfiguration();

// Stores items in the data memory only.
void StoreItems(const std::vector<ConfigItem>& items);
// Stores each item and applies it to the configuration image, as a read from
// the PBX or from a file does.
void LoadItems(const std::vector<ConfigItem>& items);
// The working modes 0.. of a company, named as given, loaded from their items
// (0x27A0 + mode) as a read loads them.
void LoadWorkingModes(std::uint8_t company, const std::vector<std::string>& names);

ConfigItemMap ToItemMap(const std::vector<ConfigItem>& items);
// The items of `map` whose token class `keep` accepts.
ConfigItemMap FilterByClass(const ConfigItemMap& map, bool (*keep)(std::uint8_t cls));
// Every item of the data memory.
ConfigItemMap DataMemItems();

// An application fixture whose data memory starts and ends empty and whose
// PBX generation is the sample's.
class ConfigFixture : public AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Stores and applies the sample configuration.
  void LoadSample();
};

}  // namespace testsupport
