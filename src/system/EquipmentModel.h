#pragma once
// The equipment model: the tables read from the built-in definition text, the
// configured and the detected card and plug-in types of the 64 card positions
// (16 units of 4 slots; position = unit × 4 + slot), the port numbering
// derived from them, and the port list of the configuration.
//
// ConfigEquipment() is the model of the current configuration, read-only;
// the configuration image holds it in its equipment table, whose loaders
// alone change it (ConfigEquipmentToLoad).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "system/PortInfo.h"
#include "system/SystemTypes.h"

constexpr int kCardPositions = 64;
constexpr int kSlotsPerUnit = 4;
constexpr int kModulesPerCard = 4;
constexpr int kPortsPerCard = 16;
constexpr int kCardTypeCount = 5;
constexpr int kPlugInTypeCount = 12;

// Whether a plug-in type has a row of the definitions.
constexpr bool ValidPlugInType(int type) { return type >= 0 && type < kPlugInTypeCount; }
constexpr int kSystemCardTypes = 5;      // four offered types and the closing 0
constexpr int kPhysicalOrderSize = 24;   // 23 entries and the end mark
constexpr int kAllowedPlugInRows = 12;   // eleven types and the closing 0
constexpr std::size_t kTypeNameMax = 100;

// Card types.
constexpr int CARD_NONE = 1;     // the empty slot (0 counts as empty too)
constexpr int CARD_CPU = 2;
constexpr int CARD_PLUG_IN = 3;  // a carrier of four plug-in modules
constexpr int CARD_POPC = 4;
// Plug-in types.
constexpr int PLUGIN_NONE = 1;  // (0 counts as empty too)
constexpr int PLUGIN_4BCA = 2;
constexpr int PLUGIN_ISDN_BRI = 4;
constexpr int PLUGIN_1PRI = 5;
constexpr int PLUGIN_CO_MDM = 7;
constexpr int PLUGIN_CO = 8;
constexpr int PLUGIN_2CO_FAX = 9;
constexpr int PLUGIN_2PRI = 10;
constexpr int PLUGIN_4PRI = 11;

// Physical order entries: -1..-4 open and close module 1..4; -5 ends the list.
constexpr int kOrderEnd = -5;

constexpr std::uint16_t TOKEN_CARDS_PER_UNIT = 0x3202;  // id 0
constexpr std::size_t kCardCodeLength = 5;              // card type, four plug-in types

// An empty card or plug-in type: 0 or 1.
constexpr bool IsZeroOrOne(int value) { return value == 0 || value == 1; }
// A primary-rate plug-in: 5, 10 or 11.
constexpr bool IsType5_10_11(int value) {
  return value == PLUGIN_1PRI || value == PLUGIN_2PRI || value == PLUGIN_4PRI;
}

// A model's port list: a copy of the model copies every port (the program's
// one model is never copied; a copy serves as a model kept aside).
class CModelPortList : public CPortList {
 public:
  CModelPortList() = default;
  CModelPortList(const CModelPortList& other) : CPortList() { Append(other); }
  CModelPortList(CModelPortList&&) noexcept = default;
  CModelPortList& operator=(const CModelPortList& other) {
    if (this != &other) {
      clear();
      Append(other);
    }
    return *this;
  }
  CModelPortList& operator=(CModelPortList&&) noexcept = default;
  CModelPortList& operator=(CPortList&& list) noexcept {
    CPortList::operator=(std::move(list));
    return *this;
  }

 private:
  void Append(const CPortList& other) {
    reserve(other.size());
    for (const auto& port : other) push_back(std::make_unique<CPortInfo>(*port));
  }
};

struct CEquipmentModel {
  CEquipmentModel();

  // Card types offered per system type, at most four, closed by 0 (E lines).
  std::array<std::array<std::int32_t, kSystemCardTypes>, kSystemTypeCount> cardTypesOfSystem{};
  // Names in the language of the last parse, at most 100 bytes each.
  std::array<std::string, kPortTypeCount> portTypeName;
  std::array<std::string, kSystemTypeCount> systemTypeName;
  std::array<std::string, kCardTypeCount> cardTypeName;
  std::array<std::string, kPlugInTypeCount> plugInTypeName;
  // By system type (S lines; item 0x3202 overrides the current type's entry).
  std::array<std::uint8_t, kSystemTypeCount> cardsPerUnit{};
  // The same as the definition text gives them, before any item 0x3202.
  std::array<std::uint8_t, kSystemTypeCount> definedCardsPerUnit{};
  // Configured equipment, by position (item 0x3201). Values come from items:
  // check them against the table sizes before use.
  std::array<std::int32_t, kCardPositions> cardType{};
  std::array<std::array<std::int32_t, kModulesPerCard>, kCardPositions> plugInType{};
  // Equipment that the PBX reports as installed (reply 0xFF13).
  std::array<std::int32_t, kCardPositions> detectedCardType{};
  std::array<std::array<std::int32_t, kModulesPerCard>, kCardPositions> detectedPlugInType{};
  // Results of comparing configured and detected equipment (diagnostics).
  std::array<std::array<std::int32_t, kModulesPerCard>, kCardPositions> plugInMatch{};
  std::array<std::int32_t, kCardPositions> cardMatch{};
  // Per position and port number: the index among the card's own ports, or -1.
  std::array<std::array<std::int32_t, kPortsPerCard>, kCardPositions> directPortIndex{};
  // Per position, port number and module: the index within the module's
  // plug-in, or -1.
  std::array<std::array<std::array<std::int32_t, kModulesPerCard>, kPortsPerCard>, kCardPositions>
      plugInPortIndex{};
  // The card's own ports (L lines) and the plug-ins' ports (G lines).
  std::array<std::array<std::int32_t, kPortsPerCard>, kCardTypeCount> cardPortTypes{};
  std::array<std::int32_t, kCardTypeCount> cardPortCount{};
  std::array<std::array<std::int32_t, kPortsPerCard>, kPlugInTypeCount> plugInPortTypes{};
  std::array<std::int32_t, kPlugInTypeCount> plugInPortCount{};
  // Physical order of each card type's ports, ended by kOrderEnd (O lines).
  std::array<std::array<std::int32_t, kPhysicalOrderSize>, kCardTypeCount> physicalOrder{};
  // Per card type, row and module: the plug-in types allowed in that module
  // place, "none" (1) first, closed by 0 (I lines).
  std::array<std::array<std::array<std::int32_t, kModulesPerCard>, kAllowedPlugInRows>, kCardTypeCount>
      allowedPlugIns{};
  CModelPortList portList;
  // Ports taken out of the list because nothing makes or keeps them any more
  // (a card code changed): a page or a rule may still hold one across its
  // writes, so they are freed only with the list (a whole load, a reset).
  CModelPortList retiredPorts;
  std::int32_t voiceMailSeconds = 0;

