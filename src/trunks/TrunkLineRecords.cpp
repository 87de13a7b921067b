/*
 * Keeps the trunk-line records in step with their stored items and answers searches by port, node
 * and kind. ApplyItem creates or updates a line, and ForgetItem resets a single field. The
 * searches scan the table, and those that return keys sort them, because the table order can be
 * changed by SortRecords. Node and id are decoded from the key by the current PBX generation.
 */
#include "trunks/TrunkLineRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "store/RecordText.h"

void CTrunkLineRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  if (token == TOKEN_TRUNK_LINE_PORT) {
    const auto code = static_cast<std::uint16_t>(ParseHexValue(value, length));
    // The code is passed for a line created here; SetPortCode also moves a line that was already
    // listed.
    FindOrAdd(id, code).SetPortCode(code);
    return;
  }
  FindOrAdd(id, 0).SetFieldFromText(token, value, length);
}

void CTrunkLineRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  CTrunkLine* line = records_.FindToLoad(id);
  // An item of an unlisted line is ignored, so forgetting never creates a record.
  if (!line) return;
  if (token == TOKEN_TRUNK_LINE_PORT) line->SetPortCode(0);
  if (token == TOKEN_TRUNK_LINE_OPTIONS) line->options = 0;
}

void CTrunkLineRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(records_)) {
    const CTrunkLine& line = *FindByKey(key);
    recordtext::Line(out, "trunk-line", key).Num("port", line.port.code).Num("options", line.options);
  }
}

void CTrunkLineRecords::Clear() { records_.Clear(); }

CTrunkLine& CTrunkLineRecords::FindOrAdd(std::uint16_t key, std::uint16_t portCode) {
  return records_.FindOrAdd(key, portCode);
}

bool CTrunkLineRecords::AddKeyOnly(std::uint16_t key) { return records_.Add(std::make_unique<CTrunkLine>(key, 0)); }

bool CTrunkLineRecords::RemoveRecord(std::uint16_t key) { return records_.RemoveRecord(key); }

std::optional<std::string> CTrunkLineRecords::Label(std::uint16_t key) const {
  const CTrunkLine* line = FindByKey(key);
  if (!line) return std::nullopt;
  return line->FormatName(false);
}

bool CTrunkLineRecords::IsLocalLineAt(const CTrunkLine& line, unsigned card, unsigned port) {
  // The node is checked as well as the port, since a remote line can carry the same card and port
  // codes.
  return !line.IsOnRemoteNode() && IsSamePort(line.port.GetCard(), line.port.GetPort(), card, port);
}

std::string CTrunkLineRecords::FormatLinesAt(std::uint16_t portCode, bool firstOnly) const {
  // The high byte is the card and the low byte the port: 0x0203 is card 2, port 3.
  const unsigned card = portCode >> 8u, port = portCode & 0xFFu;
  if (firstOnly) {
    for (const auto& line : Records())
      if (IsLocalLineAt(*line, card, port)) return std::to_string(line->key);
    return {};
  }
  std::string text;
  // KeysAt gives ascending keys but includes remote nodes' lines, which the check below drops.
  for (std::uint16_t key : KeysAt(card, port)) {
    if (!IsLocalLineAt(*FindByKey(key), card, port)) continue;
    if (!text.empty()) text += ',';
    text += FormatCardPort(key);
  }
  return text;
}

std::vector<std::uint16_t> CTrunkLineRecords::KeysAt(unsigned card, unsigned port) const {
  std::vector<std::uint16_t> keys;
  for (const auto& line : Records())
    if (IsSamePort(line->port.GetCard(), line->port.GetPort(), card, port)) keys.push_back(line->key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

namespace {
// The highest id proposed for a new line, also where the generation allows ids up to 511.
constexpr unsigned kLastLineId = 127;
}  // namespace

// A result of 127 is ambiguous: it is either the last free id or the sign that none is free.
// FreeIdsOnNode tells the two apart by an empty list.
unsigned CTrunkLineRecords::FreeIdOnNode(unsigned node) const {
  const std::vector<unsigned> free = FreeIdsOnNode(node, 1);
  return free.empty() ? kLastLineId : free.front();  // every id taken: the limit, which the dialogs refuse
}

std::vector<unsigned> CTrunkLineRecords::FreeIdsOnNode(unsigned node, std::size_t count) const {
  // One flag for each id from 0 to 127; larger ids are skipped below, which keeps the index within
  // the vector. Node 127 is matched as itself here, not as node 31.
  std::vector<bool> taken(kLastLineId + 1, false);
  for (const auto& line : Records())
    if (CardNumberOfKey(line->key) == node && PortNumberOfKey(line->key) <= kLastLineId)
      taken[PortNumberOfKey(line->key)] = true;
  std::vector<unsigned> ids;
  // With ids 0, 1 and 3 taken and a count of 2, the result is 2 and 4.
  for (unsigned id = 0; id <= kLastLineId && ids.size() < count; ++id)
    if (!taken[id]) ids.push_back(id);
  return ids;
}

std::vector<std::uint16_t> CTrunkLineRecords::AvailableLines(const std::vector<std::uint16_t>& excluded,
                                                             bool ownNodesOnly, bool anyKind, bool ip) const {
  std::vector<std::uint16_t> keys;
  for (const auto& line : Records()) {
    if (ownNodesOnly && line->IsOnRemoteNode()) continue;
    // With anyKind set, the ip argument has no effect.
    if (!anyKind && line->IsIpLine() != ip) continue;
    if (std::find(excluded.begin(), excluded.end(), line->key) != excluded.end()) continue;
    keys.push_back(line->key);
  }
  // Sorted by key, so the result does not depend on how the list is currently arranged.
  std::sort(keys.begin(), keys.end());
  return keys;
}

