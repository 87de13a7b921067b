#pragma once
// One extension of the configuration image: the parsed value of every item
// whose id is the extension's key, with the loaders that apply stored items to
// it and the small predicates and labels that lists and pages read.
//
// Texts are single-byte PBX texts (Windows-1252), cut to the width of their
// field. Every loader reads a value within its length.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "groups/NamedList.h"
#include "platform/ListSort.h"
#include "platform/PbxText.h"
#include "store/DataMem.h"
#include "system/PortInfo.h"

// An optional value: `set` is 1 once its item has been loaded or written.
template <typename T>
struct CPair {
  int set = 0;
  T value{};
};

// One private-directory entry (item 0x300 + index: selection in hexadecimal,
// number, name).
struct CPrivDirEntry {
  static constexpr std::size_t kTextMax = 32;
  std::uint8_t index = 0;
  std::string number;
  PbxText name;
  std::uint16_t selection = 0;  // route key; 0x7FFF the default route
};

// One user message (item 0x3000 + index: caller key, date-time, caller
// number, message).
struct CUserMsgEntry {
  static constexpr std::size_t kTextMax = 100;
  static constexpr std::uint32_t kNewDateTime = 0x01010101;
  std::uint8_t index = 0;
  std::uint16_t callerKey = 0x7FFF;  // 0x7FFF: the caller is given as a number
  std::string callerNumber;
  std::uint32_t dateTime = kNewDateTime;  // month << 24 | day << 16 | hour << 8 | minute
  PbxText message;
};

// One diversion of an extension: a key target (kind 0) or a list of numbers
// (kind 1).
struct CDiversionEntry {
  int kind = 0;
  std::vector<std::string> numbers;
  std::uint16_t target = 0x7FFF;
};

// A stored list of numbers put in a slot: the slot shows the list, its
// numbers up to the first empty field (an empty number is never dialled).
void SetDiversionList(CDiversionEntry& slot, const std::vector<std::string_view>& fields);

// One shared line (item 0x420 + n).
struct CSharedLineEntry {
  int fieldsRead = 0;  // 0 none, 1 or 2: how far the value was read
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t third = 0;
};

// Tokens of the extension classes.
constexpr std::uint16_t TOKEN_EXT_PORT = 0x0101;
constexpr std::uint16_t TOKEN_EXT_NUMBER = 0x0102;
constexpr std::uint16_t TOKEN_EXT_NAME = 0x0103;
constexpr std::uint16_t TOKEN_EXT_MESSAGE = 0x0110;
constexpr std::uint16_t TOKEN_EXT_OPTIONS = 0x0111;
constexpr std::uint16_t TOKEN_EXT_SERVICE_OPTIONS = 0x0112;
constexpr std::uint16_t TOKEN_EXT_DDI_TABLE = 0x011B;     // absent: none
constexpr std::uint16_t TOKEN_EXT_WRONG_DIAL = 0x0122;    // absent: none (0)
constexpr std::uint16_t TOKEN_EXT_ASSOCIATED = 0x0433;    // absent: none (0x7FFF)
constexpr std::uint16_t TOKEN_EXT_IP_ASSOCIATED = 0x0434;  // absent: none (0x7FFF)
constexpr std::uint16_t TOKEN_EXT_DIRECTORY = 0x0300;    // + index
constexpr std::uint16_t TOKEN_EXT_KEY = 0x0800;          // | key number
constexpr std::uint16_t TOKEN_ACD_NUMBER = 0x2900;       // | entry number
constexpr std::uint16_t TOKEN_EXT_USER_MESSAGE = 0x3000;  // + index
constexpr int kExtensionKeyWords = 1000;
constexpr int kDiversionEntries = 6;
constexpr int kSharedLines = 10;
constexpr int kWorkingModeSlots = 16;

// Which calls a diversion table serves.
inline constexpr int kDivExtensionCalls = 0;
inline constexpr int kDivTrunkCalls = 1;

// The target items of the three slots of each table.
inline constexpr std::uint16_t kDivTargetTokens[2][3] = {{0x408, 0x40C, 0x40A}, {0x401, 0x405, 0x403}};
inline constexpr std::uint16_t TOKEN_FOLLOW_ME = 0x407;

// Keys of the two service extensions of a new configuration.
constexpr std::uint16_t kServiceExtHdlcKey = 0xFFFF;
constexpr std::uint16_t kServiceExtPppoeKey = 0xFFFE;

// Whether the port code is one of the service ports (HDLC, PPPoE, TEST).
bool IsServicePortCode(std::uint16_t portCode);

class CExtension {
 public:
  static constexpr std::size_t kNumberMax = 5;
  static constexpr std::size_t kNameMax = 15;
  static constexpr std::size_t kPasswordMax = 10;
  static constexpr std::size_t kText32Max = 32;
  static constexpr std::size_t kMacMax = 12;
  static constexpr std::size_t kEmailMax = 200;

  CExtension(std::uint16_t key, std::uint16_t portCode);

