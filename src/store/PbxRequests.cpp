/*
 * Turns calls from the program into request frames for the PBX and hands back plain results. Most
 * requests that need an answer go through RequestAndWait with an ended flag and a replied flag,
 * and the shared reply blocks are read once the wait succeeds. Frames without a wait, and the save
 * announcement, go through SendFrame. Ping replies arrive after the sender has returned, so
 * getters read them from shared records, and just for the node last set by RequestNodeData.
 * Optional hooks carry the follow-up work, such as a reload or a redraw.
 */
#include "store/PbxRequests.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "connection/LinkState.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "store/CardDescriptions.h"
#include "store/DataMem.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"
#include "ui_helpers/LangTexts.h"

namespace store {
namespace {

// One instance lives as long as the program; a reset assigns to it, so references handed out
// earlier stay valid.
RequestHooks& Hooks() {
  static RequestHooks hooks;
  return hooks;
}

// Cuts a UTF-8 text to at most `max` bytes, keeping whole characters.
void CutText(std::string& text, std::size_t max) {
  if (text.size() <= max) return;
  // Steps back while the first byte to be dropped is a continuation byte. With max 4, "abc" plus a
  // two-byte character (5 bytes) is cut at 3, not in the middle of that character.
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

bool SendFrame(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) {
  return SendLocked(frame.data(), frame.size(), timeoutMs);
}

std::vector<std::uint8_t> Request(std::uint16_t parameter, std::uint16_t code, std::uint16_t arg1 = 0) {
  return BuildRequest(nullptr, 0, parameter, code, arg1, 0);
}

}  // namespace

RequestHooks& PbxRequestHooks() { return Hooks(); }

// ---- Reading the configuration ----

bool ReadPbxConfiguration(int mode) {
  static constexpr std::uint16_t kFullRead[] = {CMD_OPEN_READ, CMD_SEND_ITEMS, CMD_CLOSE_READ};
  static constexpr std::uint16_t kItemsOnly[] = {CMD_SEND_ITEMS};
  const std::string text = platform::LoadText(583);  // Connection to pabx hang up during configuration's reading!
  PbxReplyFlags& flags = ReplyFlags();
  // Generic because the two code tables are arrays of different sizes.
  auto run = [&](const auto& codes) {
    for (std::uint16_t code : codes)
      if (!RequestAndWait(0, code, TheReplyTimeouts().readMs, flags.ReadWaitEnded, flags.ReadReplied, text, false))
        return false;
    return true;
  };
  // Any mode other than 1 gets the full read.
  return mode == 1 ? run(kItemsOnly) : run(kFullRead);
}

bool IsOnlineGeneration(unsigned generation) {
  return generation >= kMinOnlineGeneration && generation <= kMaxOnlineGeneration;
}

void ShowGenerationError(unsigned generation, unsigned textId) {
  std::string format = platform::LoadText(textId);
  // Falls back to text 924 so that an id without a text still gives a message.
  if (format.empty()) format = platform::LoadText(924);
  platform::ShowPrompt(FormatTextInts(format, {generation, kMinOnlineGeneration, kMaxOnlineGeneration}), kAppCaption,
                       platform::MB_OK);
}

bool CheckConfigVersion(unsigned& generation) {
  const CDataMemRec* rec = DataMem().Lookup(TOKEN_PBX_GENERATION, ID_SYSTEM);
  // Just the low byte counts: a stored "0105" gives generation 5. A missing item gives 0, which is
  // outside the accepted range.
  generation = rec ? ParseHexValue(rec->Value(), rec->ValueLength()) & 0xFF : 0;
  return IsOnlineGeneration(generation);
}

bool CheckPbxGenerationOnline() {
  unsigned generation = 0;
  bool ok = CheckConfigVersion(generation);
  // Stored before the check is evaluated, so a refused generation is kept too and StartPbxSave
  // will see it.
  TheConfigState().PbxGeneration = generation;
  if (ok) return true;
  // Off line, but what was read stays: it can be worked on and saved to a file.
  if (Hooks().goOffline)
    Hooks().goOffline();
  else
    connection::Disconnect();
  ShowGenerationError(generation);
  return false;
}

// ---- Equipment ----

bool RequestPhysicalEquipment() {
  // Equipment and configuration replies share ReadReplied; just the ended flag is separate.
  PbxReplyFlags& flags = ReplyFlags();
  return RequestAndWait(0, CMD_REPORT_EQUIPMENT, kEquipmentTimeoutMs, flags.EquipmentWaitEnded, flags.ReadReplied);
}

bool BuildSystemTypeReport(int positions, int configuredSystemType, int physicalSystemType, std::string& text,
                           std::size_t capacity) {
  text.clear();
  // Leaves room for a terminating NUL in the caller's terms: the default capacity of 101 allows
  // 100 bytes, and capacity 0 allows none.
  const std::size_t max = capacity ? capacity - 1 : 0;
  if (configuredSystemType != physicalSystemType) {
    text = platform::LoadText(1427) + ". " + platform::LoadText(1799) + ": " +  // System type. physical
           std::to_string(physicalSystemType) + ", " + platform::LoadText(1800) + ": " +  // configured
           std::to_string(configuredSystemType);
    CutText(text, max);
    return false;
  }
  const ReportedEquipment& reported = PbxReportedEquipment();
  // Keeps the index inside the reported arrays: 100 positions become 64, and a negative number
  // becomes 0, which compares no cards.
  const int count = std::clamp(positions, 0, static_cast<int>(kCardPositions));
  std::string difference;
  for (int i = 0; i < count; ++i) {
    // Card type and four plug-in types; bytes a short item lacks count as 0.
    std::uint8_t configured[5] = {};
    if (const CDataMemRec* rec = DataMem().Lookup(TOKEN_CARD_POSITION, static_cast<std::uint16_t>(i)))
      std::memcpy(configured, rec->Value(), std::min<std::size_t>(rec->ValueLength(), sizeof configured));
    // Plug-ins are compared only while the card itself agrees, and the loop stops at the first
    // mismatch, so `difference` holds the text of that one.
    bool same = FormatCardDescription(reported.cardType[i], i, configured[0], difference);
    for (int j = 0; same && j < 4; ++j)
      same = FormatPlugInDescription(reported.plugInType[i][j], i, j, configured[0], configured[1 + j], difference);
    if (!same) {
      text = difference;
      CutText(text, max);
      return false;
    }
  }
  return true;
}

// ---- Announcements ----

bool NotifyPbxTableChanged(std::uint16_t changeMask, std::uint16_t itemKey) {
  if (!connection::IsConnected()) return false;
  return SendFrame(Request(changeMask, CMD_TABLES_CHANGED, itemKey), 0);
}

bool StartPbxSave(unsigned partFlags) {
  // The flags are tested in a fixed order and one code is sent: 0x06 announces the directory, not
  // the least cost routing.
  std::uint16_t code = CMD_SAVE_CONFIG;
  if (partFlags & SAVE_CONFIGURATION)
    code = CMD_SAVE_CONFIG;
  else if (partFlags & SAVE_PUBLIC_DIRECTORY)
    code = CMD_SAVE_DIRECTORY;
  else if (partFlags & SAVE_LEAST_COST_ROUTING)
    code = CMD_SAVE_LCR;
  PbxReplyFlags& flags = ReplyFlags();
  flags.ReadReplied = 0;
  // A refused announcement is a failure: the save must not go on without it.
  if (!SendFrame(Request(0, code), kSaveAnnounceTimeoutMs)) return false;
  if (TheConfigState().PbxGeneration < 2) {  // such PBXs do not acknowledge
    // No wait follows on this path, so the link lock is released here; otherwise the wait below
    // ends the exchange.
    TheConfigState().LinkLock.Release();
    return true;
  }
  return WaitPbxReply(flags.AckWaitEnded, flags.AckReceived);
}

bool SendTableReset(std::uint16_t tableFlags) {
  if (!SendFrame(Request(tableFlags, CMD_RESET_TABLES), 0)) return false;
  // One reload at most: flags 0x09 run mode 0 alone. The result tells whether the reset was sent,
  // not how the reload went.
  const auto& reload = Hooks().runReload;
  if (tableFlags & RESET_TABLE_CONFIGURATION) {
    if (reload) reload(0);
  } else if (tableFlags & RESET_TABLE_PUBLIC_DIRECTORY) {
    if (reload) reload(1);
  }
  return true;
}

bool SendPbxDateTime(const std::string& text) {
  // Cut before the final NUL is added, so the payload has at most 101 bytes. "26", 0x7F, "305"
  // becomes "26", NUL, "305", NUL: 7 bytes.
  std::string payload = text.substr(0, kDateTimeTextMax);
  std::replace(payload.begin(), payload.end(), '\x7F', '\0');
  payload.push_back('\0');
  auto frame = BuildRequest(payload.data(), static_cast<std::uint16_t>(payload.size()), 0, CMD_SET_DATE_TIME);
  return SendFrame(frame, 0);
}

// ---- Identification ----

bool ReadPbxIdentification(std::string& text, std::size_t size) {
  text.clear();
  PbxReplyFlags& flags = ReplyFlags();
  if (!RequestAndWait(0, CMD_IDENTIFICATION, kIdentTimeoutMs, flags.IdentWaitEnded, flags.IdentReplied)) return false;
  text = IdentText();
  // Size 10 keeps 9 characters; size 0 leaves the text empty even though the call succeeds.
  if (text.size() >= size) text.resize(size ? size - 1 : 0);
  return true;
}

// ---- Monitors and diagnostics ----

bool RequestNodeData(std::uint16_t node) {
  CNodeDataReply& reply = TheConfigState().NodeDataReply;
  reply.data[0] = 0;
  // Set before sending, and kept when the wait fails. GetNodeDataReply and the ping getters
  // compare their node with it, so a request for another node closes their results to the earlier
  // one.
  reply.awaitedNode = node;
  int ended = 0;
  return RequestAndWait(node, CMD_NODE_DATA, kNodeDataTimeoutMs, ended, reply.replied);
}

int GetNodeDataReply(std::uint16_t node, std::uint8_t* out, std::size_t capacity) {
  if (!out || capacity == 0) return 0;
  out[0] = 0;
  const CNodeDataReply& reply = TheConfigState().NodeDataReply;
  if (node != reply.awaitedNode) return 0;
  // The smallest of reply length, caller's buffer and stored block limits the copy; a negative
  // length counts as 0. Length 101 with capacity 50 copies 50 bytes.
  std::size_t length = std::min({static_cast<std::size_t>(std::max(reply.length, 0)), capacity, reply.data.size()});
  std::memcpy(out, reply.data.data(), length);
  return static_cast<int>(length);
}

void PingAddresses(std::uint16_t node, const std::uint32_t* addresses, std::size_t count, unsigned timeoutMs) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t address = addresses[i];
    // A repeated address reuses its record, so its earlier answer is wiped before the new ping
    // goes out.
    CPingInfo* info = FindPingInfo(address);
    if (!info) {
      info = &TheConfigState().PingRecords.emplace_back();
      info->address = address;
    }
    // Set before sending, so a ping that could not be sent reads the same as one not yet answered.
    info->state = 1;
    info->replyText.clear();
    info->replyLength = 0;
    char hex[12];
    // Lowercase hexadecimal without leading zeros: 0xC0A80001 becomes "c0a80001", sent as 9 bytes
    // with its NUL. Eight digits are the most a 32-bit address needs, so the buffer suffices.
    int length = std::snprintf(hex, sizeof hex, "%x", address);
    auto frame = BuildRequest(hex, static_cast<std::uint16_t>(length + 1), node, CMD_PING);
    if (SendFrame(frame, timeoutMs)) TheConfigState().LinkLock.Release();  // nothing awaited here
  }
}

