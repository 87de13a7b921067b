/*
 * Keeps the system record in step with the configuration items. Loading splits a payload into
 * fields, then offers the token to one group of members after another (texts, host names, plain
 * numbers, flagged numbers) before the items with a layout of their own. Forgetting an item walks
 * the same groups and copies the value back from a record built as if no item existed, so both
 * paths must know the same tokens. Changes that must last are written as items through the
 * parameter setters, not into the record. PBX generation and code version live in the shared
 * configuration state, and the own node is passed on to the node list.
 */
#include "system/SystemRecords.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "system/EquipmentModel.h"
#include "system/PublicDirRecords.h"
#include "system/PortInfo.h"
#include "extensions/ExtensionTokens.h"
#include "ip/IpTokens.h"
#include "system/SystemTokens.h"
#include "trunks/RouteRecords.h"

namespace {

// Used twice by ResetSystemRecord, for the shared state and for the written item, so that the two
// agree.
constexpr int kNewGeneration = 6;
constexpr std::uint32_t kNewPublicDirDigits = 3;

// The NUL-separated fields of a payload up to its length (a last field
// without its NUL counts too).
std::vector<std::string_view> Fields(const std::uint8_t* value, std::size_t length) {
  // The views point into the payload and own nothing, so whatever outlives the call must be copied
  // out of them.
  std::vector<std::string_view> fields;
  std::size_t p = 0;
  // A null value gives no fields. Empty fields in the middle are kept, because callers go by
  // position: "1", NUL, NUL, "A" gives "1", "" and "A". A closing NUL adds no further field, since
  // p then equals length.
  while (value && p < length) {
    std::size_t end = p;
    while (end < length && value[end] != 0) ++end;
    fields.emplace_back(reinterpret_cast<const char*>(value + p), end - p);
    p = end + 1;
  }
  return fields;
}

// The text is passed with its length because a view carries no NUL of its own to rely on. An item
// without fields arrives here as a null pointer with length 0.
std::uint32_t ParseHexField(std::string_view text) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The limit counts bytes, not characters. A text shorter than max is returned whole, and an empty
// one is fine because the start position is 0.
std::string CutToLength(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

// The text fields of the record by token, with their capacity.
std::string* TextField(CSystemRecord& r, std::uint16_t token, std::size_t& max) {
  // max is written only when a field is found; on nullptr it keeps the caller's value. The result
  // points into the record given, so ForgetItem can call this on two records and copy between the
  // same fields.
  switch (token) {
    case TOKEN_SYSTEM_NAME: max = CSystemRecord::kNameMax; return &r.name;
    case TOKEN_SERVICE_CENTRE: max = CSystemRecord::kNumberMax; return &r.serviceCentre;
    case TOKEN_CTI_CALLER: max = CSystemRecord::kCtiCallerMax; return &r.ctiCaller;
    case TOKEN_COUNTRY: max = CSystemRecord::kCountryMax; return &r.country;
    default: break;
  }
  // The speed dials use consecutive tokens, one for each slot. With 11 slots the offsets 0 to 10
  // are taken and offset 11 falls through to nullptr, which keeps the array index in range.
  if (token >= TOKEN_SPEED_DIAL && token < TOKEN_SPEED_DIAL + CSystemRecord::kSpeedDials) {
    max = CSystemRecord::kNumberMax;
    return &r.speedDials[static_cast<std::size_t>(token - TOKEN_SPEED_DIAL)];
  }
  return nullptr;
}

// The Ethernet card's host and domain names by token, with their capacity.
PbxText* HostField(CSystemRecord& r, std::uint16_t token, std::size_t& max) {
  switch (token) {
    case TOKEN_PUBLIC_HOST: max = CSystemRecord::kHostMax; return &r.publicHostName;
    case TOKEN_SNTP_NAME: max = CSystemRecord::kHostMax; return &r.sntpName;
    case TOKEN_DOMAIN_NAME: max = CSystemRecord::kDomainMax; return &r.publicDomain;
    case TOKEN_VPN_SERVER_NAME: max = CSystemRecord::kHostMax; return &r.vpnServerName;
    default: return nullptr;
  }
}

FlaggedValue* FlaggedField(CSystemRecord& r, std::uint16_t token) {
  // A null result tells the caller that the token belongs to another group. A token added here is
  // handled by loading and forgetting alike, as both look the field up through this switch.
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

// The plain number that an item feeds, given to `f` as a pointer to its
// member; false for a token that feeds none.
template <class F>
bool WithPlainNumber(std::uint16_t token, F&& f) {
  // Handing out a pointer to member instead of an address lets one switch serve both a store into
  // one record and a copy between two. The members differ in type, so the callable must be
  // generic.
  switch (token) {
    case TOKEN_SYSTEM_OPTIONS2: f(&CSystemRecord::options2); return true;
    case TOKEN_SYSTEM_OPTIONS1: f(&CSystemRecord::options1); return true;
    case TOKEN_LANGUAGE: f(&CSystemRecord::language); return true;
    case TOKEN_ISDN_TEST: f(&CSystemRecord::isdnTestFlags); return true;
    case TOKEN_DTMF_PAYLOAD: f(&CSystemRecord::dtmfPayloadType); return true;
    case TOKEN_PAYLOAD_TIME: f(&CSystemRecord::payloadTime); return true;
    case TOKEN_QOS: f(&CSystemRecord::qos); return true;
    case 0x2713: f(&CSystemRecord::serialSpeed); return true;
    case TOKEN_ALARM_NOTICE: f(&CSystemRecord::alarmNotice); return true;
    case TOKEN_ETH_L2_MASK: f(&CSystemRecord::lan2Mask); return true;
    case TOKEN_ETH_L2_GATEWAY: f(&CSystemRecord::lan2Gateway); return true;
    case TOKEN_DHCP_MASK: f(&CSystemRecord::dhcpMask); return true;
    case TOKEN_DHCP_GATEWAY: f(&CSystemRecord::dhcpGateway); return true;
    case TOKEN_MASTER_ADDRESS: f(&CSystemRecord::masterAddress); return true;
    case TOKEN_MASTER_PORT: f(&CSystemRecord::masterPort); return true;
    case TOKEN_EXPANSION_NUMBER: f(&CSystemRecord::expansionNumber); return true;
    case TOKEN_REMOTE_ACCESS_ROUTE: f(&CSystemRecord::remoteAccessRoute); return true;
    default: return false;
  }
}

// Plain numbers, stored in the width of their field (the master port in 16
// bits).
bool SetPlainNumber(CSystemRecord& r, std::uint16_t token, std::uint32_t v) {
  // The record holds this port as an int, so the cast to the field's type below would not cut it.
  // The mask does: 0x19C4F becomes 0x9C4F, which is 40015.
  if (token == TOKEN_MASTER_PORT) v &= 0xFFFF;
  return WithPlainNumber(token, [&](auto member) {
    using Field = std::remove_reference_t<decltype(r.*member)>;
    // Narrow fields keep the low bits only: 0x1B8 stored in the 8-bit qos becomes 0xB8.
    r.*member = static_cast<Field>(v);
  });
}

// The record before a load: the defaults, the options words 0 (they are
// deleted when they become 0, so an absent item means 0).
CSystemRecord AbsentSystemRecord() {
  CSystemRecord r = DefaultSystemRecord();
  // The defaults are 0x200014 for options2 and 1 for options1. Left in place, they would make a
  // deleted item read as if those bits were set.
  r.options1 = 0;
  r.options2 = 0;
  return r;
}

}  // namespace

// The first number of an entry is the field position that feeds it when an echo list item is
// loaded. The names are loaded at each call, which is why ReloadEchoNames can use this list as its
// source of fresh texts.
std::vector<EchoEntry> DefaultEchoList() {
  return {{0, platform::LoadText(576), 1024},    // Max reduction
          {1, platform::LoadText(577), 0x7F00},  // Min reduction
          {2, platform::LoadText(580), 128},     // Increase
          {3, platform::LoadText(581), 100}};    // Power shift
}

CSystemRecord DefaultSystemRecord() {
  CSystemRecord r;
  // Only the second list gets entries; the first stays empty. The other defaults come from the
  // member initialisers of the struct.
  r.echoLists[1] = DefaultEchoList();
  return r;
}

void CSystemRecords::ReloadEchoNames() {
  const std::vector<EchoEntry> texts = DefaultEchoList();
  // Names are matched by index, not by position, and the values are left alone. An entry whose
  // index has no text keeps the name it had.
  for (std::vector<EchoEntry>& list : record_.echoLists)
    for (EchoEntry& entry : list)
      for (const EchoEntry& text : texts)
        if (text.index == entry.index) entry.name = text.name;
}

void CSystemRecords::Clear() {
  // Only the record is replaced. The pointer to the node list and the values in the shared
  // configuration state survive, so a caller that needs those reset must do it separately, as
  // ResetSystemRecord does.
  record_ = AbsentSystemRecord();
}

// Each group returns as soon as it has taken the token, so the later code sees only tokens that no
// earlier group knows. Nothing is reported for a token without a field here.
void CSystemRecords::SetSystemParam(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::size_t length) {
  // The system's own items; the per-company ones belong to the companies.
  if (id != ID_SYSTEM) return;
  CSystemRecord& r = record_;
  const std::vector<std::string_view> fields = Fields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  // Worked out before the token is known and ignored for text items. For items of several fields
  // it is the first one.
  const std::uint32_t v = ParseHexField(first);

  std::size_t max = 0;
  // An item with an empty value empties the text; it does not bring the default back. That happens
  // only in ForgetItem.
  if (std::string* text = TextField(r, token, max)) {
    *text = CutToLength(first, max);
    return;
  }
  if (PbxText* host = HostField(r, token, max)) {
    *host = PbxText::Held(first.substr(0, max));
    return;
  }
  if (SetPlainNumber(r, token, v)) return;
  // Set marks the number present even when it is 0, so an item holding 0 stays distinct from no
  // item. Without a node list (UseNetworkNodes not called) the own node's number is still stored
  // here, but no node is added.
  if (FlaggedValue* flagged = FlaggedField(r, token)) {
    flagged->Set(v);
    // The own node: the node list holds its record, whatever the order of
    // the items (a node's own items may come before or after this one).
    if (token == TOKEN_OWN_NODE && nodes_ && (v & 0xF000) == kNetNodeIdBase) nodes_->AddOwnNode(static_cast<std::uint16_t>(v));
    return;
  }
  switch (token) {
    case TOKEN_SYSTEM_TYPE:
      // A stored 3 loads as 9, while 6 and above are kept as they are. No upper limit applies
      // here: SystemType() does that when the type is read.
      r.systemType = v < 6 ? 9 : static_cast<int>(v);
      return;
    case TOKEN_REMOTE_ADDRESSES:
    case TOKEN_DHCP_POOL: {
      FlaggedValue* out = token == TOKEN_REMOTE_ADDRESSES ? r.pbxAddressPool.data() : r.dhcpPool.data();
      // The limits 3 and 2 are the sizes of the two arrays, so surplus fields cannot write past
      // the end. With fewer fields the remaining entries keep what they held: a single field
      // changes out[0] only. An empty field still marks its entry present.
      const std::size_t n = std::min<std::size_t>(fields.size(), token == TOKEN_REMOTE_ADDRESSES ? 3 : 2);
      for (std::size_t i = 0; i < n; ++i) out[i].Set(ParseHexField(fields[i]));
      return;
    }
    case TOKEN_PUBLIC_ADDRESS:
      // An empty value is no address, as the page writes it.
      r.publicAddress.value = v;
      // Set is not used here because it would mark an address of 0 as present.
      r.publicAddress.present = v != 0 ? 1 : 0;
      // A payload without a second field leaves the port as it was.
      if (fields.size() > 1) r.publicPort = static_cast<std::uint16_t>(ParseHexField(fields[1]));
      return;
    case TOKEN_WAIT_MUSIC:
    case TOKEN_GREETING_MUSIC: {
      // The two music tokens follow each other, so the difference is 0 for the wait music and 1
      // for the greeting music.
      MusicSource& source = r.musicSources[token - TOKEN_WAIT_MUSIC];
      // Without this return an empty payload would read as 0 and switch the source off.
      if (fields.empty()) return;
      source.enabled = v != 0 ? 1 : 0;
      if (fields.size() > 1) source.port = static_cast<std::uint16_t>(ParseHexField(fields[1]));
      return;
    }
    case TOKEN_PBX_GENERATION:
      // This value is outside the record, so neither Clear nor ForgetItem takes it back.
      TheConfigState().PbxGeneration = v;
      return;
    case TOKEN_CODE_VERSION: {
      auto& version = TheConfigState().PbxCodeVersion;
      // The two low bytes are the two parts of the version, high byte first: 0x0612 gives 6 and
      // 18. Higher bits are dropped.
      version[0] = {1, static_cast<int>((v >> 8) & 0xFF)};
      version[1] = {1, static_cast<int>(v & 0xFF)};
      return;
    }
    case TOKEN_ECHO_LIST:
    case TOKEN_ECHO_LIST + 1: {
      // The list replaces the one before, as a read of the item alone gives it.
      std::vector<EchoEntry>& list = r.echoLists[token - TOKEN_ECHO_LIST];
      // Starting again from the absent record gives entries that the payload leaves out their
      // default, not the value of an earlier load.
      list = AbsentSystemRecord().echoLists[token - TOKEN_ECHO_LIST];
      for (std::size_t i = 0; i < fields.size(); ++i) {
        // The position of a field is the index of its entry, so an empty field must be skipped but
        // still counted. For the second list, "200", "", "40" sets entry 0 to 512 and entry 2 to
        // 64, while entries 1 and 3 keep 0x7F00 and 100. Fields with no matching entry are
        // ignored.
        if (fields[i].empty()) continue;
        for (EchoEntry& e : list)
          if (e.index == i) e.value = static_cast<std::uint16_t>(ParseHexField(fields[i]));
      }
      return;
    }
    case TOKEN_DHCP_MACS:
      r.dhcpMacList.clear();  // the list replaces the one before
      // The fields are copied into strings because the views end with the payload. Empty ones are
      // skipped, so a place in the list need not equal the field's position.
      for (std::string_view field : fields)
        if (!field.empty()) r.dhcpMacList.emplace_back(field);
      return;
    default:
      break;
  }
  // Eight consecutive tokens, one for each array element; the upper bound is exclusive and keeps
  // the index at 7 or below. Only the low 16 bits of the number are stored.
  if (token >= TOKEN_PRESET_ANNOUNCEMENT && token < TOKEN_PRESET_ANNOUNCEMENT + CSystemRecord::kPresetAnnouncements) {
    r.presetAnnouncements[static_cast<std::size_t>(token - TOKEN_PRESET_ANNOUNCEMENT)] = static_cast<std::uint16_t>(v);
    return;
  }
  // The low four bits of the token are the entry's index: 0x2793 is entry 3. The base has those
  // bits clear, so OR with 0xF gives the last of the 16 tokens.
  if (token >= TOKEN_AUTO_SELECTION && token <= (TOKEN_AUTO_SELECTION | 0xF)) {
    const auto index = static_cast<std::uint8_t>(token - TOKEN_AUTO_SELECTION);
    // The list is in arrival order, so an entry has to be searched by its index and not addressed
    // by it.
    auto it = std::find_if(r.autoSelections.begin(), r.autoSelections.end(),
                           [index](const AutoSelectionEntry& e) { return e.index == index; });
    if (it == r.autoSelections.end()) {
      AutoSelectionEntry entry;
      entry.index = index;
      r.autoSelections.push_back(entry);
      // push_back may move the elements, which makes the earlier iterator invalid; it is taken
      // again from the end.
      it = r.autoSelections.end() - 1;
    }
    // Each field is applied only if the payload has it. A shorter payload thus leaves the
    // remaining members of an existing entry unchanged, or at their defaults in a new one. The
    // time packs hour and minute: 0x081E is 8:30.
    if (fields.size() > 0) it->extensionKey = static_cast<std::uint16_t>(ParseHexField(fields[0]));
    if (fields.size() > 1) it->dayMask = static_cast<std::uint8_t>(ParseHexField(fields[1]));
    if (fields.size() > 2) it->time = static_cast<std::uint16_t>(ParseHexField(fields[2]));
    if (fields.size() > 3) it->name = CutToLength(fields[3], AutoSelectionEntry::kNameLength);
  }
  // Every other token stays in the data memory only.
}

void CSystemRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (id != ID_SYSTEM) return;
  CSystemRecord& r = record_;
  // The source of every value put back below. It is the same record that Clear uses, so deleting
  // an item and loading a configuration without it end in the same state.
  CSystemRecord absent = AbsentSystemRecord();
  std::size_t max = 0;
  // The second lookup uses the same token and therefore finds the same field in the other record;
  // it cannot be null once the first one succeeded.
  if (std::string* text = TextField(r, token, max)) {
    *text = *TextField(absent, token, max);
    return;
  }
  if (PbxText* host = HostField(r, token, max)) {
    *host = {};
    return;
  }
  // The copy runs through the same token switch as the store. An options word goes back to 0 and
  // the master port to 40015.
  if (WithPlainNumber(token, [&](auto member) { r.*member = absent.*member; })) return;
  if (FlaggedValue* flagged = FlaggedField(r, token)) {
    *flagged = *FlaggedField(absent, token);
    // No node is the own one any more.
    if (token == TOKEN_OWN_NODE && nodes_) nodes_->ClearOwnNode();
    return;
  }
  switch (token) {
    // The type goes back to 6, not to the 9 that a stored value below 6 would load as.
    case TOKEN_SYSTEM_TYPE: r.systemType = absent.systemType; return;
    case TOKEN_REMOTE_ADDRESSES: r.pbxAddressPool = absent.pbxAddressPool; return;
    case TOKEN_DHCP_POOL: r.dhcpPool = absent.dhcpPool; return;
    case TOKEN_PUBLIC_ADDRESS:
      // One item feeds both the address and the port, so both must go back together.
      r.publicAddress = absent.publicAddress;
      r.publicPort = absent.publicPort;
      return;
    case TOKEN_WAIT_MUSIC:
    case TOKEN_GREETING_MUSIC:
      r.musicSources[token - TOKEN_WAIT_MUSIC] = absent.musicSources[token - TOKEN_WAIT_MUSIC];
      return;
    case TOKEN_ECHO_LIST:
    // The first list becomes empty again, the second gets its four default entries with names in
    // the current language.
    case TOKEN_ECHO_LIST + 1: r.echoLists[token - TOKEN_ECHO_LIST] = absent.echoLists[token - TOKEN_ECHO_LIST]; return;
    case TOKEN_DHCP_MACS: r.dhcpMacList.clear(); return;
    default: break;
  }
  if (token >= TOKEN_PRESET_ANNOUNCEMENT && token < TOKEN_PRESET_ANNOUNCEMENT + CSystemRecord::kPresetAnnouncements) {
    const auto i = static_cast<std::size_t>(token - TOKEN_PRESET_ANNOUNCEMENT);
    r.presetAnnouncements[i] = absent.presetAnnouncements[i];
    return;
  }
  if (token >= TOKEN_AUTO_SELECTION && token <= (TOKEN_AUTO_SELECTION | 0xF)) {
    const auto index = static_cast<std::uint8_t>(token - TOKEN_AUTO_SELECTION);
    // An automatic selection exists only through its item, so the entry is removed instead of
    // being set to defaults. An index that is not in the list changes nothing.
    std::erase_if(r.autoSelections, [index](const AutoSelectionEntry& e) { return e.index == index; });
  }
  // The PBX's generation and code version are the link's, not the record's.
}

void CSystemRecords::DescribeRecords(std::string& out) const {
  const CSystemRecord& r = record_;
  // A clear flag is shown as -1. The 64-bit result keeps that apart from all stored values:
  // 0xFFFFFFFF comes out as 4294967295.
  auto flagged = [](const FlaggedValue& v) { return v.present ? static_cast<std::int64_t>(v.value) : -1; };
  {
    // The enclosing block ends this line object's life before the echo and selection lines are
    // started on the same output.
    recordtext::Line line(out, "system", ID_SYSTEM);
    line.Text("name", r.name).Num("password", flagged(r.password)).Num("language", r.language);
    // The letters run against the member numbers: options word A is options2 and word B is
    // options1.
    line.Num("optionsA", r.options2).Num("optionsB", r.options1).Num("type", r.systemType);
    line.Num("wan", flagged(r.wanAddress)).Text("serviceCentre", r.serviceCentre);
    line.Num("remoteRoute", r.remoteAccessRoute);
    // The label repeats for each element, so the order in the line is what tells them apart; unset
    // elements appear as -1 and keep the positions fixed.
    for (const FlaggedValue& v : r.pbxAddressPool) line.Num("pool", flagged(v));
    line.Num("isdnTest", r.isdnTestFlags).Num("dtmf", r.dtmfPayloadType).Num("payloadTime", r.payloadTime);
    line.Num("qos", r.qos).Num("masked", flagged(r.maskedDigits)).Num("unitCost", flagged(r.unitCost));
    line.Num("pageLines", flagged(r.printerPageLines)).Num("serial", r.serialSpeed);
    line.Num("callRecordPort", flagged(r.callRecordTcpPort));
    for (const MusicSource& m : r.musicSources) line.Num("music", m.enabled).Num("musicPort", m.port);
    line.Num("alarm", r.alarmNotice).Num("repetitions", flagged(r.noticeRepetitions));
    line.Num("minutes", flagged(r.repetitionMinutes)).Num("ownNode", flagged(r.ownNode));
    line.Num("backupNumber", flagged(r.backupNetworkNumber)).Num("backupRoute", flagged(r.backupRoute));
    line.Texts("speedDials", std::vector<std::string>(r.speedDials.begin(), r.speedDials.end()));
    line.Num("publicAddress", flagged(r.publicAddress)).Num("publicPort", r.publicPort);
    line.Text("publicHost", r.publicHostName.Bytes()).Num("sntp", flagged(r.sntpAddress));
    line.Text("sntpName", r.sntpName.Bytes()).Text("domain", r.publicDomain.Bytes()).Num("http", flagged(r.httpPort));
    line.Num("vpnService", flagged(r.vpnServicePort)).Num("vlan", flagged(r.vlanId));
    line.Num("lan2", flagged(r.lan2Address)).Num("lan2Mask", r.lan2Mask).Num("lan2Gateway", r.lan2Gateway);
    line.Num("lan2Vlan", flagged(r.lan2VlanId)).Numbers("presets", r.presetAnnouncements);
    line.Text("ctiCaller", r.ctiCaller);
    for (const FlaggedValue& v : r.dhcpPool) line.Num("dhcpPool", flagged(v));
    line.Num("dhcpMask", r.dhcpMask).Num("dhcpGateway", r.dhcpGateway).Texts("macs", r.dhcpMacList);
    line.Num("master", r.masterAddress).Num("masterPort", r.masterPort).Num("expansion", r.expansionNumber);
    line.Num("vpnServer", flagged(r.vpnServerAddress)).Text("vpnServerName", r.vpnServerName.Bytes());
    line.Num("vpnServerPort", flagged(r.vpnServerPort)).Text("country", r.country);
  }
  // The number of an echo line joins list and entry: entry 2 of the second list is 1 << 8 | 2,
  // which is 258. This keeps equal indexes of the two lists apart.
  for (std::size_t list = 0; list < r.echoLists.size(); ++list)
    for (const EchoEntry* e : recordtext::ByNumber(r.echoLists[list], &EchoEntry::index))
      recordtext::Line(out, "echo", static_cast<std::uint32_t>(list << 8 | e->index)).Text("name", e->name).Num("value", e->value);
  // Sorted by index, because the list itself is in arrival order and would otherwise give
  // different output for the same content.
  for (const AutoSelectionEntry* e : recordtext::ByNumber(r.autoSelections, &AutoSelectionEntry::index))
    recordtext::Line(out, "autoSelection", e->index)
        .Num("extension", e->extensionKey)
        .Num("days", e->dayMask)
        .Num("time", e->time)
        .Text("number", e->name);
}

bool CSystemRecords::ResetSystemRecord() {
  // A new configuration starts from an emptied data memory: the record is
  // what no item gives (nothing of the previous configuration stays, no
  // automatic selection, the echo lists of a new one), then each write's
  // apply sets its field.
  Clear();
  CConfigState& state = TheConfigState();
  // Only the presence mark is cleared; the version numbers themselves stay in the state until a
  // code version item is loaded.
  for (auto& part : state.PbxCodeVersion) part.present = 0;
  state.PbxGeneration = kNewGeneration;
  // Clear has left both options words at 0, so the values to write must come from the defaults of
  // a new record.
  const CSystemRecord defaults = DefaultSystemRecord();
  // The chain stops at the first write that fails and undoes nothing: the record is already
  // cleared and the earlier items stay written. The public directory digit count is the one item
  // here that uses id 0 instead of the system's id.
  return SetNumberParam(TOKEN_PBX_GENERATION, ID_SYSTEM, kNewGeneration) &&
         SetTextParam(TOKEN_SYSTEM_NAME, ID_SYSTEM, PbxText::Held(defaults.name)) &&
         SetNumberParam(TOKEN_LANGUAGE, ID_SYSTEM, static_cast<std::uint32_t>(defaults.language)) &&
         SetNumberParam(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, defaults.options2) &&
         SetNumberParam(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, defaults.options1) &&
         SetNumberParam(TOKEN_SYSTEM_TYPE, ID_SYSTEM, kDefaultSystemType) &&
         SetNumberParam(TOKEN_PUBLIC_DIR_DIGITS, 0, kNewPublicDirDigits) &&
         SetNumberParam(TOKEN_MASTER_PORT, ID_SYSTEM, static_cast<std::uint32_t>(defaults.masterPort));
}

bool CSystemRecords::DeleteReferencesTo(std::uint16_t key) {
  // Only keys from 0x0300 to 0x03FF can be meant. The test also keeps key 0 from matching a record
  // that has no remote access route. Having nothing to change counts as success.
  if ((key & 0xFF00) != 0x0300 || record_.remoteAccessRoute != key) return true;
  // Written as an item holding 0, which is also the field's default, so the stored configuration
  // drops the reference too.
  return SetNumberParam(TOKEN_REMOTE_ACCESS_ROUTE, ID_SYSTEM, 0);
}

// The refused token lies inside the range that TokenRanges claims, so the range alone would bring
// it here. Tokens without a field in the record are still accepted.
bool CSystemRecords::TakesItem(std::uint16_t token, std::uint16_t /*id*/) const { return token != TOKEN_SYSTEM_DNS; }

int CSystemRecords::SystemType() const {
  // The record keeps the number as loaded. Code that indexes a table by type must use this method,
  // since Record().systemType may be kSystemTypeCount or more.
  return record_.systemType >= 0 && record_.systemType < kSystemTypeCount ? record_.systemType : 6;
}

const std::string* CSystemRecords::SpeedDial(int slot) const {
  // The pointer leads into the live record, so a later load or Clear changes the text behind it.
  // Slot 10 is the last; 11 and negative slots give nullptr.
  return slot >= 0 && slot < CSystemRecord::kSpeedDials ? &record_.speedDials[static_cast<std::size_t>(slot)]
                                                        : nullptr;
}

CSystemRecords& ConfigSystemRecords() {
  // Built at the first call, not at program start. Its default record loads the echo names at that
  // moment, so a later change of language needs ReloadEchoNames.
  static CSystemRecords records;
  return records;
}

int ConfiguredSystemType() { return ConfigSystemRecords().SystemType(); }

namespace {

// The stored music source names a port when its first field is 1; its second
// field is then the port code.
bool StoredMusicSourceIsPort(std::uint16_t token, std::uint16_t portCode) {
  // The answer comes from the stored item, not from the record. With no item stored, the record's
  // default source does not count as a port.
  const CDataMemRec* rec = DataMem().Lookup(token, ID_SYSTEM);
  if (!rec) return false;
  const std::uint8_t* value = rec->Value();
  const std::uint16_t length = rec->ValueLength();
  if (length == 0 || ParseHexValue(value, length) != 1) return false;
  std::uint16_t pos = 0;
  // pos goes in as 0 and is used below as the start of the second field. The returned pointer
  // serves only to tell whether there is such a field.
  const char* second = NextPayloadString(value, pos, length);
  if (!second) return false;
  // The codes are compared as numbers, not as text, over the bytes that remain after pos.
  return ParseHexValue(value + pos, length - pos) == portCode;
}

}  // namespace

// True means that no reference to the port is left in this item, which includes the cases with
// nothing to do: another token, no item, or a source that names a different port.
bool ClearMusicSourceOfPort(std::uint16_t token, std::uint16_t portCode) {
  if (token != TOKEN_WAIT_MUSIC && token != TOKEN_GREETING_MUSIC) return true;
  if (!StoredMusicSourceIsPort(token, portCode)) return true;
  return DeleteParam(token, ID_SYSTEM);
}

bool IsSystemType6_9_13() {
  // The type is the narrowed one, so a stored type outside the equipment tables counts as 6 and
  // gives true. An item value below 6 was loaded as 9 and gives true as well.
  int type = ConfiguredSystemType();
  return type == 6 || type == 9 || type == 13;
}
