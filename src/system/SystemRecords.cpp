#include "system/SystemRecords.h"

#include <algorithm>
#include <string_view>

#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/EquipmentModel.h"
#include "system/PublicDirRecords.h"
#include "system/PortInfo.h"
#include "extensions/ExtensionTokens.h"
#include "ip/IpTokens.h"
#include "system/SystemTokens.h"
#include "trunks/RouteRecords.h"

namespace {

constexpr int kNewGeneration = 6;
constexpr std::uint32_t kNewPublicDirDigits = 3;

// The NUL-separated fields of a payload up to its length (a last field
// without its NUL counts too).
std::vector<std::string_view> Fields(const std::uint8_t* value, std::size_t length) {
  std::vector<std::string_view> fields;
  std::size_t p = 0;
  while (value && p < length) {
    std::size_t end = p;
    while (end < length && value[end] != 0) ++end;
    fields.emplace_back(reinterpret_cast<const char*>(value + p), end - p);
    p = end + 1;
  }
  return fields;
}

std::uint32_t ParseHexField(std::string_view text) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::string CutToLength(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

// The text fields of the record by token, with their capacity.
std::string* TextField(CSystemRecord& r, std::uint16_t token, std::size_t& max) {
  switch (token) {
    case TOKEN_SYSTEM_NAME: max = CSystemRecord::kNameMax; return &r.name;
    case TOKEN_SERVICE_CENTRE: max = CSystemRecord::kNumberMax; return &r.serviceCentre;
    case TOKEN_PUBLIC_HOST: max = CSystemRecord::kHostMax; return &r.publicHostName;
    case TOKEN_SNTP_NAME: max = CSystemRecord::kHostMax; return &r.sntpName;
    case TOKEN_DOMAIN_NAME: max = CSystemRecord::kDomainMax; return &r.publicDomain;
    case TOKEN_VPN_SERVER_NAME: max = CSystemRecord::kHostMax; return &r.vpnServerName;
    case TOKEN_CTI_CALLER: max = CSystemRecord::kCtiCallerMax; return &r.ctiCaller;
    case TOKEN_COUNTRY: max = CSystemRecord::kCountryMax; return &r.country;
    default: break;
  }
  if (token >= TOKEN_SPEED_DIAL && token < TOKEN_SPEED_DIAL + CSystemRecord::kSpeedDials) {
    max = CSystemRecord::kNumberMax;
    return &r.speedDials[static_cast<std::size_t>(token - TOKEN_SPEED_DIAL)];
  }
  return nullptr;
}

FlaggedValue* FlaggedField(CSystemRecord& r, std::uint16_t token) {
  switch (token) {
    case TOKEN_WAN_IP: return &r.wanAddress;
    case TOKEN_PASSWORD: return &r.password;
    case TOKEN_MASKED_DIGITS: return &r.maskedDigits;
    case TOKEN_UNIT_COST: return &r.unitCost;
    case 0x2705: return &r.printerPageLines;
    case TOKEN_TCP_PORT: return &r.callRecordTcpPort;
    case TOKEN_REPETITIONS: return &r.noticeRepetitions;
    case TOKEN_MINUTES: return &r.repetitionMinutes;
    case TOKEN_OWN_NODE: return &r.ownNode;
    case TOKEN_BACKUP_NUMBER: return &r.backupNetworkNumber;
    case TOKEN_BACKUP_ROUTE: return &r.backupRoute;
    case TOKEN_SNTP_ADDRESS: return &r.sntpAddress;
    case TOKEN_HTTP_PORT: return &r.httpPort;
    case TOKEN_VPN_SERVICE_PORT: return &r.vpnServicePort;
    case TOKEN_ETH1_VLAN: return &r.vlanId;
    case TOKEN_ETH_L2_ADDRESS: return &r.lan2Address;
    case TOKEN_ETH_L2_VLAN: return &r.lan2VlanId;
    case TOKEN_VPN_SERVER_ADDRESS: return &r.vpnServerAddress;
    case TOKEN_VPN_SERVER_PORT: return &r.vpnServerPort;
    default: return nullptr;
  }
}

// Plain numbers, stored in the width of their field.
bool SetPlainNumber(CSystemRecord& r, std::uint16_t token, std::uint32_t v) {
  switch (token) {
    case TOKEN_SYSTEM_OPTIONS2: r.options2 = v; return true;
    case TOKEN_SYSTEM_OPTIONS1: r.options1 = v; return true;
    case TOKEN_LANGUAGE: r.language = static_cast<int>(v); return true;
    case TOKEN_ISDN_TEST: r.isdnTestFlags = static_cast<int>(v); return true;
    case TOKEN_DTMF_PAYLOAD: r.dtmfPayloadType = static_cast<std::uint8_t>(v); return true;
    case TOKEN_PAYLOAD_TIME: r.payloadTime = static_cast<std::uint8_t>(v); return true;
    case TOKEN_QOS: r.qos = static_cast<std::uint8_t>(v); return true;
    case 0x2713: r.serialSpeed = static_cast<int>(v); return true;
    case TOKEN_ALARM_NOTICE: r.alarmNotice = static_cast<std::uint8_t>(v); return true;
    case TOKEN_ETH_L2_MASK: r.lan2Mask = v; return true;
    case TOKEN_ETH_L2_GATEWAY: r.lan2Gateway = v; return true;
    case TOKEN_DHCP_MASK: r.dhcpMask = v; return true;
    case TOKEN_DHCP_GATEWAY: r.dhcpGateway = v; return true;
    case TOKEN_MASTER_ADDRESS: r.masterAddress = v; return true;
    case TOKEN_MASTER_PORT: r.masterPort = static_cast<int>(v & 0xFFFF); return true;
    case TOKEN_EXPANSION_NUMBER: r.expansionNumber = static_cast<std::uint8_t>(v); return true;
    case TOKEN_REMOTE_ACCESS_ROUTE: r.remoteAccessRoute = static_cast<std::uint16_t>(v); return true;
    default: return false;
  }
}

}  // namespace

std::vector<EchoEntry> DefaultEchoList() {
  return {{0, platform::LoadText(576), 1024},    // Max reduction
          {1, platform::LoadText(577), 0x7F00},  // Min reduction
          {2, platform::LoadText(580), 128},     // Increase
          {3, platform::LoadText(581), 100}};    // Power shift
}

CSystemRecord DefaultSystemRecord() {
  CSystemRecord r;
  r.echoLists[1] = DefaultEchoList();
  return r;
}

void CSystemRecords::Clear() {
  record = DefaultSystemRecord();
  // The options words are deleted when they become 0, so an absent item
  // means 0 (a new configuration writes its own values).
  record.options1 = 0;
  record.options2 = 0;
}

void CSystemRecords::SetSystemParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::size_t length) {
  // The system's own items; the per-company ones belong to the companies.
  if (id != ID_SYSTEM) return;
  CSystemRecord& r = record;
  const std::vector<std::string_view> fields = Fields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  const std::uint32_t v = ParseHexField(first);

  std::size_t max = 0;
  if (std::string* text = TextField(r, token, max)) {
    *text = CutToLength(first, max);
    return;
  }
  if (SetPlainNumber(r, token, v)) return;
  if (FlaggedValue* flagged = FlaggedField(r, token)) {
    flagged->Set(v);
    // The own node: the node list holds its record, whatever the order of
    // the items (a node's own items may come before or after this one).
    if (token == TOKEN_OWN_NODE && nodes_ && (v & 0xF000) == kNetNodeIdBase) nodes_->AddOwnNode(static_cast<std::uint16_t>(v));
    return;
  }
  switch (token) {
    case TOKEN_SYSTEM_TYPE:
      r.systemType = v < 6 ? 9 : static_cast<int>(v);
      return;
    case TOKEN_REMOTE_ADDRESSES:
    case TOKEN_DHCP_POOL: {
      FlaggedValue* out = token == TOKEN_REMOTE_ADDRESSES ? r.pbxAddressPool.data() : r.dhcpPool.data();
      const std::size_t n = std::min<std::size_t>(fields.size(), token == TOKEN_REMOTE_ADDRESSES ? 3 : 2);
      for (std::size_t i = 0; i < n; ++i) out[i].Set(ParseHexField(fields[i]));
      return;
    }
    case TOKEN_PUBLIC_ADDRESS:
      // An empty value is no address, as the page writes it.
      r.publicAddress.value = v;
      r.publicAddress.present = v != 0 ? 1 : 0;
      if (fields.size() > 1) r.publicPort = static_cast<std::uint16_t>(ParseHexField(fields[1]));
      return;
    case TOKEN_WAIT_MUSIC:
    case TOKEN_GREETING_MUSIC: {
      MusicSource& source = r.musicSources[token - TOKEN_WAIT_MUSIC];
      if (fields.empty()) return;
      source.enabled = v != 0 ? 1 : 0;
      if (fields.size() > 1) source.port = static_cast<std::uint16_t>(ParseHexField(fields[1]));
      return;
    }
    case TOKEN_PBX_GENERATION:
      TheConfigState().PbxGeneration = v;
      return;
    case TOKEN_CODE_VERSION: {
      auto& version = TheConfigState().PbxCodeVersion;
      version[0] = {1, static_cast<int>((v >> 8) & 0xFF)};
      version[1] = {1, static_cast<int>(v & 0xFF)};
      return;
    }
    case TOKEN_ECHO_LIST:
    case TOKEN_ECHO_LIST + 1: {
      std::vector<EchoEntry>& list = r.echoLists[token - TOKEN_ECHO_LIST];
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        for (EchoEntry& e : list)
          if (e.index == i) e.value = static_cast<std::uint16_t>(ParseHexField(fields[i]));
      }
      return;
    }
    case TOKEN_DHCP_MACS:
      for (std::string_view field : fields)
        if (!field.empty()) r.dhcpMacList.emplace_back(field);
      return;
    default:
      break;
  }
  if (token >= TOKEN_PRESET_ANNOUNCEMENT && token < TOKEN_PRESET_ANNOUNCEMENT + CSystemRecord::kPresetAnnouncements) {
    r.presetAnnouncements[static_cast<std::size_t>(token - TOKEN_PRESET_ANNOUNCEMENT)] = static_cast<std::uint16_t>(v);
    return;
  }
  if (token >= TOKEN_AUTO_SELECTION && token <= (TOKEN_AUTO_SELECTION | 0xF)) {
    const auto index = static_cast<std::uint8_t>(token - TOKEN_AUTO_SELECTION);
    auto it = std::find_if(r.autoSelections.begin(), r.autoSelections.end(),
                           [index](const AutoSelectionEntry& e) { return e.index == index; });
    if (it == r.autoSelections.end()) {
      AutoSelectionEntry entry;
      entry.index = index;
      r.autoSelections.push_back(entry);
      it = r.autoSelections.end() - 1;
    }
    if (fields.size() > 0) it->extensionKey = static_cast<std::uint16_t>(ParseHexField(fields[0]));
    if (fields.size() > 1) it->dayMask = static_cast<std::uint8_t>(ParseHexField(fields[1]));
    if (fields.size() > 2) it->time = static_cast<std::uint16_t>(ParseHexField(fields[2]));
    if (fields.size() > 3) it->name = CutToLength(fields[3], AutoSelectionEntry::kNameLength);
  }
  // Every other token stays in the data memory only.
}

void CSystemRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (id != ID_SYSTEM || token != TOKEN_OWN_NODE) return;
  record.ownNode = DefaultSystemRecord().ownNode;
  if (nodes_) nodes_->ClearOwnNode();
}

bool CSystemRecords::ResetSystemRecord() {
  CSystemRecord& r = record;
  CConfigState& state = TheConfigState();
  for (auto& part : state.PbxCodeVersion) part.present = 0;
  state.PbxGeneration = kNewGeneration;
  if (!SetNumberParam(TOKEN_PBX_GENERATION, ID_SYSTEM, kNewGeneration)) return false;
  r.name.clear();
  if (!SetTextParam(TOKEN_SYSTEM_NAME, ID_SYSTEM, r.name)) return false;
  r.language = 1;
  if (!SetNumberParam(TOKEN_LANGUAGE, ID_SYSTEM, 1)) return false;
  const CSystemRecord defaults = DefaultSystemRecord();
  r.options2 = defaults.options2;
  if (!SetNumberParam(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, r.options2)) return false;
  r.options1 = defaults.options1;
  if (!SetNumberParam(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, r.options1)) return false;
  r.systemType = kDefaultSystemType;
  if (!SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, kDefaultSystemType)) return false;
  r.privateDirPrefix = defaults.privateDirPrefix;
  r.privateDirIndexWidth = defaults.privateDirIndexWidth;
  if (!SetNumberParam(TOKEN_PUBLIC_DIR_DIGITS, 0, kNewPublicDirDigits)) return false;
  r.masterPort = defaults.masterPort;
  if (!SetNumberParam(TOKEN_MASTER_PORT, ID_SYSTEM, static_cast<std::uint32_t>(r.masterPort))) return false;
  // Every other field back to its default, nothing written. The automatic
  // selections and the first echo list, which a new configuration must not
  // inherit either, go with them.
  r = defaults;
  return true;
}

