#include "system/SysTimeoutRecords.h"

#include <algorithm>

#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"

namespace {

// Number, default milliseconds, name (string id), group.
constexpr std::array<DefaultTimer, kDefaultTimerCount> kDefaultTimers = {{
    {0x01, 60000, 218, 0},  // Selection
    {0x02, 20000, 219, 1},  // Room alarm
    {0x03, 60000, 220, 0},  // Wait
    {0x04, 50000, 221, 0},  // Extension call
    {0x05, 180000, 222, 0},  // Trunk line call
    {0x07, 300000, 224, 0},  // Queued call
    {0x08, 300000, 225, 0},  // Call signalling
    {0x09, 50000, 226, 0},  // Busy forward
    {0x0A, 25000, 227, 0},  // Free forward
    {0x0B, 15000, 228, 0},  // Callback forward
    {0x0C, 60000, 229, 0},  // Callback wait
    {0x0D, 10000, 230, 0},  // First digit
    {0x0E, 5000, 231, 0},  // Trunk line end selection
    {0x0F, 15000, 232, 0},  // DDI
    {0x10, 10000, 233, 0},  // Time diversion
    {0x11, 10000, 234, 0},  // SPC release
    {0x12, 1000, 235, 0},  // Trunk release
    {0x13, 90000, 236, 0},  // Programming
    {0x14, 30000, 237, 0},  // Confirm
    {0x15, 15000, 238, 0},  // Greeting: first time
    {0x16, 15000, 239, 0},  // Greeting: next times
    {0x17, 5000, 240, 5},  // DTMF receiver
    {0x18, 20000, 241, 0},  // Book check
    {0x1A, 20000, 243, 0},  // Alarm: call
    {0x1D, 0, 244, 0},  // Hotline
    {0x1E, 500, 245, 0},  // Progressive group
    {0x1F, 4000, 246, 6},  // L1 S0 disable
    {0x20, 1000, 247, 6},  // T200
    {0x21, 1000, 248, 6},  // T201
    {0x4D, 6000, 249, 6},  // T201BIS
    {0x22, 2000, 250, 6},  // T202
    {0x23, 10000, 251, 6},  // T203
    {0x24, 180000, 252, 6},  // T301
    {0x25, 15000, 253, 6},  // T302
    {0x26, 4000, 254, 6},  // T303
    {0x27, 30000, 255, 6},  // T304
    {0x28, 30000, 256, 6},  // T305
    {0x29, 30000, 257, 6},  // T306
    {0x2A, 180000, 258, 6},  // T307
    {0x2B, 4000, 259, 6},  // T308
    {0x2C, 90000, 260, 6},  // T309
    {0x2D, 40000, 261, 6},  // T310
    {0x2E, 6000, 262, 6},  // T312
    {0x2F, 4000, 263, 6},  // T313
    {0x30, 4000, 264, 6},  // T314
    {0x31, 120000, 265, 6},  // T316
    {0x32, 90000, 266, 6},  // T317
    {0x33, 4000, 267, 6},  // T318
    {0x34, 4000, 268, 6},  // T319
    {0x35, 30000, 269, 6},  // T320
    {0x36, 30000, 270, 6},  // T321
    {0x37, 4000, 271, 6},  // T322
    {0x38, 100, 272, 5},  // Tone dial
    {0x39, 4000, 273, 6},  // Hold
    {0x3A, 4000, 274, 6},  // Retrieve
    {0x43, 40, 283, 7},  // Make
    {0x44, 60, 284, 7},  // Break
    {0x45, 100, 285, 7},  // Flash
    {0x46, 880, 286, 7},  // Space
    {0x6F, 80, 289, 7},  // Dtmf on
    {0x70, 100, 290, 7},  // Dtmf off
    {0x48, 3000, 287, 0},  // Character selection
    {0x49, 2000, 288, 5},  // SPC refresh
    {0x4A, 4000, 291, 6},  // Conference
    {0x4B, 1000, 292, 5},  // Free
    {0x4C, 1000, 293, 5},  // MF dial
    {0x4E, 30000, 294, 0},  // Busy mode
    {0x50, 20000, 296, 0},  // ACD call
    {0x51, 60000, 297, 0},  // Phonebox: enabling
    {0x52, 20000, 298, 0},  // Phonebox: hang up
    {0x53, 1800000, 299, 0},  // Auto logout
    {0x54, 90000, 300, 0},  // Wait lock
    {0x55, 120000, 301, 0},  // Wait parking
    {0x56, 1000, 302, 5},  // Trunk line pause
    {0x57, 60000, 303, 0},  // Out of order phone
    {0x58, 1700, 304, 6},  // TM1 SMS wait ACK
    {0x59, 7900, 305, 6},  // TM2 SMS wait message
    {0x5A, 5000, 306, 6},  // TM3 SMS wait receiving
    {0x5B, 3500, 307, 6},  // TM4 SMS wait release
    {0x5C, 1200, 308, 6},  // TM5 SMS wait send ENQ
    {0x5D, 200, 309, 6},  // TM6 SMS wait send ACK
    {0x5E, 3500, 310, 6},  // TM7 SMS wait disconnect
    {0x5F, 1000, 311, 6},  // TM0 SMS wait critical send
    {0x62, 20000, 312, 0},  // No answer to trunk number
    {0x63, 60000, 313, 0},  // Analog modem idle
    {0x64, 5000, 314, 0},  // Printer offline
    {0x65, 600000, 315, 0},  // Wait after release
    {0x66, 300000, 317, 0},  // VM notify
    {0x67, 1000, 318, 5},  // Trunk line selection
    {0x68, 15000, 319, 0},  // First digit POA
    {0x69, 1000, 320, 5},  // Dial VOIP
    {0x6A, 3000, 321, 0},  // Autom. confirm for univ. phones
    {0x6C, 600000, 326, 0},  // 2 anal. t.l. talk
    {0x6E, 15000, 323, 0},  // Wait modem selection
    {0x71, 0, 324, 5},  // Incoming trunk line max duration
    {0x72, 5000, 325, 0},  // IP line end select
    {0x74, 0, 1061, 0},  // User 0
    {0x75, 0, 1062, 0},  // User 1
    {0x76, 0, 1063, 0},  // User 2
    {0x77, 0, 1064, 0},  // User 3
    {0x78, 0, 1065, 0},  // User 4
    {0x79, 0, 1066, 0},  // User 5
    {0x7A, 0, 1067, 0},  // User 6
    {0x7B, 0, 1068, 0},  // User 7
    {0x7C, 0, 1069, 0},  // User 8
    {0x7D, 0, 1070, 0},  // User 9
    {0x7E, 0, 1071, 0},  // User 10
    {0x7F, 0, 1072, 0},  // User 11
    {0x80, 0, 1073, 0},  // User 12
    {0x81, 0, 1074, 0},  // User 13
    {0x82, 0, 1075, 0},  // User 14
    {0x83, 0, 1076, 0},  // User 15
    {0x84, 0, 1077, 0},  // User 16
    {0x85, 0, 1078, 0},  // User 17
    {0x86, 0, 1079, 0},  // User 18
    {0x87, 0, 1080, 0},  // User 19
    {0x88, 10000, 1152, 0},  // VM wait password
    {0x89, 60000, 1153, 0},  // VM message length
    {0x8A, 60000, 1154, 0},  // VM total memory
    {0x8B, 5000, 1219, 0},  // VM keep alive
    {0x8C, 10000, 1220, 0},  // VM key
    {0x90, 3000, 1223, 0},  // Mobility: Disconnection
    {0x91, 30000, 1340, 0},  // Mobility: wait message end
    {0x92, 300, 1862, 5},  // Reinvite T38
}};

}  // namespace

