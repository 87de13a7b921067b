#include "extensions/Extension.h"

#include "system/PortLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace {

std::uint32_t Hex(std::string_view field) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
}

std::string Cut(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, std::min(text.size(), maxLength)));
}

void CopyToBuffer(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Diversion entry of a diversion token (0x401..0x40D, not 0x407), or -1;
// `isList` tells a list item from a target item.
int DiversionEntryOf(std::uint16_t token, bool& isList) {
  switch (token) {
    case 0x408: isList = false; return 0;
    case 0x409: isList = true; return 0;
    case 0x40C: isList = false; return 1;
    case 0x40D: isList = true; return 1;
    case 0x40A: isList = false; return 2;
    case 0x40B: isList = true; return 2;
    case 0x401: isList = false; return 3;
    case 0x402: isList = true; return 3;
    case 0x405: isList = false; return 4;
    case 0x406: isList = true; return 4;
    case 0x403: isList = false; return 5;
    case 0x404: isList = true; return 5;
    default: return -1;
  }
}

}  // namespace

bool IsServicePortCode(std::uint16_t portCode) {
  return portCode == PORT_CODE_HDLC || portCode == PORT_CODE_PPPOE || portCode == PORT_CODE_TEST;
}

CExtension::CExtension(std::uint16_t key_, std::uint16_t portCode) : key(key_) {
  keys.fill(-1);
  remote = IsRemote() ? 1 : 0;
  SetPortCode(portCode);
}

void CExtension::SetPortCode(std::uint16_t portCode) {
  port.Init(portCode, false);
  onServicePort = IsServicePortCode(portCode) ? 1 : 0;
}

void CExtension::SetItem(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  const std::uint32_t v = Hex(first);
  auto text = [&](std::size_t maxLength) { return Cut(first, maxLength); };

  if (token >= 0x1C0 && token <= 0x1FF) {
    const unsigned m = token & 0xF;
    switch (token & 0xFFF0) {
      case 0x1C0: trunkBarring[m] = v; break;
      case 0x1D0: extensionBarring[m] = v; break;
      case 0x1E0: lockedBarring[m] = v; break;
      default: routes[m] = v; break;
    }
    return;
  }
  bool isList = false;
  if (int entry = DiversionEntryOf(token, isList); entry >= 0) {
    CDiversionEntry& d = diversions[static_cast<std::size_t>(entry)];
    if (isList) {
      d.numbers.assign(fields.begin(), fields.end());
      d.kind = 1;
    } else {
      d.kind = 0;
      d.target = static_cast<std::uint16_t>(v);
    }
    return;
  }
  if (token >= 0x420 && token <= 0x429) {
    if (fields.empty()) return;
    CSharedLineEntry& line = sharedLines[token - 0x420u];
    line.fieldsRead = 1;
    line.first = static_cast<std::uint16_t>(v);
    if (fields.size() > 1) {
      line.fieldsRead = 2;
      line.second = static_cast<std::uint16_t>(Hex(fields[1]));
    }
    if (fields.size() > 2) line.third = static_cast<std::uint16_t>(Hex(fields[2]) & 0xFF);
    return;
  }

  switch (token) {
    case 0x102: number = text(kNumberMax); break;
    case 0x103: name = text(kNameMax); break;
    case 0x104: password = text(kPasswordMax); break;
    case 0x106: availableCharge = {1, static_cast<std::int32_t>(v)}; break;
    case 0x107: language = static_cast<std::uint8_t>(v); break;
    case 0x108: maxQueuedCalls = {1, static_cast<std::int32_t>(v)}; break;
    case 0x109: answerGroups = v; break;
    case 0x10A: hotline = text(kText32Max); break;
    case 0x10B: mac = text(kMacMax); break;
    case 0x10C: areas = static_cast<std::int32_t>(v); break;
    case 0x10D: account = {1, static_cast<std::int32_t>(v)}; break;
    case 0x10E: temporaryAlarm = static_cast<std::uint16_t>(v); break;
    case 0x10F: dailyAlarm = static_cast<std::uint16_t>(v); break;
    case 0x110: message = std::string(first); break;
    case 0x111: options = v; break;
    case 0x112: serviceOptions = v; break;
    case 0x113: usersGroup = {1, static_cast<std::int32_t>(v)}; break;
    case 0x114: defaultRoute = static_cast<std::uint16_t>(v); break;
    case 0x116:
      for (std::size_t i = 0; i < voiceMailRefs.size() && i < fields.size(); ++i)
        voiceMailRefs[i] = {1, static_cast<std::int32_t>(Hex(fields[i]))};
      break;
    case 0x117: serviceFlags = v; break;
    case 0x118: model = static_cast<std::int32_t>(v); break;
    case 0x11A: noticeIndex = static_cast<std::uint8_t>(v); break;
    case 0x11B: ddiTable = static_cast<std::int32_t>(v); break;
    case 0x11D:
      ipAddress = v;
      if (fields.size() > 1) ipPort = static_cast<std::uint16_t>(Hex(fields[1]));
      break;
    case 0x11F: {
      firstKeyItem = {1, static_cast<std::int32_t>(v)};
      // The count addresses the 1000 key words: keep it within them.
      std::int32_t count = fields.size() > 1 ? static_cast<std::int32_t>(Hex(fields[1])) : 0;
      keyCount = std::clamp(count, 0, kExtensionKeyWords);
      break;
    }
    case 0x120: ringTone = std::string(first); break;
    case 0x121: autoLockTimeout = static_cast<std::int32_t>(v); break;
    case 0x122: wrongDialDestination = static_cast<std::uint16_t>(v); break;
    case 0x123: phoneNumber = text(kText32Max); break;
    case 0x124: incomingNumber = text(kText32Max); break;
    case 0x125:
      privateLine = static_cast<std::int32_t>(v);
      if (fields.size() > 1) privateLineText = Cut(fields[1], kText32Max);
      break;
    case 0x126:
      if ((v & 0xFF) == 1) gainStep = 0;
      else if ((v & 0xFF) == 2) gainStep = 2;
      break;
    case 0x127: sipPort = static_cast<std::uint16_t>(v); break;
    case 0x128: gainFine = static_cast<std::int32_t>(v); break;
    case 0x129: phoneOption129 = static_cast<std::uint16_t>(v); break;
    case 0x12A:
      if (v >= 3) dssModule = 1;
      break;
    case 0x12B: email = text(kEmailMax); break;
    case 0x12C: option12C = static_cast<std::uint8_t>(v); break;
    case 0x12D: rtpPort = {1, static_cast<std::uint16_t>(v)}; break;
    case 0x12E: directNumber = std::string(first); break;
    case 0x12F: company = static_cast<std::uint8_t>(v); break;
    case 0x407: followMe = {1, static_cast<std::uint16_t>(v)}; break;
    case 0x432: intercallChannel = static_cast<std::uint16_t>(v); break;
    case 0x433: associated = static_cast<std::uint16_t>(v); break;
    case 0x434: ipAssociated = static_cast<std::uint16_t>(v); break;
    case 0x435: timeDiversionTimeout = {1, static_cast<std::int32_t>(v)}; break;
    default: break;  // not an item of the record
  }
}

