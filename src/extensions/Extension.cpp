/*
 * Keeps an extension's record in step with its stored items. SetItem decodes a value into fields
 * and puts them into the member its token selects, while key words, directory entries, ACD numbers
 * and user messages have setters of their own. ForgetItem is the counterpart of them all: it takes
 * a token alone and puts back what the record holds without that item. The remaining functions
 * read the record to build labels, find entries or compare ports.
 */
#include "extensions/Extension.h"

#include "system/PortLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "extensions/ExtensionTokens.h"
#include "store/DataMem.h"

namespace {

std::uint32_t Hex(std::string_view field) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
}

std::string Cut(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, std::min(text.size(), maxLength)));
}

// Cuts the text to fit and always terminates it: "1-2345" in a buffer of 5 becomes "1-23". The
// size is tested first because size - 1 would wrap around at 0.
void CopyToBuffer(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Diversion entry of a diversion token (a slot's target item, or the list
// item just after it), or -1; `isList` tells a list item from a target item.
int DiversionEntryOf(std::uint16_t token, bool& isList) {
  // Each slot owns two neighbouring tokens, the target and target + 1 for the list. The result
  // counts three slots per kind, so kind 1 with slot 2 is entry 5, the index into `diversions`.
  for (int kind : {kDivExtensionCalls, kDivTrunkCalls}) {
    for (int slot = 0; slot < 3; ++slot) {
      const std::uint16_t target = kDivTargetTokens[kind][slot];
      if (token != target && token != target + 1) continue;
      isList = token != target;
      return kind * 3 + slot;
    }
  }
  return -1;
}

}  // namespace

// The list ends at the first empty field: "12", "", "34" keeps only "12". The slot becomes a list
// even when no number is left, and its target is not touched, so it is still there once the list
// is forgotten.
void SetDiversionList(CDiversionEntry& slot, const std::vector<std::string_view>& fields) {
  slot.kind = 1;
  slot.numbers.clear();
  for (std::string_view field : fields) {
    if (field.empty()) break;
    slot.numbers.emplace_back(field);
  }
}

bool IsServicePortCode(std::uint16_t portCode) {
  return portCode == PORT_CODE_HDLC || portCode == PORT_CODE_PPPOE || portCode == PORT_CODE_TEST;
}

CExtension::CExtension(std::uint16_t key_, std::uint16_t portCode) : key(key_) {
  // -1 marks a key without an item; ForgetItem puts the same value back.
  keys.fill(-1);
  remote = IsRemote() ? 1 : 0;
  SetPortCode(portCode);
}

// The port and the service port flag both derive from the code, so a change of port must go
// through here to keep them agreeing.
void CExtension::SetPortCode(std::uint16_t portCode) {
  port.Init(portCode, false);
  onServicePort = IsServicePortCode(portCode) ? 1 : 0;
}

// Blocks of consecutive tokens are handled first, by range, and each returns; the switch below
// then deals with single tokens. The first field is read as a number in advance, whether or not
// the item turns out to be a text. An unknown token changes nothing.
void CExtension::SetItem(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  const std::uint32_t v = Hex(first);
  auto text = [&](std::size_t maxLength) { return Cut(first, maxLength); };

  // The upper bits choose the array and the low four bits the element: TOKEN_EXT_LOCKED_BARRING |
  // 3 sets lockedBarring[3]. Whatever in the range matches none of the three named blocks is taken
  // as a route, so the range must hold no other kind of item.
  if (token >= TOKEN_EXT_TRUNK_BARRING && token <= (TOKEN_EXT_ROUTES | 0xF)) {
    const unsigned m = token & 0xF;
    switch (token & 0xFFF0) {
      case TOKEN_EXT_TRUNK_BARRING: trunkBarring[m] = v; break;
      case TOKEN_EXT_EXTENSION_BARRING: extensionBarring[m] = v; break;
      case TOKEN_EXT_LOCKED_BARRING: lockedBarring[m] = v; break;
      default: routes[m] = v; break;
    }
    return;
  }
  bool isList = false;
  if (int entry = DiversionEntryOf(token, isList); entry >= 0) {
    CDiversionEntry& d = diversions[static_cast<std::size_t>(entry)];
    if (isList) {
      SetDiversionList(d, fields);
    } else {
      // The slot's list, when stored, is what the slot shows (a read comes
      // to it after the target).
      d.kind = DataMem().Lookup(static_cast<std::uint16_t>(token + 1), key) ? 1 : 0;
      // The target is stored even while a list is shown, because deleting the list makes the slot
      // fall back to it.
      d.target = static_cast<std::uint16_t>(v);
    }
    return;
  }
  if (token >= TOKEN_EXT_SHARED_LINE && token < TOKEN_EXT_SHARED_LINE + kSharedLines) {
    CSharedLineEntry& line = sharedLines[token - TOKEN_EXT_SHARED_LINE];
    // Cleared first, so that a shorter value does not keep fields of the previous one.
    line = {};
    if (fields.empty()) return;
    line.fieldsRead = 1;
    line.first = static_cast<std::uint16_t>(v);
    if (fields.size() > 1) {
      line.fieldsRead = 2;
      line.second = static_cast<std::uint16_t>(Hex(fields[1]));
    }
    // The third field is held to its low byte and does not raise fieldsRead, which stays 2 for a
    // value of three fields.
    if (fields.size() > 2) line.third = static_cast<std::uint16_t>(Hex(fields[2]) & 0xFF);
    return;
  }

  switch (token) {
    case TOKEN_EXT_NUMBER: number = text(kNumberMax); break;
    case TOKEN_EXT_NAME: name = PbxText::Held(text(kNameMax)); break;
    case TOKEN_EXT_PASSWORD: password = PbxText::Held(text(kPasswordMax)); break;
    // The leading 1 in such pairs says that the item exists, so a stored 0 differs from no item,
    // for which ForgetItem puts back {}.
    case TOKEN_EXT_AVAILABLE_CHARGE: availableCharge = {1, static_cast<std::int32_t>(v)}; break;
    case TOKEN_EXT_LANGUAGE: language = static_cast<std::uint8_t>(v); break;
    case TOKEN_EXT_MAX_QUEUED: maxQueuedCalls = {1, static_cast<std::int32_t>(v)}; break;
    case TOKEN_EXT_ANSWER_GROUPS: answerGroups = v; break;
    case TOKEN_EXT_HOTLINE: hotline = text(kText32Max); break;
    case TOKEN_MAC: mac = PbxText::Held(text(kMacMax)); break;
    case TOKEN_EXT_AREAS: areas = static_cast<std::int32_t>(v); break;
    case TOKEN_EXT_ACCOUNT: account = {1, static_cast<std::int32_t>(v)}; break;
    case TOKEN_EXT_TEMPORARY_ALARM: temporaryAlarm = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_DAILY_ALARM: dailyAlarm = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_MESSAGE: message = PbxText::Held(first); break;
    case TOKEN_EXT_OPTIONS: options = v; break;
    case TOKEN_EXT_SERVICE_OPTIONS: serviceOptions = v; break;
    case TOKEN_EXT_USERS_GROUP: usersGroup = {1, static_cast<std::int32_t>(v)}; break;
    case TOKEN_EXT_DEFAULT_ROUTE: defaultRoute = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_VOICE_MAIL:
      // All references are reset before the fields are read, so a value with fewer fields drops
      // the old ones; surplus fields are ignored.
      voiceMailRefs = {};
      for (std::size_t i = 0; i < voiceMailRefs.size() && i < fields.size(); ++i)
        voiceMailRefs[i] = {1, static_cast<std::int32_t>(Hex(fields[i]))};
      break;
    case TOKEN_EXT_SERVICE_FLAGS: serviceFlags = v; break;
    case TOKEN_MODEL: model = static_cast<std::int32_t>(v); break;
    case TOKEN_NOTICE: noticeIndex = static_cast<std::uint8_t>(v); break;
    case TOKEN_EXT_DDI_TABLE: ddiTable = static_cast<std::int32_t>(v); break;
    case TOKEN_EXT_IP_ADDRESS:
      ipAddress = v;
      // The port is an optional second field; without it the default applies, not the port of an
      // earlier value.
      ipPort = fields.size() > 1 ? static_cast<std::uint16_t>(Hex(fields[1])) : kDefaultIpPort;
      break;
    case TOKEN_EXT_KEY_LAYOUT: {
      firstKeyItem = {1, static_cast<std::int32_t>(v)};
      // The count addresses the 1000 key words: keep it within them.
      std::int32_t count = fields.size() > 1 ? static_cast<std::int32_t>(Hex(fields[1])) : 0;
      // A count of 7D0, which is 2000, becomes 1000; FFFFFFFF turns into -1 in the signed type and
      // becomes 0.
      keyCount = std::clamp(count, 0, kExtensionKeyWords);
      break;
    }
    case TOKEN_RING_TONE: ringTone = PbxText::Held(first); break;
    case TOKEN_LOCK_TIME: autoLockTimeout = static_cast<std::int32_t>(v); break;
    case TOKEN_EXT_WRONG_DIAL: wrongDialDestination = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_PHONE_NUMBER: phoneNumber = text(kText32Max); break;
    case TOKEN_EXT_INCOMING_NUMBER: incomingNumber = text(kText32Max); break;
    case TOKEN_EXT_PRIVATE_LINE:
      privateLine = static_cast<std::int32_t>(v);
      // Without a second field the old text is dropped, so the number and its text always come
      // from the same value.
      privateLineText = fields.size() > 1 ? PbxText::Held(Cut(fields[1], kText32Max)) : PbxText();
      break;
    case TOKEN_GAIN_STEP:
      // 1 the small step, 2 the large one; any other value the normal step,
      // as when the item is absent.
      gainStep = (v & 0xFF) == 1 ? 0 : (v & 0xFF) == 2 ? 2 : kDefaultGainStep;
      break;
    case TOKEN_SIP_PORT: sipPort = static_cast<std::uint16_t>(v); break;
    case TOKEN_GAIN_FINE: gainFine = static_cast<std::int32_t>(v); break;
    case TOKEN_OPTION_129: phoneOption129 = static_cast<std::uint16_t>(v); break;
    // The value is reduced to a flag: 3 and above mean a module, 0 to 2 none.
    case TOKEN_EXT_DSS: dssModule = v >= 3 ? 1 : 0; break;
    case TOKEN_EXT_EMAIL: email = PbxText::Held(text(kEmailMax)); break;
    case TOKEN_EXT_SELECTED_SHARED_LINE: option12C = static_cast<std::uint8_t>(v); break;
    case TOKEN_RTP_PORT: rtpPort = {1, static_cast<std::uint16_t>(v)}; break;
    case TOKEN_EXT_DIRECT_NUMBER: directNumber = std::string(first); break;
    case TOKEN_EXT_COMPANY: company = static_cast<std::uint8_t>(v); break;
    case TOKEN_FOLLOW_ME: followMe = {1, static_cast<std::uint16_t>(v)}; break;
    case TOKEN_EXT_INTERCALL_CHANNEL: intercallChannel = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_ASSOCIATED: associated = static_cast<std::uint16_t>(v); break;
    case TOKEN_EXT_IP_ASSOCIATED: ipAssociated = static_cast<std::uint16_t>(v); break;
    case TOKEN_TIME_DIVERSION_TIMEOUT: timeDiversionTimeout = {1, static_cast<std::int32_t>(v)}; break;
    default: break;  // not an item of the record
  }
}

// Takes the index of the key, not its token; an index past the array is ignored.
void CExtension::SetKeyItem(unsigned k, const std::uint8_t* value, std::size_t length) {
  if (k >= static_cast<unsigned>(kExtensionKeyWords)) return;
  keys[k] = static_cast<std::int32_t>(ParseHexValue(value, length));
}

// The entry number identifies the name, and ForgetItem removes it by the same number, taken from
// the low byte of the token.
void CExtension::SetAcdItem(std::uint8_t entry, const std::uint8_t* value, std::size_t length) {
  SetNamedEntry(acdNumbers, entry, ValueText(value, length, kNamedEntryMaxName));
}

// Replaces the entry with this index or appends a new one, so an index occurs once at most. The
// fields are the selection, the number and the name, in that order. An empty value still leaves an
// entry that has only its index.
void CExtension::SetDirItem(std::uint8_t index, const std::uint8_t* value, std::size_t length) {
  auto it = std::find_if(privateDirectory.begin(), privateDirectory.end(),
                         [index](const CPrivDirEntry& e) { return e.index == index; });
  CPrivDirEntry* entry = it != privateDirectory.end() ? &*it : &privateDirectory.emplace_back();
  *entry = CPrivDirEntry{};
  // The reset just done wiped the index too, so it is set again before the early return below.
  entry->index = index;
  const auto fields = SplitValueFields(value, length);
  if (fields.empty()) return;
  entry->selection = static_cast<std::uint16_t>(Hex(fields[0]));
  if (fields.size() > 1) entry->number = Cut(fields[1], CPrivDirEntry::kTextMax);
  if (fields.size() > 2) entry->name = PbxText::Held(Cut(fields[2], CPrivDirEntry::kTextMax));
}

void CExtension::SetUserMsgItem(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  // The last token accepted, 0x30FF, gives index 255; the bounds keep tokens of other classes from
  // being folded into the same byte.
  if (token < TOKEN_EXT_USER_MESSAGE || token > 0x30FF) return;
  const auto index = static_cast<std::uint8_t>(token & 0xFF);
  auto it = std::find_if(userMessages.begin(), userMessages.end(),
                         [index](const CUserMsgEntry& e) { return e.index == index; });
  CUserMsgEntry* entry = it != userMessages.end() ? &*it : &userMessages.emplace_back();
  *entry = CUserMsgEntry{};
  entry->index = index;
  const auto fields = SplitValueFields(value, length);
  // The fields are caller key, date and time, caller number and text. Each is optional, and one
  // that is missing keeps the default of the fresh entry.
  if (fields.size() > 0) entry->callerKey = static_cast<std::uint16_t>(Hex(fields[0]));
  if (fields.size() > 1) entry->dateTime = Hex(fields[1]);
  if (fields.size() > 2) entry->callerNumber = Cut(fields[2], CUserMsgEntry::kTextMax);
  if (fields.size() > 3) entry->message = PbxText::Held(Cut(fields[3], CUserMsgEntry::kTextMax));
}

// Undoes what any of the setters did, given only the token. Items held in lists are erased, array
// elements and single members get their empty value. An item added to a setter needs its
// counterpart here, or the record goes on showing it after it is deleted.
void CExtension::ForgetItem(std::uint16_t token) {
  // Built once and used as the source of defaults that are not simply zero or empty, so these are
  // not written out a second time here.
  static const CExtension absent(0, 0);  // every field as no item sets it
  const std::uint8_t cls = ClassOfToken(token);
  if (token == TOKEN_EXT_PORT) {
    SetPortCode(0);
    return;
  }
  if (cls == 0x03) {
    const auto index = static_cast<std::uint8_t>(token & 0xFF);
    std::erase_if(privateDirectory, [index](const CPrivDirEntry& e) { return e.index == index; });
    return;
  }
  if (token >= TOKEN_EXT_KEY && token <= 0x0FFF) {
    // The range of tokens is wider than the array: 0x0FFF gives index 2047, beyond the 1000 key
    // words, and is ignored.
    if (const unsigned k = token & 0x7FF; k < static_cast<unsigned>(kExtensionKeyWords)) keys[k] = -1;
    return;
  }
  if (cls == 0x29) {
    const auto number = static_cast<std::uint8_t>(token & 0xFF);
    std::erase_if(acdNumbers, [number](const NamedEntry& e) { return e.number == number; });
    return;
  }
  if (cls == 0x30) {
    const auto index = static_cast<std::uint8_t>(token & 0xFF);
    std::erase_if(userMessages, [index](const CUserMsgEntry& e) { return e.index == index; });
    return;
  }
  // Splits the token exactly as SetItem does; the two must be changed together.
  if (token >= TOKEN_EXT_TRUNK_BARRING && token <= (TOKEN_EXT_ROUTES | 0xF)) {
    const unsigned m = token & 0xF;
    switch (token & 0xFFF0) {
      case TOKEN_EXT_TRUNK_BARRING: trunkBarring[m] = 0; break;
      case TOKEN_EXT_EXTENSION_BARRING: extensionBarring[m] = 0; break;
      case TOKEN_EXT_LOCKED_BARRING: lockedBarring[m] = 0; break;
      default: routes[m] = 0; break;
    }
    return;
  }
  bool isList = false;
  if (int entry = DiversionEntryOf(token, isList); entry >= 0) {
    CDiversionEntry& d = diversions[static_cast<std::size_t>(entry)];
    if (isList) {
      // With the list gone the slot shows its target again, which was kept all the while.
      d.numbers.clear();
      d.kind = 0;
    } else {
      // Every slot starts with the same target, so the first one of the empty record serves for
      // all. The kind is left alone, since a stored list still rules the slot.
      d.target = absent.diversions[0].target;
    }
    return;
  }
  if (token >= TOKEN_EXT_SHARED_LINE && token < TOKEN_EXT_SHARED_LINE + kSharedLines) {
    sharedLines[token - TOKEN_EXT_SHARED_LINE] = {};
    return;
  }
  switch (token) {
    case TOKEN_EXT_NUMBER: number.clear(); break;
    case TOKEN_EXT_NAME: name = {}; break;
    case TOKEN_EXT_PASSWORD: password = {}; break;
    case TOKEN_EXT_AVAILABLE_CHARGE: availableCharge = {}; break;
    case TOKEN_EXT_LANGUAGE: language = absent.language; break;
    case TOKEN_EXT_MAX_QUEUED: maxQueuedCalls = {}; break;
    case TOKEN_EXT_ANSWER_GROUPS: answerGroups = 0; break;
    case TOKEN_EXT_HOTLINE: hotline.clear(); break;
    case TOKEN_MAC: mac = {}; break;
    case TOKEN_EXT_AREAS: areas = 0; break;
    case TOKEN_EXT_ACCOUNT: account = {}; break;
    case TOKEN_EXT_TEMPORARY_ALARM: temporaryAlarm = absent.temporaryAlarm; break;
    case TOKEN_EXT_DAILY_ALARM: dailyAlarm = absent.dailyAlarm; break;
    case TOKEN_EXT_MESSAGE: message = {}; break;
    case TOKEN_EXT_OPTIONS: options = 0; break;
    case TOKEN_EXT_SERVICE_OPTIONS: serviceOptions = 0; break;
    case TOKEN_EXT_USERS_GROUP: usersGroup = {}; break;
    case TOKEN_EXT_DEFAULT_ROUTE: defaultRoute = absent.defaultRoute; break;
    case TOKEN_EXT_VOICE_MAIL: voiceMailRefs = {}; break;
    case TOKEN_EXT_SERVICE_FLAGS: serviceFlags = 0; break;
    case TOKEN_MODEL: model = absent.model; break;
    case TOKEN_NOTICE: noticeIndex = 0; break;
    case TOKEN_EXT_DDI_TABLE: ddiTable = absent.ddiTable; break;
    case TOKEN_EXT_IP_ADDRESS:
      ipAddress = 0;
      ipPort = absent.ipPort;
      break;
    case TOKEN_EXT_KEY_LAYOUT:
      // The two members come from one item and are reset together, so no key count remains without
      // its first key.
      firstKeyItem = {};
      keyCount = absent.keyCount;
      break;
    case TOKEN_RING_TONE: ringTone = {}; break;
    case TOKEN_LOCK_TIME: autoLockTimeout = 0; break;
    case TOKEN_EXT_WRONG_DIAL: wrongDialDestination = absent.wrongDialDestination; break;
    case TOKEN_EXT_PHONE_NUMBER: phoneNumber.clear(); break;
    case TOKEN_EXT_INCOMING_NUMBER: incomingNumber.clear(); break;
    case TOKEN_EXT_PRIVATE_LINE:
      privateLine = absent.privateLine;
      privateLineText = {};
      break;
    case TOKEN_GAIN_STEP: gainStep = absent.gainStep; break;
    case TOKEN_SIP_PORT: sipPort = absent.sipPort; break;
    case TOKEN_GAIN_FINE: gainFine = 0; break;
    case TOKEN_OPTION_129: phoneOption129 = absent.phoneOption129; break;
    case TOKEN_EXT_DSS: dssModule = 0; break;
    case TOKEN_EXT_EMAIL: email = {}; break;
    case TOKEN_EXT_SELECTED_SHARED_LINE: option12C = 0; break;
    case TOKEN_RTP_PORT: rtpPort = {}; break;
    case TOKEN_EXT_DIRECT_NUMBER: directNumber.clear(); break;
    case TOKEN_EXT_COMPANY: company = 0; break;
    case TOKEN_FOLLOW_ME: followMe = {}; break;
    case TOKEN_EXT_INTERCALL_CHANNEL: intercallChannel = absent.intercallChannel; break;
    case TOKEN_EXT_ASSOCIATED: associated = absent.associated; break;
    case TOKEN_EXT_IP_ASSOCIATED: ipAssociated = absent.ipAssociated; break;
    case TOKEN_TIME_DIVERSION_TIMEOUT: timeDiversionTimeout = {}; break;
    default: break;  // not an item of the record
  }
}

// Being on an S0 port is what counts as virtual here; a port without a record gives false.
bool CExtension::IsOnVirtualPort() const {
  const CPortInfo* info = FindPortInfo(port.GetCard(), port.GetPort());
  return info && info->type == PORT_S0;
}

// The first match wins, so the order of the tests is a ranking: with service flags 0x2000040 both
// later bits are set and the tag is "S", not "SH". Without a match the tag is emptied, so no
// earlier text remains in it.
bool CExtension::GetSoftPhoneTag(std::string& tag) const {
  if (options & 0x800000) tag = "SU";
  else if (serviceFlags & 0x40) tag = "S";
  else if (serviceFlags & 0x2000000) tag = "SH";
  else {
    tag.clear();
    return false;
  }
  return true;
}

// Joins node and id in decimal: node 1 and id 23 give "1-23".
std::string CExtension::KeyNumberText() const {
  return std::to_string(GetNode()) + "-" + std::to_string(GetId());
}

void CExtension::KeyNumberText(char* buffer, std::size_t size) const { CopyToBuffer(KeyNumberText(), buffer, size); }

// The dash appears only between two parts that exist: "23" and "Desk" give "23-Desk", one alone is
// returned as it is, and with neither the label is empty.
PbxText CExtension::GetLabel() const {
  if (number.empty()) return name;
  if (name.empty()) return PbxText::Held(number);
  return PbxText::Held(number) + PbxText::Stored("-") + name;
}

PbxText CExtension::NumberOrName() const { return number.empty() ? name : PbxText::Held(number); }

// Returns a pointer into the record, or null when no entry has the index. It must not be held
// across SetDirItem or ForgetItem, which can rewrite or erase the entry.
const CPrivDirEntry* CExtension::FindEntryByIndex(std::uint8_t index) const {
  for (const auto& e : privateDirectory)
    if (e.index == index) return &e;
  return nullptr;
}

// As with the directory, the pointer is valid only until the messages change; null means no such
// message.
const CUserMsgEntry* CExtension::FindUserMsgByIndex(std::uint8_t index) const {
  for (const auto& e : userMessages)
    if (e.index == index) return &e;
  return nullptr;
}

// The text is compared with the whole number field, exactly; the first entry that matches is
// returned, null when there is none.
const CPrivDirEntry* CExtension::FindPrivDirByName(std::string_view text) const {
  for (const auto& e : privateDirectory)
    if (e.number == text) return &e;
  return nullptr;
}

// Pads the index with zeros and puts the prefix in front: prefix "7", index 5 and 2 digits give
// "705". Padding only widens, so index 123 with 2 digits stays "123".
std::string PrivDirNumberText(const CPrivDirEntry& entry, std::string_view prefix, int digits) {
  std::string index = std::to_string(entry.index);
  // An index is one byte, at most 255, so more than three digits are never needed; a negative
  // width counts as no padding.
  const int width = std::clamp(digits, 0, 3);
  if (static_cast<int>(index.size()) < width) index.insert(0, static_cast<std::size_t>(width) - index.size(), '0');
  return std::string(prefix) + index;
}

// Adds the name after a dash when there is one, as in "705-Desk"; an entry without a name shows
// its number text alone.
PbxText PrivDirEntryLabel(const CPrivDirEntry& entry, std::string_view prefix, int digits) {
  PbxText label = PbxText::Stored(PrivDirNumberText(entry, prefix, digits));
  if (!entry.name.empty()) label = label + PbxText::Stored("-") + entry.name;
  return label;
}

bool OnSamePort(const CExtension& a, const CExtension& b) {
  // Card and port numbers repeat on every node: a port is one node's.
  return a.GetNode() == b.GetNode() &&
         IsSamePort(a.port.GetCard(), a.port.GetPort(), b.port.GetCard(), b.port.GetPort());
}