const DefaultTimer* FindDefaultTimer(std::uint16_t number) {
  for (const DefaultTimer& row : kDefaultTimers)
    if (row.number == number) return &row;
  return nullptr;
}

std::uint32_t DefaultTimerValue(std::uint16_t number) {
  const DefaultTimer* row = FindDefaultTimer(number);
  return row ? row->milliseconds : 0;
}

bool SendDefaultSystemTimers() {
  const bool connected = PbxLink().IsConnected();
  if (!connected) NoteUnsent(TOKEN_SYS_TIMEOUT);
  for (const DefaultTimer& row : kDefaultTimers)
    if (!WriteNumberParam(TOKEN_SYS_TIMEOUT, row.number, row.milliseconds, connected)) return false;
  return true;
}

std::span<const DefaultTimer> SysTimerItems::Rows() { return kDefaultTimers; }

CSysTimeout SysTimerItems::EntryOf(const DefaultTimer& row) {
  CSysTimeout entry;
  entry.number = row.number;
  entry.value = row.milliseconds;
  entry.group = row.group;
  return entry;
}

std::uint32_t SysTimerItems::Parse(const std::uint8_t* value, std::size_t length) {
  return value ? ParseHexValue(value, length) : 0;
}

bool SysTimerItems::Write(std::uint16_t number, std::uint32_t value) {
  return SetNumberParam(TOKEN_SYS_TIMEOUT, number, value);
}