void CExtension::SetKeyItem(unsigned k, const std::uint8_t* value, std::size_t length) {
  if (k >= static_cast<unsigned>(kExtensionKeyWords)) return;
  keys[k] = static_cast<std::int32_t>(ParseHexValue(value, length));
}

void CExtension::SetAcdItem(std::uint8_t entry, const std::uint8_t* value, std::size_t length) {
  SetNamedEntry(acdNumbers, entry, ValueText(value, length, kNamedEntryMaxName));
}

void CExtension::SetDirItem(std::uint8_t index, const std::uint8_t* value, std::size_t length) {
  CPrivDirEntry* entry = FindEntryByIndex(index);
  if (!entry) {
    privateDirectory.push_back(CPrivDirEntry{});
    entry = &privateDirectory.back();
    entry->index = index;
  }
  const auto fields = SplitValueFields(value, length);
  if (fields.empty()) return;
  entry->selection = static_cast<std::uint16_t>(Hex(fields[0]));
  if (fields.size() > 1) entry->number = Cut(fields[1], CPrivDirEntry::kTextMax);
  if (fields.size() > 2) entry->name = Cut(fields[2], CPrivDirEntry::kTextMax);
}

void CExtension::SetUserMsgItem(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  if (token < TOKEN_EXT_USER_MESSAGE || token > 0x30FF) return;
  const auto index = static_cast<std::uint8_t>(token & 0xFF);
  CUserMsgEntry* entry = FindUserMsgByIndex(index);
  if (!entry) {
    userMessages.push_back(CUserMsgEntry{});
    entry = &userMessages.back();
    entry->index = index;
  }
  const auto fields = SplitValueFields(value, length);
  if (fields.size() > 0) entry->callerKey = static_cast<std::uint16_t>(Hex(fields[0]));
  if (fields.size() > 1) entry->dateTime = Hex(fields[1]);
  if (fields.size() > 2) entry->callerNumber = Cut(fields[2], CUserMsgEntry::kTextMax);
  if (fields.size() > 3) entry->message = Cut(fields[3], CUserMsgEntry::kTextMax);
}

