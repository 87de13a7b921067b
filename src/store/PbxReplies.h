#pragma once
// What happens to each complete frame received from the PBX: replies set the
// flags that waiting requests look at and fill their buffers; every other
// code is a configuration item, stored in the data memory and applied to the
// configuration image at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "store/PbxFrames.h"

namespace store {

// Requests of the protocol.
constexpr std::uint16_t CMD_OPEN_READ = 0xFF01;
constexpr std::uint16_t CMD_SAVE_CONFIG = 0xFF04;
constexpr std::uint16_t CMD_REPORT_EQUIPMENT = 0xFF05;
constexpr std::uint16_t CMD_END_OF_SAVE = 0xFF06;
constexpr std::uint16_t CMD_SEND_ITEMS = 0xFF07;
constexpr std::uint16_t CMD_CLOSE_READ = 0xFF08;
constexpr std::uint16_t CMD_SAVE_DIRECTORY = 0xFF0A;
constexpr std::uint16_t CMD_TABLES_CHANGED = 0xFF0D;
constexpr std::uint16_t CMD_RESET_PBX = 0xFF0E;
constexpr std::uint16_t CMD_SET_DATE_TIME = 0xFF0F;
constexpr std::uint16_t CMD_SAVE_LCR = 0xFF10;
constexpr std::uint16_t CMD_KEEP_ALIVE = 0xFF20;
constexpr std::uint16_t CMD_RESET_TABLES = 0xFF22;
constexpr std::uint16_t CMD_IDENTIFICATION = 0xFF24;
constexpr std::uint16_t CMD_NODE_DATA = 0xFF25;
constexpr std::uint16_t CMD_PING = 0xFF26;
constexpr std::uint16_t CMD_CARD_PORT_STATES = 0xFF27;
constexpr std::uint16_t CMD_NODE_PORT_STATES = 0xFF28;
constexpr std::uint16_t CMD_RESET_IP_PHONE = 0xFF37;

// Replies of the PBX.
constexpr std::uint16_t REPLY_ACK = 0xFF10;
constexpr std::uint16_t REPLY_NONE = 0xFF11;
constexpr std::uint16_t REPLY_READ = 0xFF12;
constexpr std::uint16_t REPLY_READ_EQUIPMENT = 0xFF13;
constexpr std::uint16_t REPLY_SAVE_ENDED = 0xFF14;
constexpr std::uint16_t REPLY_STATUS = 0xFF16;
constexpr std::uint16_t REPLY_CARD_PORT_STATES = 0xFF17;
constexpr std::uint16_t REPLY_IDENTIFICATION = 0xFF18;
constexpr std::uint16_t REPLY_NODE_DATA = 0xFF19;
constexpr std::uint16_t REPLY_PING = 0xFF1A;
constexpr std::uint16_t REPLY_NODE_PORT_STATES = 0xFF1B;

// True for the codes that are replies; every other code is a data item.
constexpr bool IsReplyCode(std::uint16_t code) {
  return (code >= 0xFF10 && code <= 0xFF14) || (code >= 0xFF16 && code <= 0xFF1B) ||
         (code >= 0xFF40 && code <= 0xFF4F);
}

constexpr std::size_t kCardPositions = 64;
constexpr std::size_t kIdentTextSize = 20;
constexpr std::size_t kNodeDataSize = 101;
constexpr std::size_t kPingReplySize = 103;
constexpr std::size_t kCardPortTextMax = 999;   // characters of one card's port-state text
constexpr std::size_t kNodeListTextMax = 5000;  // default and sub-unit lists
constexpr std::size_t kT2ListTextMax = 32767;
constexpr std::uint16_t kCardListOfNode = 0xFC;  // parameter of the card list kept as text 64

// The flags replies set. A done flag is set by the dispatcher when its reply
// arrives; an ended flag by the wait when its time-out expires.
struct PbxReplyFlags {
  int AckReceived = 0;         // 0xFF10
  int AckWaitEnded = 0;
  int ReadReplied = 0;         // 0xFF12, 0xFF13
  int ReadWaitEnded = 0;
  int EquipmentWaitEnded = 0;
  int SaveEndReplied = 0;      // 0xFF14
  int IdentReplied = 0;        // 0xFF18
  int IdentWaitEnded = 0;
};

// Port states of the cards (diagnostic mode): text n for card position n,
// text 64 for the list the PBX reports with parameter 0xFC.
struct CardPortStateTexts {
  std::array<std::string, kCardPositions + 1> text;
  std::array<int, kCardPositions + 1> received{};
  // A card's query waits for its reply: the reply is taken even when
  // diagnostic mode was left meanwhile, so that the query ends with it.
  bool awaited = false;
};

// Port states of a node (diagnostic mode).
struct NodePortStateTexts {
  std::string defaultList;
  std::string t2List;
  std::array<std::string, 4> subUnitList;
  int defaultReceived = 0;
  int otherReceived = 0;  // shared by the T2 and sub-unit lists
  bool awaited = false;   // a node's query waits for its reply (as for the cards)
};

// The equipment the PBX reports in its 0xFF13 reply.
struct ReportedEquipment {
  std::array<int, kCardPositions> cardType{};
  std::array<std::array<int, 4>, kCardPositions> plugInType{};
  int systemType = 0;
  // Every position empty: card type 2 on the first position of each group
  // of four, 1 elsewhere; every plug-in 1. The system type is kept.
  void ResetPositions();
};

PbxReplyFlags& ReplyFlags();
// Text of the last identification reply (at most 19 characters).
std::string IdentText();
CardPortStateTexts& CardPortStates();
NodePortStateTexts& NodePortStates();
ReportedEquipment& PbxReportedEquipment();

// What the dispatcher needs of parts of the program built elsewhere.
struct ReplyHooks {
  // After a status reply: the status pane and toolbars are refreshed.
  std::function<void()> refreshStatus;
};
ReplyHooks& PbxReplyHooks();


// Handles one complete frame from the assembler.
void DispatchPbxFrame(const ReceivedFrame& frame);

// Applies an equipment reply: the PBX generation from the parameter's low
// byte and the entries of the payload. Returns the number of entries taken.
std::size_t ApplyEquipmentBlock(const ReceivedFrame& frame);

// Back to the state of a program just started (tests).
void ResetPbxReplies();

}  // namespace store
