#pragma once
// The system record: the image of the system-wide items (class 0x27, id
// 0x0500, and 0x6020..0x60FF). The pages that edit these values write its
// item; the loader sets the field from what was stored. The record has no
// save of its own.
// The per-company tokens of class 0x27 (mode names 0x27A0.., switching times
// 0x27C0.., user announcement 0x27D0) belong to the companies
// (groups/CompanyRecords.h), the IP phones' provisioning items to
// ip/ProvisioningRecords.h; both register them before this table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ip/NetworkNodeRecords.h"
#include "platform/ListSort.h"
#include "platform/PbxText.h"
#include "store/ConfigTable.h"

// A number with a presence flag: set when its item is loaded (a write's
// apply loads it too), clear while no item holds it; a page shows its own
// default while clear.
struct FlaggedValue {
  int present = 0;
  std::uint32_t value = 0;
  void Set(std::uint32_t v) {
    present = 1;
    value = v;
  }
  bool operator==(const FlaggedValue&) const = default;
};

// One music-on-hold source (items 0x271E, 0x271F).
struct MusicSource {
  std::uint16_t port = 0xFFFF;
  int enabled = 1;
  bool operator==(const MusicSource&) const = default;
};

// One automatic selection (item 0x2790 | index): the number `name` is
// dialled for the extension at `time` on the days of `dayMask`.
struct AutoSelectionEntry {
  static constexpr std::size_t kNameLength = 32;
  std::uint8_t index = 0;
  std::uint16_t extensionKey = 0;
  std::uint8_t dayMask = 0;
  std::uint16_t time = 0;  // hour << 8 | minute
  std::string name;
  bool operator==(const AutoSelectionEntry&) const = default;
};

// One entry of an echo-reduction list (items 0x2734, 0x2735).
struct EchoEntry {
  static constexpr std::size_t kNameLength = 100;
  std::uint8_t index = 0;
  std::string name;  // UTF-8, a text of the interface
  std::uint16_t value = 0;
  bool operator==(const EchoEntry&) const = default;
};

struct CSystemRecord {
  static constexpr std::size_t kNameMax = 32;
  static constexpr std::size_t kNumberMax = 32;
  static constexpr std::size_t kHostMax = 64;
  static constexpr std::size_t kDomainMax = 260;
  static constexpr std::size_t kCtiCallerMax = 20;
  static constexpr std::size_t kCountryMax = 4;
  static constexpr int kSpeedDials = 11;
  static constexpr int kPresetAnnouncements = 8;

