#include "ip/WebRelayRecords.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "ui_helpers/DottedAddress.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/ValueLists.h"

namespace {

std::string Hex(std::uint32_t value) {
  char text[12];
  const auto result = std::to_chars(text, text + sizeof text, value, 16);
  return std::string(text, result.ptr);
}

}  // namespace

PbxText CWebRelayRec::FormatLabel() const {
  return PbxText::Stored(std::to_string(Number()) + "-") +
         (name.empty() ? PbxText::Stored(FormatIpDotted(address)) : name);
}

void CWebRelayRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                 std::uint16_t length) {
  switch (token) {
    case TOKEN_RELAY_ADDRESS: {
      CWebRelayRec& relay = FindOrAdd(id);
      relay.address = ParseHexValue(value, length);
      std::uint16_t pos = 0;
      if (const char* port = NextPayloadString(value, pos, length))
        relay.port = static_cast<std::uint16_t>(
            ParseHexValue(reinterpret_cast<const std::uint8_t*>(port), static_cast<std::size_t>(length - pos)));
      break;
    }
    case TOKEN_RELAY_NAME: FindOrAdd(id).name = PbxText::Held(ValueText(value, length, CWebRelayRec::kNameMax)); break;
    case TOKEN_RELAY_DURATION: {
      const unsigned index = id & ~0x1400u;
      if (index < kPulseDurationCount) durations_[index] = std::bit_cast<float>(ParseHexValue(value, length));
      break;
    }
    default: break;
  }
}

void CWebRelayRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_RELAY_DURATION) {
    const unsigned index = id & ~0x1400u;
    if (index < kPulseDurationCount) durations_[index] = kDefaultPulseDuration;
    return;
  }
  if (token != TOKEN_RELAY_ADDRESS && token != TOKEN_RELAY_NAME) return;
  CWebRelayRec* relay = records_.FindToLoad(id);
  if (!relay) return;
  if (token == TOKEN_RELAY_ADDRESS) {
    relay->address = 0;
    relay->port = 0;
  } else {
    relay->name = {};
  }
  if (!DataMem().Lookup(TOKEN_RELAY_ADDRESS, id) && !DataMem().Lookup(TOKEN_RELAY_NAME, id)) records_.RemoveRecord(id);
}

void CWebRelayRecords::DescribeRecords(std::string& out) const {
  {
    recordtext::Line durations(out, "relayDurations", 0);
    for (float seconds : durations_) durations.Num("pulse", std::bit_cast<std::uint32_t>(seconds));
  }
  for (std::uint16_t id : recordtext::SortedKeys(records_.Ids())) {
    const CWebRelayRec& r = *FindByKey(id);
    recordtext::Line(out, "relay", id).Num("address", r.address).Num("port", r.port).Text("name", r.name.Bytes());
  }
}

void CWebRelayRecords::Clear() {
  records_.Clear();
  ResetDurations();
}

std::optional<PbxText> CWebRelayRecords::Label(std::uint16_t id) const {
  if (const CWebRelayRec* relay = FindByKey(id)) return relay->FormatLabel();
  return std::nullopt;
}

unsigned CWebRelayRecords::FreeKey() const {
  std::vector<std::uint32_t> used = UsedIds();
  return FindFirstFreeId(used, kWebRelayIdBase, kMaxWebRelayNumber);
}

bool CWebRelayRecords::Add(std::uint16_t id, std::uint32_t address, std::uint16_t port, const PbxText& name) {
  const PbxText cut = name.Cut(CWebRelayRec::kNameMax);
  // A new relay is listed with its id only before its first write, so that
  // what the PBX announces for it meanwhile lands in it (no item holds it
  // yet); each write's apply sets its field.
  const bool isNew = FindByKey(id) == nullptr;
  if (isNew) FindOrAdd(id);
  if (!SetTextParam(TOKEN_RELAY_ADDRESS, id, PbxText::Stored(JoinWithDel({Hex(address), Hex(port)})))) {
    // Refused: a new relay goes again, unless the PBX holds items of it.
    if (isNew && !DataMem().Lookup(TOKEN_RELAY_ADDRESS, id) && !DataMem().Lookup(TOKEN_RELAY_NAME, id))
      records_.RemoveRecord(id);
    return false;
  }
  return SetTextParam(TOKEN_RELAY_NAME, id, cut);
}

