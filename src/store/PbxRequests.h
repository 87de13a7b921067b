#pragma once
// The requests to the PBX other than item writes and deletes: each sender
// builds its request, sends it under the link lock, waits for the reply where
// one is expected and gives its caller a plain result. Every waiting sender
// returns false when its request is refused (no link, or another reply is
// awaited) or its wait ends without the reply.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "store/ConfigState.h"
#include "store/ReplyTimeoutDefaults.h"

namespace store {

constexpr unsigned kEquipmentTimeoutMs = 5000;
constexpr unsigned kSaveAnnounceTimeoutMs = 2000;
constexpr unsigned kIdentTimeoutMs = 1000;
constexpr unsigned kNodeDataTimeoutMs = 4000;
constexpr unsigned kPortStateTimeoutMs = 15000;
constexpr std::uint16_t kDiagnosticStartParameter = 31;
constexpr unsigned kMinOnlineGeneration = 3;
constexpr unsigned kMaxOnlineGeneration = 6;
constexpr std::size_t kDateTimeTextMax = 100;
constexpr std::size_t kSystemTypeReportSize = 101;

// Part flags of a save on the PBX and table flags of a table reset.
constexpr unsigned SAVE_CONFIGURATION = 0x01;
constexpr unsigned SAVE_PUBLIC_DIRECTORY = 0x02;
constexpr unsigned SAVE_LEAST_COST_ROUTING = 0x04;
constexpr unsigned RESET_TABLE_CONFIGURATION = 0x01;
constexpr unsigned RESET_TABLE_PUBLIC_DIRECTORY = 0x08;

// What the senders need of parts of the program built elsewhere; unset hooks
// do nothing.
struct RequestHooks {
  // After a node's port states: the polled unit's labels (flag 1: sub-unit
  // list `subUnit`, flag 0: the T2 list).
  std::function<void(int flag, int subUnit)> markPolledUnit;
  // After the default node list: the watched port's monitor.
  std::function<void()> endPortWatch;
  // After a card's port states: the card is redrawn.
  std::function<void(int position)> redrawCard;
  // A table reset was sent: re-read the configuration (mode 0) or the public
  // directory (mode 1).
  std::function<void(int mode)> runReload;
  // The PBX generation forbids on-line work: end the connection keeping the
  // configuration read. Unset: connection::Disconnect().
  std::function<void()> goOffline;
};
RequestHooks& PbxRequestHooks();

// ---- Reading the configuration ----

// Mode 0: the full read (0xFF01, 0xFF07, 0xFF08); mode 1: the items alone
// (0xFF07). Every item is stored and applied as it arrives. The first request
// that fails ends the read with false and shows string 583.
bool ReadPbxConfiguration(int mode);
// The PBX generation stored in the data memory (item 0x2718, 0x0500, low
// byte of its hexadecimal value; 0 when absent); true for 3 to 6.
bool CheckConfigVersion(unsigned& generation);
// True for the generations this program works with on line (3 to 6).
bool IsOnlineGeneration(unsigned generation);
// The box that says a generation cannot be worked with on line: the text of
// `textId` (924 when that id has no text) filled with the generation and the
// range 3..6.
void ShowGenerationError(unsigned generation, unsigned textId = 924);
// CheckConfigVersion into PbxGeneration; outside 3 to 6 the link ends (the
// configuration read stays for off-line work) and string 924 is shown.
bool CheckPbxGenerationOnline();

// ---- Equipment ----

// Asks for the physical equipment (0xFF05); the reply updates it and the
// PBX generation.
bool RequestPhysicalEquipment();
// Compares the configured system type and the cards of the first `positions`
// card positions (items 0x3201) with the equipment the PBX reports. True when
// they agree; otherwise false and `text` (at most capacity - 1 characters)
// says what differs.
bool BuildSystemTypeReport(int positions, int configuredSystemType, int physicalSystemType, std::string& text,
                           std::size_t capacity = kSystemTypeReportSize);

// ---- Announcements ----

// While connected: 0xFF0D with the change mask and the item key, no wait.
bool NotifyPbxTableChanged(std::uint16_t changeMask, std::uint16_t itemKey);
// Announces the part to save (0xFF04, 0xFF0A or 0xFF10 by the first of the
// flags 0x01, 0x02, 0x04; 0xFF04 without any) and waits for the acknowledge
// (PBX generation 2 and above). False when refused or not acknowledged.
bool StartPbxSave(unsigned partFlags);
// 0xFF22 with the table flags; once sent, flag 0x01 re-reads the whole
// configuration, else flag 0x08 the public directory. True when sent.
bool SendTableReset(std::uint16_t tableFlags);
// 0xFF0F with the text (fields separated by 0x7F, at most 100 characters) as
// NUL-separated fields and its final NUL. True when sent.
bool SendPbxDateTime(const std::string& text);

// ---- Identification ----

// 0xFF24; on success `text` receives the identification (at most size - 1
// characters), otherwise it stays empty.
bool ReadPbxIdentification(std::string& text, std::size_t size);

// ---- Monitors and diagnostics ----

bool RequestNodeData(std::uint16_t node);
// The node data bytes when `node` is the node asked for; their number.
int GetNodeDataReply(std::uint16_t node, std::uint8_t* out, std::size_t capacity);

// Sends a ping (0xFF26) for each address, with the given response time-out,
// without waiting; the replies arrive later.
void PingAddresses(std::uint16_t node, const std::uint32_t* addresses, std::size_t count, unsigned timeoutMs);
CPingInfo* FindPingInfo(std::uint32_t address);
// 0 answered, 1 not (yet) answered or not asked by this node.
int GetPingState(std::uint16_t node, std::uint32_t address);
// The reply of the address's ping when this node asked; empty otherwise.
void GetPingReplyText(std::uint16_t node, std::uint32_t address, std::string& text, int& length);

bool SendDiagnosticStart();
// The port states of a node: unit flag 0 the default list; unit flag 1 with
// the sub-unit flag sub-unit list `subUnitIndex` (0..3), without it the T2 list.
bool RequestNodeState(std::uint16_t nodeCode, bool unitFlag, bool subUnitFlag, int subUnitIndex);
// The port states of the card at `position` (0..63); left clicks on the
// equipment view are still taken during the wait.
bool RequestPortState(int position);

// Back to no hooks (tests).
void ResetPbxRequests();

}  // namespace store