  int tableKind = 7;                       // the tree kind of the System node
  std::string privateDirPrefix = "80";     // default dial string of feature code 0x13
  int privateDirIndexWidth = 2;            // digits of a private-directory index
  std::uint32_t options2 = 0x200014;       // options word A, item 0x270A
  std::uint32_t options1 = 1;              // options word B, item 0x2709
  int systemType = 6;                      // item 0x2710 (below 6 loads as 9)
  FlaggedValue wanAddress;                 // 0x27E0
  PbxText name;                            // 0x2701
  FlaggedValue password;                   // 0x2702
  int language = 1;                        // 0x2706: 1 Italian, 2 English
  std::string serviceCentre;               // 0x2711
  std::uint16_t remoteAccessRoute = 0;     // 0x2712
  std::array<FlaggedValue, 3> pbxAddressPool{};  // 0x2707
  int isdnTestFlags = 0;                   // 0x2728
  std::uint8_t dtmfPayloadType = 101;      // 0x27F0
  std::uint8_t payloadTime = 0;            // 0x27F3
  std::uint8_t qos = 0xB8;                 // 0x27FF
  FlaggedValue maskedDigits;               // 0x2717
  FlaggedValue unitCost;                   // 0x270D
  FlaggedValue printerPageLines;           // 0x2705
  int serialSpeed = 9600;                  // 0x2713
  FlaggedValue callRecordTcpPort;          // 0x27EA
  std::array<MusicSource, 2> musicSources{};  // 0x271E, 0x271F
  std::uint8_t alarmNotice = 0;            // 0x270C
  FlaggedValue noticeRepetitions;          // 0x2714
  FlaggedValue repetitionMinutes;          // 0x2715
  FlaggedValue ownNode;                    // 0x2719
  FlaggedValue backupNetworkNumber;        // 0x2726
  FlaggedValue backupRoute;                // 0x2727
  std::array<std::string, kSpeedDials> speedDials;  // 0x27B0 + i
  FlaggedValue publicAddress;              // 0x27E1 field 1 (flag only when not 0)
  PbxText publicHostName;                  // 0x27F2
  std::uint16_t publicPort = 0;            // 0x27E1 field 2
  std::vector<AutoSelectionEntry> autoSelections;  // 0x2790 + n, arrival order
  FlaggedValue sntpAddress;                // 0x272E
  PbxText sntpName;                        // 0x2752
  PbxText publicDomain;                    // 0x277F
  FlaggedValue httpPort;                   // 0x2733
  std::array<std::vector<EchoEntry>, 2> echoLists;  // 0x2734, 0x2735
  FlaggedValue vpnServicePort;             // 0x2736
  FlaggedValue vlanId;                     // 0x27E6
  FlaggedValue lan2Address;                // 0x27E4
  std::uint32_t lan2Mask = 0xFFFFFF00;     // 0x27E3
  std::uint32_t lan2Gateway = 0xFFFFFFFF;  // 0x27E2
  FlaggedValue lan2VlanId;                 // 0x27E5
  std::array<std::uint16_t, kPresetAnnouncements> presetAnnouncements{};  // 0x2781 + i
  PbxText ctiCaller = PbxText::FromProgramText("CTI");  // 0x27F1
  std::array<FlaggedValue, 2> dhcpPool{};  // 0x2777
  std::uint32_t dhcpMask = 0xFFFFFF00;     // 0x2779
  std::uint32_t dhcpGateway = 0xFFFFFFFF;  // 0x2778
  std::vector<std::string> dhcpMacList;    // 0x277A
  std::uint32_t masterAddress = 0;         // 0x27E7
  int masterPort = 40015;                  // 0x27E8
  std::uint8_t expansionNumber = 0;        // 0x27E9
  FlaggedValue vpnServerAddress;           // 0x27F7
  PbxText vpnServerName;                   // 0x27FE
  FlaggedValue vpnServerPort;              // 0x27F8
  PbxText country;                         // 0x270E

  bool operator==(const CSystemRecord&) const = default;
};

constexpr std::uint16_t TOKEN_SYSTEM_NAME = 0x2701;
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS1 = 0x2709;  // word B
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS2 = 0x270A;  // word A
constexpr std::uint16_t TOKEN_SYSTEM_TYPE = 0x2710;

// The system type of a new configuration.
constexpr int kDefaultSystemType = 6;

// The record of a new configuration, in memory: every field at its default,
// the second echo list with its four entries (names in the interface
// language), no automatic selection, no DHCP address.
CSystemRecord DefaultSystemRecord();
// The second echo list of a new configuration.
std::vector<EchoEntry> DefaultEchoList();

namespace testsupport {
struct SystemRecordByHand;
}

class CSystemRecords : public CConfigTable {
 public:
  // The record as pages and rules read it; only the loaders change it.
  const CSystemRecord& Record() const { return record_; }