bool CSystemRecords::DeleteReferencesTo(std::uint16_t key) {
  if ((key & 0xFF00) != 0x0300 || record.remoteAccessRoute != key) return true;
  record.remoteAccessRoute = 0;
  return SetNumberParam(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM, 0);
}

bool CSystemRecords::TakesItem(std::uint16_t token, std::uint16_t /*id*/) const { return token != TOKEN_SYSTEM_DNS; }

int CSystemRecords::SystemType() const {
  return record.systemType >= 0 && record.systemType < kSystemTypeCount ? record.systemType : 6;
}

const std::string* CSystemRecords::SpeedDial(int slot) const {
  return slot >= 0 && slot < CSystemRecord::kSpeedDials ? &record.speedDials[static_cast<std::size_t>(slot)]
                                                        : nullptr;
}

CSystemRecords& ConfigSystemRecords() {
  static CSystemRecords records;
  return records;
}

int ConfiguredSystemType() { return ConfigSystemRecords().SystemType(); }

namespace {

// The stored music source names a port when its first field is 1; its second
// field is then the port code.
bool StoredMusicSourceIsPort(std::uint16_t token, std::uint16_t portCode) {
  const CDataMemRec* rec = DataMem().Lookup(token, ID_SYSTEM);
  if (!rec) return false;
  const std::uint8_t* value = rec->Value();
  const std::uint16_t length = rec->ValueLength();
  if (length == 0 || ParseHexValue(value, length) != 1) return false;
  std::uint16_t pos = 0;
  const char* second = NextPayloadString(value, pos, length);
  if (!second) return false;
  return ParseHexValue(value + pos, length - pos) == portCode;
}

}  // namespace

bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode) {
  if (token != TOKEN_WAIT_MUSIC && token != TOKEN_GREETING_MUSIC) return true;
  if (!StoredMusicSourceIsPort(token, portCode)) return true;
  if (!DeleteParam(token, ID_SYSTEM)) return false;
  ConfigSystemRecords().record.musicSources[token == TOKEN_WAIT_MUSIC ? 0 : 1] = MusicSource{};
  return true;
}

bool IsSystemType6_9_13() {
  int type = ConfiguredSystemType();
  return type == 6 || type == 9 || type == 13;
}