store::Creation CWebRelayRecords::Create(std::uint16_t id, std::uint32_t address, std::uint16_t port,
                                         const PbxText& name) {
  // A relay is listed while an item of it is stored; the check and the first
  // write follow each other with no wait between them. The new relay is
  // listed with its id only before its first write, so that what the PBX
  // announces for it meanwhile lands in it; each write's apply sets its field.
  if (FindByKey(id)) return store::Creation::KeyTaken;
  FindOrAdd(id);
  store::CreationWrites writes;
  if (writes.CreateText(TOKEN_RELAY_ADDRESS, id, PbxText::Stored(JoinWithDel({Hex(address), Hex(port)}))) ==
      store::Creation::Created)
    writes.Text(TOKEN_RELAY_NAME, id, name.Cut(CWebRelayRec::kNameMax));
  const store::Creation created = writes.Result();
  // Refused or taken back: the relay goes again, unless the PBX holds items
  // of it.
  if (created != store::Creation::Created && !DataMem().Lookup(TOKEN_RELAY_ADDRESS, id) &&
      !DataMem().Lookup(TOKEN_RELAY_NAME, id))
    records_.RemoveRecord(id);
  return created;
}

store::Creation CWebRelayRecords::Renumber(std::uint16_t oldId, std::uint16_t newId, std::uint32_t address,
                                           std::uint16_t port, const PbxText& name) {
  if (oldId == newId) return Add(newId, address, port, name) ? store::Creation::Created : store::Creation::Stopped;
  const store::Creation created = Create(newId, address, port, name);
  if (created != store::Creation::Created) return created;
  return DeleteRecord(oldId) ? store::Creation::Created : store::Creation::Stopped;
}

bool CWebRelayRecords::Modify(const CWebRelayRec& shown, const CWebRelayRec& opened) {
  if (!DataMem().Lookup(TOKEN_RELAY_ADDRESS, shown.id)) return Add(shown.id, shown.address, shown.port, shown.name);
  std::vector<std::optional<PbxText>> fields(2);
  if (shown.address != opened.address) fields[0] = PbxText::Stored(Hex(shown.address));
  if (shown.port != opened.port) fields[1] = PbxText::Stored(Hex(shown.port));
  if ((fields[0] || fields[1]) && !store::SetFieldsOnStored(TOKEN_RELAY_ADDRESS, shown.id, fields)) return false;
  const PbxText name = shown.name.Cut(CWebRelayRec::kNameMax);
  return name == opened.name.Cut(CWebRelayRec::kNameMax) || SetTextParam(TOKEN_RELAY_NAME, shown.id, name);
}

bool CWebRelayRecords::DeleteRecord(std::uint16_t id) {
  // Both items, looked for again after the deletes (what the PBX announced
  // of the relay meanwhile goes too); the pulse duration at the same id
  // stays. The relay is forgotten last; a stopped erase leaves it as its
  // stored items say (each delete forgot its field).
  const bool gone =
      DeleteItemsOf({&id, 1}, {{TOKEN_RELAY_ADDRESS, 0xFFFF, std::nullopt}, {TOKEN_RELAY_NAME, 0xFFFF, std::nullopt}});
  if (gone) records_.RemoveRecord(id);
  return gone;
}

bool CWebRelayRecords::SetDuration(std::size_t index, float seconds) {
  const auto id = static_cast<std::uint16_t>(kWebRelayIdBase + index);
  return seconds == kDefaultPulseDuration
             ? DeleteParam(TOKEN_RELAY_DURATION, id)
             : SetNumberParam(TOKEN_RELAY_DURATION, id, std::bit_cast<std::uint32_t>(seconds));
}

std::string FormatPulseDuration(float seconds) {
  char text[48];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(seconds), std::chars_format::fixed, 1);
  return std::string(text, result.ptr);
}

std::optional<float> ParsePulseDuration(const std::string& text) {
  if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  // The leading number: a second '.' ends it.
  const std::size_t firstDot = text.find('.');
  const std::size_t end = firstDot == std::string::npos ? text.size() : text.find('.', firstDot + 1);
  const std::string number = text.substr(0, end);
  float value = 0.0f;
  if (number.empty() || number == ".") return value;
  std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  return value;
}

bool IsPulseDurationInRange(float seconds) { return seconds >= kMinPulseDuration && seconds <= kMaxPulseDuration; }