  // Back to the state of a new model: no definitions, no equipment, no ports.
  void Clear();
  // No equipment and no ports; the definitions stay (the cards per unit are
  // those the definitions give).
  void ClearEquipment();
};

// The configuration's equipment model. One exists; the configuration image
// holds it in its equipment table, and the tables below the image read it here.
// Pages, dialogs and rules read it: what they change they write as items
// (card codes, port settings), and the apply and the derive step set it.
const CEquipmentModel& ConfigEquipment();
// The same model for the loading side only: the equipment table's ApplyItem
// and ForgetItem, the derive step, and the image's whole load, empty and
// reset. Beside them, only what no item feeds: the definitions (parsed and
// their names reloaded) and the detected equipment of diagnostic mode.
CEquipmentModel& ConfigEquipmentToLoad();

// Parses a definition text (lines up to the first empty one; by default the
// built-in one) into the model, then rebuilds the port numbering. The
// definition tables are reset first; the configured equipment and the port
// list are left alone. Names come from the string table in the current
// language.
void ParseSystemTypeText(CEquipmentModel& model);
void ParseSystemTypeText(CEquipmentModel& model, const char* const* lines);
// Reloads only the names (after a change of language): the tables, and the
// cards per unit taken from item 0x3202, stay as they are. The second form
// reloads those of the configuration's model.
void ReloadEquipmentNames(CEquipmentModel& model);
void ReloadEquipmentNames();

// The record dispatcher's entry for the items of classes 0x32 (card codes)
// and 0x33 (port settings): applies them to the current configuration's
// model. False, changing nothing, for an item of any other class.
bool ApplyEquipmentItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length);
bool ApplyEquipmentItem(CEquipmentModel& model, std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                        std::size_t length);

// Rebuilds directPortIndex and plugInPortIndex from the card types and the
// physical orders.
void BuildPortNumbering(CEquipmentModel& model);

// Load-time setter of items 0x3201 (card code of position id) and 0x3202
// (cards per unit of the current system type); other tokens are ignored.
void SetEquipmentParam(CEquipmentModel& model, std::uint16_t id, std::uint16_t token, const std::uint8_t* value,
                       std::size_t length);

// Default card codes: a CPU card on every position that is a multiple of 4,
// "none" elsewhere, no plug-ins. With `write`, item 0x3201 of every position
// is written in position order; false at the first failed write.
[[nodiscard]] bool WriteDefaultCardCodes(CEquipmentModel& model, bool write);
// Writes item 0x3201 of one position (five raw bytes); false when the
// position is out of range or the write failed.
[[nodiscard]] bool WriteCardCode(int position, int cardType, int plugIn1, int plugIn2, int plugIn3, int plugIn4);

// Creates the port records of the configured equipment (existing records keep
// their settings and get the type), then sorts the list by port code.
void BuildCardPortList(CEquipmentModel& model);

// Writes item 0x3301 of every primary-rate port of the configuration's
// model that lacks option bit 0x0004, with the bit set (the apply sets the
// port); false at the first failed write.
[[nodiscard]] bool SetOptionBit4OnType7Ports(const CEquipmentModel& model);

// The port type that a plug-in of `plugInType` in slot `module` of the card
// at `position` gives port `port` of the card; PORT_NONE when it gives none
// there (or the type is not a plug-in type). Position, slot and port must be
// in range.
int PlugInPortType(const CEquipmentModel& model, int position, int module, int plugInType, int port);
// The same on a card of type `cardType`, whatever the position holds now (the
// ports of a plug-in whose card was just changed).
int PlugInPortTypeOnCard(const CEquipmentModel& model, int cardType, int module, int plugInType, int port);
// The type of the port that the configured equipment makes at `port` (0..15)
// of `position`, before option bit 0x400 turns a basic-rate port; PORT_NONE
// where it makes none. Uses the port numbering as last built.
int MadePortType(const CEquipmentModel& model, int position, int port);

// The first position among 0 .. cards per unit - 1 of the current system type
// that holds a CPU card; that count when none does.
int GetEthernetSlot(const CEquipmentModel& model);
int GetEthernetSlot();
// The base port of port 0 of the Ethernet slot; 40000 when that port is not
// listed.
unsigned GetEthernetBasePort(const CEquipmentModel& model);
unsigned GetEthernetBasePort();
