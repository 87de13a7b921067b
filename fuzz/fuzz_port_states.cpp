// The live port-state texts: any bytes decoded as a card text and as a node
// text, applied to the state block and to a channel list. Every decoded index
// must stay inside its table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "system/PortStates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the capacity of the text's buffer and the position.
  const std::size_t capacity = data[0] % 2 ? size - 1 : (size - 1) / 2;
  const int position = data[0] % 70;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  for (const CardStateEntry& e : DecodeCardStateText(text, capacity)) {
    FUZZ_CHECK(e.port >= 0 && e.port < kPortsPerCard);
    FUZZ_CHECK(e.channel >= 0 && e.channel < 256);
  }
  for (const NodeStateEntry& e : DecodeNodeStateText(text, capacity)) {
    FUZZ_CHECK(e.card >= 0 && e.card < kCardPositions);
    FUZZ_CHECK(e.port >= 0 && e.port < 256 && e.channel >= 0 && e.channel < 256);
  }
  static CDiagnosticState state;
  BuildCardRegions(state, position, text, capacity);
  std::vector<CDiagnEth> list = {CDiagnEth(0x8001, "E.1"), CDiagnEth(0x4001, "T.1")};
  for (std::size_t i : BuildPortRegions(list, text, capacity, [](std::uint16_t key) { return std::to_string(key); }))
    FUZZ_CHECK(i < list.size());
  for (const CDiagnEth& record : list) FUZZ_CHECK(record.label.size() <= CDiagnEth::kLabelMax);
  PortStateEntries(text, capacity, position, data[0] % 17);
  return 0;
}