  // Class 0x27 (the companies take their tokens first) and 0x6020..0x60FF.
  std::vector<TokenRange> TokenRanges() const override { return {{0x2700, 0x27FF}, {0x6020, 0x60FF}}; }
  // The DNS pair (0x2731) belongs to the Ethernet port: the equipment takes it.
  bool TakesItem(std::uint16_t token, std::uint16_t id) const override;
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    SetSystemParam(token, id, value, length);
  }
  // The field the item fed goes back to what it is before a load (an entry
  // of the automatic selections goes; the own node's flag goes and no node
  // is the own one any more). The record stays: it exists with no item.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The record's item-fed fields on one line, then the echo entries and the
  // automatic selections by number.
  void DescribeRecords(std::string& out) const override;
  // Before a load: back to the in-memory defaults, nothing written (the
  // options words 0, as their absent items mean); only the system type the
  // PBX reported stays.
  void Clear() override;
  // The record of a new configuration with the items it must hold.
  [[nodiscard]] bool ResetToNew() override { return ResetSystemRecord(); }
  // The echo entries' names, texts of the interface, in its current language
  // (no item holds a name: they are set by hand when the language changes).
  void ReloadEchoNames();
  // A route being deleted stops being the remote-access route.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;

  // The node list that holds the own node's record (item 0x2719).
  void UseNetworkNodes(CNetworkNodeRecords& nodes) { nodes_ = &nodes; }

  // Every field to its default; writes 0x2718 "6", 0x2701 "", 0x2706 1,
  // 0x270A, 0x2709, 0x2710, the public-directory digit count 0x2D10 (id 0)
  // 3 and the expansion base port 0x27E8. False at the first failed write.
  [[nodiscard]] bool ResetSystemRecord();

  // The system type as the equipment tables may use it: the stored type when
  // it is one of theirs, else 6.
  int SystemType() const;
  // Whether bit 3 (0x8) of options word A is set (hotel system).
  bool HasFlagBit3() const { return (record_.options2 & 0x8) != 0; }
  // The speed-dial number of slot 0..10, or nothing beyond.
  const std::string* SpeedDial(int slot) const;

  // ---- Automatic selections (items 0x2790 | id, id 0x0500; AutoSelections.cpp) ----
  // The token holds the entry id in its low four bits: 16 entries at most.
  static constexpr int kMaxAutoSelections = 16;
  const AutoSelectionEntry* FindAutoSelection(std::uint8_t id) const;
  // The lowest entry id 0..15 no entry uses; none when all 16 are used.
  std::optional<std::uint8_t> FreeAutoSelectionId() const;
  // Writes the entry's item (extension key, day mask and time in
  // hexadecimal, then the number cut to 32 characters); the entry is added
  // or changed once the write went through. False when it failed, and for an
  // id above 15, which has no token (nothing written).
  [[nodiscard]] bool SaveAutoSelection(const AutoSelectionEntry& entry);
  // Writes onto the entry's item as stored now only the fields in which
  // `entry` differs from `opened` (what the editor showed at opening); the
  // others keep what is stored. An entry no longer stored is written whole.
  [[nodiscard]] bool ChangeAutoSelection(const AutoSelectionEntry& opened, const AutoSelectionEntry& entry);
  // Deletes the entry's item; once deleted the entry goes.
  [[nodiscard]] bool DeleteAutoSelection(std::uint8_t id);
  // (Their list's order names extensions by label: ShownAutoSelections,
  // rules/AutoSelectionOrder.h.)

 private:
  // Tests that show a state no item gives (a system type below 6).
  friend struct testsupport::SystemRecordByHand;

  // Loads a system item (one of another id is ignored).
  void SetSystemParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length);

  CSystemRecord record_ = DefaultSystemRecord();
  CNetworkNodeRecords* nodes_ = nullptr;
};

// The configuration's system record. One exists; the configuration image
// holds it as its `system` table, and the tables below the image (the
// equipment) read it here.
CSystemRecords& ConfigSystemRecords();
// The configuration's system type, as the equipment tables may use it.
int ConfiguredSystemType();

// Tokens of the music sources of the system record (id 0x0500).
constexpr std::uint16_t TOKEN_WAIT_MUSIC = 0x271E;
constexpr std::uint16_t TOKEN_GREETING_MUSIC = 0x271F;
// When the music source of item `token` (0x271E wait music, 0x271F greeting
// music) is the port `portCode`, deletes the item (the system record's
// source becomes none). False when the deletion failed.
[[nodiscard]] bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode);
// True when the configuration's system type is 6, 9 or 13 (the types that keep
// their built-in line position).
bool IsSystemType6_9_13();
