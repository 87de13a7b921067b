#pragma once
// The live state of the ports in diagnostic mode, as the equipment view draws
// it: a state pair and the other party's key per port, the channel labels of
// the CPU card's lists, the comparison of configured and detected cards, and
// the state index that picks a port's colour and name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/EquipmentModel.h"

struct CStatePair {
  std::int32_t state = 0;
  std::int32_t flag = 0;
  bool operator==(const CStatePair&) const = default;
};

struct CDiagnosticState {
  std::array<std::array<CStatePair, kPortsPerCard>, kCardPositions> current{};
  std::array<std::array<CStatePair, kPortsPerCard>, kCardPositions> previous{};
  std::array<std::array<std::uint16_t, kPortsPerCard>, kCardPositions> destination{};
};

// One label of the CPU card's lists: an extension or trunk line reached
// through the Ethernet port or a primary-rate port, with its live state.
struct CDiagnEth {
  static constexpr std::size_t kLabelMax = 100;
  CDiagnEth(std::uint16_t key, std::string_view text);

  std::uint16_t id = 0;
  CStatePair current;
  CStatePair previous;
  std::string label;  // at most 100 characters
  int channel = -1;
};

// The label lists of the view: the Ethernet port, and ports 2..5 of the CPU card.
struct EquipmentLabelLists {
  std::vector<CDiagnEth> eth;
  std::array<std::vector<CDiagnEth>, 4> trunk;
  void Clear();
};

// Both of the configuration image.
CDiagnosticState& TheDiagnosticState();
EquipmentLabelLists& TheEquipmentLabels();

// Every pair and destination of the 64 × 16 ports to 0.
void ClearDiagnosticTable(CDiagnosticState& state);
void ClearDiagnosticTable();

// Takes the equipment the PBX reported into the model's detected types, then
// marks per position whether the card and each plug-in match the configured
// ones (types 0 and 1 are both empty; a configured primary-rate plug-in on
// the first position of a unit always matches).
void CompareCardsForDiagnostic(CEquipmentModel& model);
void CompareCardsForDiagnostic();

// The state index 0..15 of a live state (colour, name and picture).
int PortStateImageIndex(int state, int flag);
// Colour (0x00BBGGRR) and name string id of a state index.
std::uint32_t LiveStateColor(int index);
unsigned LiveStateNameId(int index);

// Decodes the card text of a position (pairs: key with swapped bytes, then
// state << 24 | flag << 16 | port << 8 | channel) into the state; the ports
// whose pair changed since the last decode are returned. Only complete
// entries count; ports 16 and above are skipped.
std::vector<int> BuildCardRegions(CDiagnosticState& state, int position, std::string_view text);

// Decodes a node text (triples: TEI << 16 | key with swapped bytes, card,
// state word) into a label list; true when any label changed.
bool BuildPortRegions(std::vector<CDiagnEth>& list, std::string_view text);

// Splits a state text (decimal numbers separated by 0x7F). A number cut by the
// end of the buffer or not a number ends the list.
std::vector<std::uint32_t> SplitStateNumbers(std::string_view text);
