#include "store/PbxReplies.h"


#include <algorithm>
#include <cstring>

#include "store/AnnouncedPairs.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxStatus.h"
#include "store/ImageHooks.h"
#include "store/UnsentItems.h"

namespace store {
namespace {

constexpr char kFieldSeparator = 0x7F;

struct ReplyState {
  PbxReplyFlags flags;
  std::array<char, kIdentTextSize> identText{};
  CardPortStateTexts cardPorts;
  NodePortStateTexts nodePorts;
  ReportedEquipment equipment;
  ReplyHooks hooks;
};

ReplyState& State() {
  static ReplyState state;
  return state;
}

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Appends one entry to a list text when the whole entry still fits; an entry
// that does not fit ends the list, so no reader ever sees a cut number.
bool AppendEntry(std::string& text, const std::string& entry, std::size_t maxLength) {
  std::size_t needed = entry.size() + (text.empty() ? 0 : 1);
  if (text.size() + needed > maxLength) return false;
  if (!text.empty()) text += kFieldSeparator;
  text += entry;
  return true;
}

// 0xFF17: the port states of one card, as "B 0x7F A" per 8-byte entry.
void ApplyCardPortStates(const ReceivedFrame& frame) {
  std::size_t slot;
  if (frame.parameter < kCardPositions) {
    slot = frame.parameter;
  } else if (frame.parameter == kCardListOfNode) {
    slot = kCardPositions;
  } else {
    return;
  }
  CardPortStateTexts& states = State().cardPorts;
  states.received[slot] = 1;
  std::string& text = states.text[slot];
  text.clear();
  for (std::size_t at = 0; at + 8 <= frame.length; at += 8) {
    const std::uint8_t* e = frame.payload + at;
    std::uint32_t a = Le32(e);
    std::uint32_t b = static_cast<std::uint32_t>(e[6]) << 16 | Le16(e + 4);
    std::string entry = std::to_string(b) + kFieldSeparator + std::to_string(a);
    if (!AppendEntry(text, entry, kCardPortTextMax)) break;
  }
}

// 0xFF1B: the port states of a node, into the list the first entry selects.
void ApplyNodePortStates(const ReceivedFrame& frame) {
  NodePortStateTexts& states = State().nodePorts;
  std::size_t count = frame.length / 8;
  if (count == 0) {
    states.defaultReceived = 1;
    states.otherReceived = 1;
    return;
  }
  std::string* list = &states.defaultList;
  std::size_t maxLength = kNodeListTextMax;
  const std::uint8_t* first = frame.payload;
  if (first[0] < kCardPositions && GetSlotKind(first[0]) == 2) {
    if (first[1] == 0) {
      list = &states.t2List;
      maxLength = kT2ListTextMax;
    } else if (first[1] >= 2 && first[1] <= 5) {
      list = &states.subUnitList[first[1] - 2];
    }
  }
  list->clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = frame.payload + i * 8;
    std::uint32_t card = e[0];
    if (card >= kCardPositions) continue;
    std::uint32_t channel = e[1], flag = e[2], state = e[3], tei = e[6], port = e[7];
    std::uint32_t key = Le16(e + 4);
    std::string entry = std::to_string(tei << 16 | key) + kFieldSeparator + std::to_string(card) +
                        kFieldSeparator + std::to_string(state << 24 | flag << 16 | channel << 8 | port);
    if (!AppendEntry(*list, entry, maxLength)) break;
  }
  if (list == &states.defaultList)
    states.defaultReceived = 1;
  else
    states.otherReceived = 1;
}

// 0xFF19: kept only when it answers the node asked for.
void ApplyNodeData(const ReceivedFrame& frame) {
  CNodeDataReply& reply = TheConfigState().NodeDataReply;
  if (frame.parameter != reply.awaitedNode) return;
  std::size_t length = std::min<std::size_t>(frame.length, reply.data.size());
  reply.data.fill(0);
  if (length) std::memcpy(reply.data.data(), frame.payload, length);
  reply.length = static_cast<int>(length);
  reply.replied = 1;
}

// 0xFF1A: the payload starts with the pinged address as hexadecimal text.
void ApplyPingReply(const ReceivedFrame& frame) {
  std::uint32_t address = ParseHexValue(frame.payload, frame.length);
  for (CPingInfo& info : TheConfigState().PingRecords) {
    if (info.address != address) continue;
    std::size_t length = std::min<std::size_t>(frame.length, kPingReplySize);
    info.state = 0;
    info.replyText.assign(reinterpret_cast<const char*>(frame.payload), length);
    info.replyLength = static_cast<int>(length);
    return;
  }
}

// Any code that is not a reply: an item, code = token, parameter = id. It is
// stored, during a read or not, unless the key holds a change of the user's
// the PBX did not take: that stands, still to be sent.
void StoreDataItem(const ReceivedFrame& frame) {
  if (HoldsUnsentChange(frame.code, frame.parameter)) return;
  DropOtherOfAnnouncedPair(frame.code, frame.parameter);
  const CDataMemRec& rec = DataMem().Store(frame.code, frame.parameter, frame.payload, frame.length);
  ApplyStoredItem(frame.code, frame.parameter, rec.Value(), rec.ValueLength());
}

}  // namespace