bool CExtension::IsOnVirtualPort() const {
  const CPortInfo* info = FindPortInfo(port.GetCard(), port.GetPort());
  return info && info->type == PORT_S0;
}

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

std::string CExtension::KeyNumberText() const {
  return std::to_string(GetNode()) + "-" + std::to_string(GetId());
}

void CExtension::KeyNumberText(char* buffer, std::size_t size) const { CopyToBuffer(KeyNumberText(), buffer, size); }

std::string CExtension::GetLabel() const {
  if (number.empty()) return name;
  if (name.empty()) return number;
  return number + "-" + name;
}

void CExtension::GetLabel(char* buffer, std::size_t size) const { CopyToBuffer(GetLabel(), buffer, size); }

std::string CExtension::NumberOrName() const { return number.empty() ? name : number; }

bool CExtension::ClearKey(int k) {
  if (k < 0 || k >= kExtensionKeyWords) return false;
  keys[static_cast<std::size_t>(k)] = -1;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), key);
}

CPrivDirEntry* CExtension::FindEntryByIndex(std::uint8_t index) {
  for (auto& e : privateDirectory)
    if (e.index == index) return &e;
  return nullptr;
}

CUserMsgEntry* CExtension::FindUserMsgByIndex(std::uint8_t index) {
  for (auto& e : userMessages)
    if (e.index == index) return &e;
  return nullptr;
}

CPrivDirEntry* CExtension::FindPrivDirByName(std::string_view text) {
  for (auto& e : privateDirectory)
    if (e.number == text) return &e;
  return nullptr;
}

bool CExtension::AddPrivDirEntry(std::uint8_t index, std::uint16_t selection, std::string_view number_,
                                 std::string_view name_) {
  const std::string number = Cut(number_, CPrivDirEntry::kTextMax);
  const std::string name = Cut(name_, CPrivDirEntry::kTextMax);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(selection));
  const std::string value = std::string(hex) + '\x7F' + number + '\x7F' + name;
  // The entry changes only once its item is written, so a failed write (or a
  // lost link that freed the records) leaves the directory as it was.
  if (!SetTextParam(static_cast<std::uint16_t>(TOKEN_EXT_DIRECTORY + index), key, value)) return false;
  CPrivDirEntry* entry = FindEntryByIndex(index);
  if (!entry) {
    privateDirectory.push_back(CPrivDirEntry{});
    entry = &privateDirectory.back();
    entry->index = index;
  }
  entry->selection = selection;
  entry->number = number;
  entry->name = name;
  return true;
}

// The delete waits for the PBX, whose items may add entries to the list
// meanwhile: the entry is forgotten by its index afterwards, not through a
// position found before.
bool CExtension::DeletePrivDirEntry(std::uint8_t index) {
  if (!FindEntryByIndex(index)) return true;
  // A failed delete keeps the entry with its item.
  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_DIRECTORY + index), key)) return false;
  std::erase_if(privateDirectory, [index](const CPrivDirEntry& e) { return e.index == index; });
  return true;
}

bool CExtension::DeleteUserMsgEntry(std::uint8_t index) {
  if (!FindUserMsgByIndex(index)) return true;
  // A failed delete keeps the message, as the data memory keeps its item.
  if (!DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_USER_MESSAGE + index), key)) return false;
  std::erase_if(userMessages, [index](const CUserMsgEntry& e) { return e.index == index; });
  return true;
}

std::string PrivDirNumberText(const CPrivDirEntry& entry, std::string_view prefix, int digits) {
  std::string index = std::to_string(entry.index);
  const int width = std::clamp(digits, 0, 3);
  if (static_cast<int>(index.size()) < width) index.insert(0, static_cast<std::size_t>(width) - index.size(), '0');
  return std::string(prefix) + index;
}

std::string PrivDirEntryLabel(const CPrivDirEntry& entry, std::string_view prefix, int digits) {
  std::string label = PrivDirNumberText(entry, prefix, digits);
  if (!entry.name.empty()) label += "-" + entry.name;
  return label;
}

bool OnSamePort(const CExtension& a, const CExtension& b) {
  return IsSamePort(a.port.GetCard(), a.port.GetPort(), b.port.GetCard(), b.port.GetPort());
}
