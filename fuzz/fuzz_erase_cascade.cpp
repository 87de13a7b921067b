// The link during an erase cascade: a small office is read as from the PBX,
// then an extension, a trunk line, a group, a DDI table, a carrier, a
// company or a route is erased while connected, and
// every wait for an acknowledge hands the reply dispatcher the frames the
// input holds for it (any code, id and payload) before it acknowledges. The
// PBX may add records and entries, change values and replace lists during
// any wait; nothing it sends may make the cascade touch freed memory. An
// erase that ends leaves nothing of its record in the data memory; one that
// stops (the PBX kept announcing items of the record) keeps its record.
//
// Input: byte 0 picks the cascade; then, wait by wait, a count byte and that
// many frames of code (2 bytes), id (2 bytes), length (1 byte) and payload.
// Waits after the input's end are acknowledged with nothing before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "rules/ExtensionDelete.h"
#include "rules/GroupRules.h"
#include "rules/TrunkRules.h"
#include "rules/WorkingModeRules.h"
#include "store/DataMem.h"
#include "store/ConfigState.h"
#include "store/PbxFrames.h"
#include "store/PbxLink.h"
#include "store/PbxReplies.h"

namespace {

constexpr std::uint16_t kExtensionA = 0x8000, kExtensionB = 0x8001, kExtensionC = 0x8002;
constexpr std::uint16_t kGroup = 0x2000, kLine = 0x4000, kRoute = 0x0300, kDdiTable = 0x0E00, kCarrier = 0x0B01;
constexpr std::uint8_t kCompany = 1;

// Items of the office as the PBX streams them; '|' stands for the NUL that
// ends each field.
struct OfficeItem {
  std::uint16_t token, id;
  std::string_view value;
};
constexpr OfficeItem kOffice[] = {
    {0x0101, kExtensionA, "100|"}, {0x0102, kExtensionA, "200|"}, {0x0103, kExtensionA, "A|"},
    {0x3000, kExtensionA, "8002|0|202|call back|"},  // a user message left by C
    {0x2900, kExtensionA, "250|Sales|"},              // an ACD number
    {0x0101, kExtensionB, "101|"}, {0x0102, kExtensionB, "201|"}, {0x0103, kExtensionB, "B|"},
    {0x0433, kExtensionB, "8000|"},                   // associated extension: A
    {0x0122, kExtensionB, "8000|"},                   // wrong-dialling destination: A
    {0x0300, kExtensionB, "ffff|123|Home|"},          // a private directory entry
    {0x0101, kExtensionC, "102|"}, {0x0102, kExtensionC, "202|"},
    {0x3000, kExtensionC, "8000|0|200|hello|"},       // a user message left by A
    {0x2401, kGroup, "690|"}, {0x2402, kGroup, "OPERATOR|"}, {0x2404, kGroup, "8000|8001|"},
    {0x24B3, kGroup, "8000|"},                        // diverts to A
    {0x2401, 0x2001, "691|"}, {0x24B3, 0x2001, "2000|"},  // diverts to the group
    {0x7001, 0x0000, "Office|"}, {0x2AF0, 0x0600, "2000|"}, {0x2AF1, 0x0600, "8000|"},
    {0x2001, kLine, "0|"}, {0x2001, 0x4001, "0|"},
    {0x2301, kRoute, "4000|4001|"},                   // route 0 over both lines
    {0x2301, 0x0301, "4000|"},                        // route 1 over the first
    {0x2102, 0x0200, "0551000|"}, {0x2106, 0x0200, "4000|4001|"},  // a trunk number over both
    {0x3103, 0x0B01, "Carrier|"}, {0x3105, 0x0B01, "4000|"},       // a carrier selecting the line
    {0x3400, 0x0B01, "a00|7c|800|121e|4b0|1f4|"},                   // with a scale
    {0x3500, kDdiTable, "DDI 1|"}, {0x3501, kDdiTable, "20|"},       // a DDI table
    {0x3601, kDdiTable, "21|8000|Front|"}, {0x3602, kDdiTable, "22|2000|Ops|"},
    {0x011B, kExtensionB, "e00|"},                                   // B uses it
    {0x21B0, 0x0200, "e00|"},                                        // and so does the trunk number
    {0x7001, 0x0001, "Branch|"}, {0x27A0, 0x0501, "Day|"}, {0x27A1, 0x0501, "Night|"},  // company 1
    {0x2AF0, 0x0601, "8001|"},                                       // B its operator
    {0x0114, kExtensionA, "300|"},                                   // A's default route: route 0
};

// Whether an item belongs to the record the case erases.
bool ItemOfErased(unsigned erase, std::uint16_t token, std::uint16_t id) {
  switch (erase) {
    case 0: return id == kExtensionA && ((token & 0xF000) == 0 || (token >> 8) == 0x30 || (token >> 8) == 0x29);
    case 1: return id == kLine && (token >> 8) == 0x20;
    case 2: return id == kGroup && ((token >> 8) == 0x24 || (token >> 8) == 0x29);
    case 3: return id == kDdiTable && (token >> 8) >= 0x35 && (token >> 8) <= 0x37;
    case 4: return id == kCarrier && ((token >> 8) == 0x34 || ((token >> 8) == 0x31 && token != 0x3101));
    case 5:
      return (id == kCompany && token == 0x7001) || (id == 0x0500 + kCompany && token >= 0x27A0 && token <= 0x27DF) ||
             (id == 0x0600 + kCompany && (token >> 8) == 0x2A);
    default: return id == kRoute && (token >> 8) == 0x23;
  }
}

// Whether the image still lists the record the case erases.
bool Listed(unsigned erase) {
  const CConfigImage& image = TheConfigImage();
  switch (erase) {
    case 0: return image.extensions.FindByKey(kExtensionA);
    case 1: return image.trunkLines.FindByKey(kLine);
    case 2: return image.groups.FindByKey(kGroup);
    case 3: return image.ddiTables.FindByKey(kDdiTable);
    case 4: return image.lcr.FindCarrier(kCarrier);
    case 5: return image.companies.FindByKey(kCompany);
    default: return image.routes.FindByKey(kRoute);
  }
}

void Dispatch(std::uint16_t code, std::uint16_t id, const std::uint8_t* payload, std::size_t length) {
  store::DispatchPbxFrame({id, code, payload, static_cast<std::uint16_t>(length)});
}

void ReadOffice() {
  for (const OfficeItem& item : kOffice) {
    std::vector<std::uint8_t> value(item.value.begin(), item.value.end());
    for (std::uint8_t& b : value)
      if (b == '|') b = 0;
    Dispatch(item.token, item.id, value.data(), value.size());
  }
  TheConfigImage().FinishLoad();
  // A sort of a list view rebuilds the list with room for exactly its
  // records, so the first record added moves it.
  CConfigImage& image = TheConfigImage();
  image.extensions.SortRecords([](auto&) {});
  image.groups.SortRecords([](auto&) {});
  image.trunkLines.SortRecords([](auto&) {});
  image.routes.SortRecords([](auto&) {});
  image.companies.SortRecords([](auto&) {});
}

// The PBX at the other end: every request goes out, and every wait for its
// acknowledge first delivers the input's frames for that wait.
class FuzzedLink : public PbxLinkInterface {
 public:
  FuzzedLink(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}
  bool IsConnected() const override { return true; }
  bool SendLocked(const std::vector<std::uint8_t>& /*frame*/, unsigned /*timeoutMs*/) override { return true; }
  void ReleaseLock() override {}
  AckResult WaitAck() override {
    std::size_t count = at_ < end_ ? *at_++ : 0;
    for (; count > 0 && end_ - at_ >= 5; --count) {
      const auto code = static_cast<std::uint16_t>(at_[0] << 8 | at_[1]);
      const auto id = static_cast<std::uint16_t>(at_[2] << 8 | at_[3]);
      const std::size_t length = std::min<std::size_t>(at_[4], static_cast<std::size_t>(end_ - at_ - 5));
      Dispatch(code, id, at_ + 5, length);
      at_ += 5 + length;
    }
    return AckResult::Acknowledged;
  }
  void OnLinkLost() override {}

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  if (size == 0) return 0;
  ResetProgramState();
  TheConfigState().PbxGeneration = 6;  // a PBX that acknowledges
  ReadOffice();

  FuzzedLink link(data + 1, size - 1);
  SetPbxLink(&link);
  CConfigImage& image = TheConfigImage();
  const unsigned erase = data[0] % 7u;
  bool done = false;
  switch (erase) {
    case 0: done = DeleteExtension(image.extensions, kExtensionA); break;
    case 1: done = EraseTrunkLine(image.trunkLines, kLine); break;
    case 2: done = EraseGroup(image.groups, kGroup); break;
    case 3: done = EraseDdiTable(image.ddiTables, kDdiTable, nullptr); break;
    case 4: done = EraseCarrier(image.lcr, kCarrier); break;
    case 5: done = EraseCompany(image.companies, kCompany); break;
    default: done = EraseRoute(image.routes, kRoute); break;
  }
  SetPbxLink(nullptr);
  // Every wait was acknowledged: the erase ends with nothing of the record
  // left, or stops because the PBX kept announcing it, and keeps the record.
  if (done) {
    for (sConfigKey key : DataMem().Keys()) FUZZ_CHECK(!ItemOfErased(erase, TokenOfKey(key), IdOfKey(key)));
  } else {
    FUZZ_CHECK(Listed(erase));
  }

  CheckDataMemory();
  CheckImageBounds();
  return 0;
}