CPingInfo* FindPingInfo(std::uint32_t address) {
  for (CPingInfo& info : TheConfigState().PingRecords)
    if (info.address == address) return &info;
  return nullptr;
}

int GetPingState(std::uint16_t node, std::uint32_t address) {
  const CPingInfo* info = FindPingInfo(address);
  // An address without a record and a node other than the awaited one both give 1.
  if (node != TheConfigState().NodeDataReply.awaitedNode || !info) return 1;
  return info->state;
}

void GetPingReplyText(std::uint16_t node, std::uint32_t address, std::string& text, int& length) {
  text.clear();
  length = 0;
  const CPingInfo* info = FindPingInfo(address);
  if (node != TheConfigState().NodeDataReply.awaitedNode || !info) return;
  // The stored length is limited to the text really held, so `length` always matches the size of
  // `text`.
  length = std::clamp(info->replyLength, 0, static_cast<int>(info->replyText.size()));
  text = info->replyText.substr(0, static_cast<std::size_t>(length));
}

// Shares its code with RequestNodeState; the parameter 31 tells the two apart, and no reply is
// awaited.
bool SendDiagnosticStart() { return SendFrame(Request(kDiagnosticStartParameter, CMD_NODE_PORT_STATES), 0); }

bool RequestNodeState(std::uint16_t nodeCode, bool unitFlag, bool subUnitFlag, int subUnitIndex) {
  NodePortStateTexts& states = NodePortStates();
  // Points at the counter that will end the wait: the default list has its own, the T2 and
  // sub-unit lists share the other.
  int* received = &states.defaultReceived;
  if (!unitFlag) {
    states.defaultList.clear();
  } else if (subUnitFlag) {
    // Checked before anything is cleared or sent; the index matters just for a sub-unit request.
    if (subUnitIndex < 0 || subUnitIndex >= static_cast<int>(states.subUnitList.size())) return false;
    states.subUnitList[static_cast<std::size_t>(subUnitIndex)].clear();
    received = &states.otherReceived;
  } else {
    states.t2List.clear();
    received = &states.otherReceived;
  }
  int ended = 0;
  states.awaited = true;
  const bool replied = RequestAndWait(nodeCode, CMD_NODE_PORT_STATES, kPortStateTimeoutMs, ended, *received);
  // Cleared ahead of the result check, so that a failed wait does not leave it set.
  states.awaited = false;
  if (!replied) return false;
  if (unitFlag) {
    if (Hooks().markPolledUnit) Hooks().markPolledUnit(subUnitFlag ? 1 : 0, subUnitIndex);
  } else {
    if (Hooks().endPortWatch) Hooks().endPortWatch();
  }
  return true;
}

bool RequestPortState(int position) {
  // Position 64 is refused too: that slot holds the 0xFC list, not a card.
  if (position < 0 || position >= static_cast<int>(kCardPositions)) return false;
  CardPortStateTexts& states = CardPortStates();
  const auto slot = static_cast<std::size_t>(position);
  states.text[slot].clear();
  int ended = 0;
  states.awaited = true;
  const bool replied = RequestAndWait(static_cast<std::uint16_t>(position), CMD_CARD_PORT_STATES,
                                      kPortStateTimeoutMs, ended, states.received[slot], {}, true);
  states.awaited = false;
  if (!replied) return false;
  if (Hooks().redrawCard) Hooks().redrawCard(position);
  return true;
}

void ResetPbxRequests() { Hooks() = {}; }

}  // namespace store
