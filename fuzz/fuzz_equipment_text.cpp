// The equipment definition text: any lines parsed into the configuration's
// equipment model, whose tables then number the ports of the default cards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "image/ConfigImage.h"
#include "system/EquipmentModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  ResetProgramState();

  // Lines split at line feeds (a NUL ends a line's text early, as it would
  // in the program), closed by an empty line.
  std::vector<std::string> text;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      text.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) text.push_back(current);
  std::vector<const char*> lines;
  for (const std::string& line : text) lines.push_back(line.c_str());
  lines.push_back("");

  CEquipmentModel& model = TheConfigImage().equipment.ModelToLoad();  // the definitions
  ParseSystemTypeText(model, lines.data());

  for (const auto& name : model.portTypeName) FUZZ_CHECK(name.size() <= kTypeNameMax);
  for (const auto& name : model.systemTypeName) FUZZ_CHECK(name.size() <= kTypeNameMax);
  for (const auto& name : model.cardTypeName) FUZZ_CHECK(name.size() <= kTypeNameMax);
  for (const auto& name : model.plugInTypeName) FUZZ_CHECK(name.size() <= kTypeNameMax);
  for (int count : model.cardPortCount) FUZZ_CHECK(count >= 0 && count <= kPortsPerCard);
  for (int count : model.plugInPortCount) FUZZ_CHECK(count >= 0 && count <= kPortsPerCard);
  // An index counts the entries of a physical order, which a text may list
  // more ports in than a card has: its users check it against the port
  // counts, so it only has to stay within the order.
  for (int pos = 0; pos < kCardPositions; ++pos)
    for (int port = 0; port < kPortsPerCard; ++port) {
      FUZZ_CHECK(model.directPortIndex[pos][port] >= -1 && model.directPortIndex[pos][port] < kPhysicalOrderSize);
      for (int m = 0; m < kModulesPerCard; ++m)
        FUZZ_CHECK(model.plugInPortIndex[pos][port][m] >= -1 &&
                   model.plugInPortIndex[pos][port][m] < kPhysicalOrderSize);
    }

  // The parsed tables at work: default cards, their numbering and ports.
  FUZZ_CHECK(WriteDefaultCardCodes(model, false));  // nothing is sent: it cannot fail
  BuildPortNumbering(model);
  BuildCardPortList(model);
  return 0;
}