void ReportedEquipment::ResetPositions() {
  for (std::size_t i = 0; i < kCardPositions; ++i) {
    cardType[i] = i % 4 == 0 ? 2 : 1;
    plugInType[i].fill(1);
  }
}

PbxReplyFlags& ReplyFlags() { return State().flags; }


std::string IdentText() {
  const auto& text = State().identText;
  return std::string(text.data(), strnlen(text.data(), kIdentTextSize - 1));
}

CardPortStateTexts& CardPortStates() { return State().cardPorts; }
NodePortStateTexts& NodePortStates() { return State().nodePorts; }
ReportedEquipment& PbxReportedEquipment() { return State().equipment; }
ReplyHooks& PbxReplyHooks() { return State().hooks; }

std::size_t ApplyEquipmentBlock(const ReceivedFrame& frame) {
  TheConfigState().PbxGeneration = frame.parameter & 0xFF;
  std::size_t count = std::min<std::size_t>(frame.length / 5, kCardPositions);
  ReportedEquipment& eq = State().equipment;
  eq.ResetPositions();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = frame.payload + i * 5;
    if (i == 0) {
      eq.systemType = e[0];
    } else if (i % 4 != 0) {
      eq.cardType[i] = e[0];
      for (std::size_t j = 0; j < 4; ++j) eq.plugInType[i][j] = e[1 + j];
    }
  }
  return count;
}

void DispatchPbxFrame(const ReceivedFrame& frame) {
  ReplyState& s = State();
  switch (frame.code) {
    case REPLY_NONE:
      return;
    case REPLY_READ:
      s.flags.ReadReplied = 1;
      return;
    case REPLY_ACK:
      s.flags.AckReceived = 1;
      return;
    case REPLY_SAVE_ENDED:
      s.flags.SaveEndReplied = 1;
      return;
    case REPLY_READ_EQUIPMENT:
      ApplyEquipmentBlock(frame);
      s.flags.ReadReplied = 1;
      return;
    case REPLY_STATUS:
      ThePbxStatusBlock().Set(frame.payload, frame.length);
      TheConfigState().StatusReplied = 1;
      if (s.hooks.refreshStatus) s.hooks.refreshStatus();
      return;
    case REPLY_IDENTIFICATION:
      s.identText.fill(0);
      std::memcpy(s.identText.data(), frame.payload, std::min<std::size_t>(frame.length, kIdentTextSize));
      s.flags.IdentReplied = 1;
      return;
    case REPLY_CARD_PORT_STATES:
      // Outside diagnostic mode the reply is not for us (and not an item),
      // unless the query that asked for it still waits.
      if (TheConfigState().DiagnosticMode || s.cardPorts.awaited) ApplyCardPortStates(frame);
      return;
    case REPLY_NODE_DATA:
      ApplyNodeData(frame);
      return;
    case REPLY_PING:
      ApplyPingReply(frame);
      return;
    case REPLY_NODE_PORT_STATES:
      if (TheConfigState().DiagnosticMode || s.nodePorts.awaited) ApplyNodePortStates(frame);
      return;
    default:
      break;
  }
  if (IsReplyCode(frame.code)) return;  // 0xFF40..0xFF4F: the router's replies
  StoreDataItem(frame);
}

void ResetPbxReplies() {
  ReplyState& s = State();
  s.flags = {};
  s.identText.fill(0);
  s.cardPorts = {};
  s.nodePorts = {};
  s.equipment = {};
  s.hooks = {};
}

}  // namespace store