  std::uint16_t key;
  CPortInfo port;
  std::string number;
  PbxText name;
  int onServicePort = 0;
  int onBriPort = 0;
  int remote = 0;
  std::uint32_t options = 0;
  std::uint32_t serviceFlags = 0;
  std::uint32_t serviceOptions = 0;
  std::int32_t areas = 0;
  std::uint16_t defaultRoute = 0x7FFF;
  std::array<std::uint32_t, kWorkingModeSlots> routes{};
  std::array<std::uint32_t, kWorkingModeSlots> lockedBarring{};
  std::array<std::uint32_t, kWorkingModeSlots> trunkBarring{};
  std::array<std::uint32_t, kWorkingModeSlots> extensionBarring{};
  PbxText message;
  std::string directNumber;
  std::string phoneNumber;
  std::string incomingNumber;
  static constexpr std::uint16_t kDefaultIpPort = 5060;
  static constexpr std::int32_t kDefaultGainStep = 1;
  std::uint32_t ipAddress = 0;
  std::uint16_t ipPort = kDefaultIpPort;
  std::array<std::int32_t, kExtensionKeyWords> keys;
  std::int32_t keyCount = 8;  // 0..1000
  std::uint8_t noticeIndex = 0;
  std::int32_t ddiTable = -1;
  PbxText password;
  std::uint8_t language = 1;
  CPair<std::int32_t> maxQueuedCalls;
  std::string hotline;
  PbxText email;
  PbxText privateLineText;
  std::int32_t privateLine = -1;
  CPair<std::int32_t> account;
  CPair<std::int32_t> availableCharge;
  CPair<std::int32_t> usersGroup;
  std::uint16_t temporaryAlarm = 0x7FFF;
  std::uint16_t dailyAlarm = 0x7FFF;
  std::uint32_t answerGroups = 0;
  std::vector<CPrivDirEntry> privateDirectory;
  NamedList acdNumbers;
  std::vector<CUserMsgEntry> userMessages;
  std::array<CPair<std::int32_t>, 3> voiceMailRefs;
  CPair<std::uint16_t> followMe;
  std::array<CDiversionEntry, kDiversionEntries> diversions;
  CPair<std::int32_t> firstKeyItem;
  PbxText mac;
  std::int32_t model = 0;
  PbxText ringTone;
  std::int32_t autoLockTimeout = 0;
  std::uint16_t wrongDialDestination = 0;
  std::int32_t gainStep = kDefaultGainStep;
  std::int32_t gainFine = 0;
  std::uint16_t sipPort = 5060;
  CPair<std::uint16_t> rtpPort;
  std::uint16_t phoneOption129 = 0x7FFF;
  int dssModule = 0;
  std::array<CSharedLineEntry, kSharedLines> sharedLines;
  std::uint8_t option12C = 0;
  std::int32_t firstKey = 0;
  std::uint16_t intercallChannel = 0xFFFF;
  std::uint16_t associated = 0x7FFF;
  std::uint16_t ipAssociated = 0x7FFF;
  std::uint8_t company = 0;
  CPair<std::int32_t> timeDiversionTimeout;

  // Applies one stored item of the record's own tokens; other tokens change
  // nothing.
  void SetItem(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // Programmable-key word k (item 0x800 | k); k outside 0..999 is ignored.
  void SetKeyItem(unsigned k, const std::uint8_t* value, std::size_t length);
  // ACD number `entry` (item 0x2900 | entry) gets the value text.
  void SetAcdItem(std::uint8_t entry, const std::uint8_t* value, std::size_t length);
  // Private-directory entry `index` (item 0x300 + index).
  void SetDirItem(std::uint8_t index, const std::uint8_t* value, std::size_t length);
  // User message of item `token` (0x3000..0x30FF; others are ignored).
  void SetUserMsgItem(std::uint16_t token, const std::uint8_t* value, std::size_t length);
  // The item `token` of the record is no longer stored: what it fed goes back
  // to what its absence means (a directory entry, user message or ACD number
  // leaves its list; a diversion slot shows its target when its list goes).
  // The record itself stays.
  void ForgetItem(std::uint16_t token);

  unsigned GetNode() const { return key >> 10 & 0x1F; }
  unsigned GetId() const { return key & 0x3FF; }
  bool IsRemote() const { return GetNode() >= 1 && GetNode() <= 30; }
  bool IsIntercall() const { return port.code == 0x0006; }
  bool IsOnVirtualPort() const;
  bool HasIpPhone() const { return ipAddress != 0; }
  bool IsPreRegistered() const { return (serviceFlags & 0x10) != 0; }
  bool GetFlag24() const { return (serviceFlags & 0x1000000) != 0; }
  // "SU", "S" or "SH" for a soft phone; false and empty otherwise.
  bool GetSoftPhoneTag(std::string& tag) const;

  // "node-id" of the key.
  std::string KeyNumberText() const;
  void KeyNumberText(char* buffer, std::size_t size) const;
  // Number, "-" and name; either alone when the other is empty.
  PbxText GetLabel() const;
  // The number, or the name when the number is empty.
  PbxText NumberOrName() const;

  // ---- Private directory and user messages ----
  const CPrivDirEntry* FindEntryByIndex(std::uint8_t index) const;
  const CUserMsgEntry* FindUserMsgByIndex(std::uint8_t index) const;
  // The entry whose number equals the text (byte-wise).
  const CPrivDirEntry* FindPrivDirByName(std::string_view text) const;

 private:
  friend class CExtensionRecords;
  // Puts the extension on the port code: its descriptor and its service-port
  // mark (item 0x101, and the constructor). The loading side only.
  void SetPortCode(std::uint16_t portCode);
};

// The short number of a private-directory entry: the access prefix and the
// index in decimal padded with "0" to `digits`.
std::string PrivDirNumberText(const CPrivDirEntry& entry, std::string_view prefix, int digits);
// The short number, "-" and the name (the short number alone without a name).
PbxText PrivDirEntryLabel(const CPrivDirEntry& entry, std::string_view prefix, int digits);

// Whether two extensions are on one port of one node (every VPN extension of
// a node shares its VPN card's).
bool OnSamePort(const CExtension& a, const CExtension& b);
