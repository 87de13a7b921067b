#pragma once
// The configuration state that the core keeps beside the data memory and the
// image: the modified flag, the PBX generation and code version, the file
// last read or saved, the link lock, and the last replies of the PBX that
// the views show. The application object names these members as its own.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The state of one ping of the ping monitor, keyed by the pinged address.
struct CPingInfo {
  std::uint8_t state = 0;     // 1 the request was sent and no reply has come, 0 answered
  std::string replyText;      // payload of the ping reply, at most 103 bytes
  int replyLength = 0;
  std::uint32_t address = 0;  // pinged IPv4 address, host order
};

// The last node-data reply and the node it was asked for.
struct CNodeDataReply {
  std::uint16_t awaitedNode = 0;
  int replied = 0;
  int length = 0;
  std::array<std::uint8_t, 101> data{};
};

// One part (major or minor) of the PBX's code version.
struct CVersionPart {
  int present = 0;
  int value = 0;
};

// Held from the sending of a request until its reply wait ends. Everything runs
// on the user-interface thread, so this is a busy flag: a sender that finds it
// taken refuses its request instead of waiting.
class CLinkLock {
 public:
  bool IsAcquired() const { return acquired_; }
  // False when a request is already in flight.
  bool Acquire() {
    if (acquired_) return false;
    acquired_ = true;
    return true;
  }
  void Release() { acquired_ = false; }

 private:
  bool acquired_ = false;
};

// The parts of the configuration as Save on Pabx sends them.
enum ConfigPart : unsigned {
  PART_CONFIGURATION = 0x01,
  PART_PUBLIC_DIRECTORY = 0x02,
  PART_LEAST_COST_ROUTING = 0x04,
  PART_ALL = 0x07,
};

struct CConfigState {
  int ModifiedOffline = 0;   // changed since the configuration was last read or saved whole
  // The parts (ConfigPart) holding items stored in memory that the PBX never
  // received: written off line or not taken, or read from a file. Apart from
  // ModifiedOffline: a file save does not send anything.
  unsigned UnsentParts = 0;
  // The keys (token << 16 | id) whose stored item, or its absence, is a
  // change of the user's that the PBX did not take: it stands, to be sent,
  // and an item the PBX gives for the key is not stored over it. Their parts
  // are in UnsentParts.
  std::unordered_set<std::uint32_t> UnsentItems;
  // The parts read from a file since the configuration was last read from
  // the PBX: each of their keys is marked as if in UnsentItems (kept by part,
  // so that a large file is not marked item by item). Their parts are in
  // UnsentParts.
  unsigned UnsentFileParts = 0;
  // The records (SettledKey) whose settle in their company's modes this run
  // stopped part-way, with that company. A new configuration or read forgets
  // them: the stored items then tell nothing of a stop.
  std::unordered_map<std::uint32_t, std::uint8_t> StoppedSettles;
  unsigned PbxGeneration = 0;
  std::array<CVersionPart, 2> PbxCodeVersion{};  // major, minor
  std::string ConfigFilePath;                    // file last read or saved
  CLinkLock LinkLock;
  int DiagnosticMode = 0;    // the equipment view shows live port states
  std::list<CPingInfo> PingRecords;  // a list: records keep their address while others are added
  CNodeDataReply NodeDataReply;
  std::uint16_t StatusReplied = 0;
  int PbxDayIndex = 0;       // 0 Monday .. 6 Sunday, 7 a holiday
};

CConfigState& TheConfigState();

// Back to the state of a program just started.
void ResetConfigState();

// The records a settle in their company's modes is kept for.
enum class SettledRecord : std::uint32_t { Extension = 0, TrunkNumber = 1 };
constexpr std::uint32_t SettledKey(SettledRecord kind, std::uint16_t key) {
  return static_cast<std::uint32_t>(kind) << 16 | key;
}
// The record's loader applied another company, or the company item's erase
// (an erase of the record takes it): a stop kept for the record no longer
// tells what it holds, and goes.
void ForgetStoppedSettle(SettledRecord kind, std::uint16_t key);
