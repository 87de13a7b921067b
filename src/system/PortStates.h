#pragma once
// The live states of the ports in diagnostic mode: the state block of the
// configuration image, the decoding of the state texts the PBX replies are
// turned into, the picture and colour of a state, and the comparison of the
// configured and the detected equipment.
//
// State texts hold decimal numbers, each followed by the byte 0x7F except the
// last. A card text (reply to the card-state request) holds pairs per port
// entry: K, whose low 16 bits are the destination key with its two bytes
// swapped, and S = state << 24 | flag << 16 | port << 8 | channel. A node
// text (reply to the node-state request) holds triples: A = TEI << 16 |
// destination key with its bytes swapped, the card position, and S.
//
// Everything in these texts comes from the PBX: every index is bounded
// (positions < 64, ports < 16) and only complete entries are decoded. An
// entry whose last number may have been cut by the text's buffer is dropped,
// and a malformed number ends the decoding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "system/EquipmentModel.h"

// The destination key that means "no other party".
constexpr std::uint16_t kNoDestinationKey = 0x7FFF;
// The TEI byte that means "none" (the channel was released).
constexpr std::uint8_t kNoTei = 255;
// Channels of the port monitors: two B channels on a T0 port, eight on S0.
constexpr int kT0Channels = 2;
constexpr int kS0Channels = 8;

struct PortStatePair {
  std::int32_t state = 0;
  std::int32_t flag = 0;
  bool operator==(const PortStatePair&) const = default;
};

// The state block. The port that a popup
// watches is kept by the link supervision (WatchedPort).
struct CDiagnosticState {
  std::array<std::array<PortStatePair, kPortsPerCard>, kCardPositions> current{};
  std::array<std::array<PortStatePair, kPortsPerCard>, kCardPositions> previous{};
  std::array<std::array<std::uint16_t, kPortsPerCard>, kCardPositions> destination{};
};

// Every state, previous state and destination back to 0.
void ClearDiagnosticTable(CDiagnosticState& state);

// One entry of a card text.
struct CardStateEntry {
  std::uint16_t destination = 0;
  std::int32_t state = 0;
  std::int32_t flag = 0;
  int port = 0;
  int channel = 0;
};
// One entry of a node text.
struct NodeStateEntry {
  int tei = 0;
  std::uint16_t destination = 0;
  int card = 0;
  std::int32_t state = 0;
  std::int32_t flag = 0;
  int port = 0;
  int channel = 0;
};

// Decodes a state text of at most `capacity` characters (the size of the
// buffer it was copied into, without its terminator). A text that fills its
// capacity may have been cut: its last, unterminated entry is dropped. A NUL
// ends the text. Entries of ports 16 and above (card text) or of cards 64
// and above (node text) are left out.
std::vector<CardStateEntry> DecodeCardStateText(std::string_view text, std::size_t capacity);
std::vector<NodeStateEntry> DecodeNodeStateText(std::string_view text, std::size_t capacity);

// Applies the card text of `position` to the state block: each entry sets
// its port's destination and current state; the ports whose state differs
// from the previous one are returned as a bit mask (bit n = port n), and the
// previous state takes the current one. Nothing for a position out of range.
std::uint16_t BuildCardRegions(CDiagnosticState& state, int position, std::string_view text, std::size_t capacity);

// One channel label of the equipment view's channel lists (an extension or
// trunk line that uses the IP port or a primary-rate port).
struct CDiagnEth {
  CDiagnEth(std::uint16_t id, std::string_view label);
  std::uint16_t id = 0;
  PortStatePair current;
  PortStatePair previous;
  std::array<std::int32_t, 4> rect{};  // where the view draws the label
  std::string label;                   // the program's text (UTF-8), at most kLabelMax bytes
  std::int32_t reserved = 0;
  std::int32_t channel = -1;  // the channel the record is shown on, -1 none
  static constexpr std::size_t kLabelMax = 100;
};

// The label lists of the equipment view: the Ethernet port, and ports 2..5
// of the CPU card.
struct EquipmentLabelLists {
  std::vector<CDiagnEth> eth;
  std::array<std::vector<CDiagnEth>, 4> trunk;
  void Clear();
};

// Applies a node text to a channel list: the record of each entry's key
// (TEI << 8 | flag) takes the entry's channel, state and label ("code" or
// "code/other party's code" during a call); a record left on a channel that
// is released on another port or card loses its channel. `codeOf` gives the
// short code of a key as the program shows it (UTF-8). Returns the indices
// of the records to redraw.
std::vector<std::size_t> BuildPortRegions(std::vector<CDiagnEth>& list, std::string_view text, std::size_t capacity,
                                          const std::function<std::string(std::uint16_t)>& codeOf);

// The entries of a node text that belong to one port (card, port): what a
// port monitor shows.
std::vector<NodeStateEntry> PortStateEntries(std::string_view text, std::size_t capacity, int card, int port);

// The picture of a state, 0..15: it picks the state's colour and name.
constexpr int kLiveStateCount = 16;
int PortStateImageIndex(std::int32_t state, std::int32_t flag);
// Colour (0x00BBGGRR) and name string id of a picture; white and 0 outside.
std::uint32_t LiveStateColor(int index);
unsigned LiveStateNameId(int index);
// The background of a port label in diagnostic mode (0x00BBGGRR).
std::uint32_t PortStateColor(std::int32_t state, std::int32_t flag);

// The model's detected card and plug-in types become those of the PBX's
// last equipment reply (as the reply handler keeps them).
void TakeReportedEquipment(CEquipmentModel& model);

// Fills cardMatch and plugInMatch of the model from its configured and
// detected types (1 = matches).
void CompareCardsForDiagnostic(CEquipmentModel& model);

// The same on the configuration's model: the detected equipment and its
// comparison are live diagnostic state that no item feeds.
void TakeReportedEquipment();
void CompareCardsForDiagnostic();
