/*
 * Keeps the items in a map ordered by key, with an index from id to tokens beside it, and reads
 * their values as numbers, text or NUL-separated fields. The index is built by the first KeysOfId
 * call; from then on Store and Remove keep it in step until a clear drops it. Both also advance
 * layout_ when the set of keys changes, which is how Next knows whether a walk's saved iterator
 * can still be used. Partial clears pick records by the class in the token's high byte.
 */
#include "store/DataMem.h"

#include <algorithm>
#include <cstring>

#include "store/ConfigState.h"

// The length field counts id, token and value but not the marker or itself: a 3-byte value gives
// length 7 and a 10-byte buffer. The cap keeps value length + 4 within 16 bits. With a null value
// the bytes stay zero, since make_unique clears the array.
CDataMemRec::CDataMemRec(std::uint16_t token, std::uint16_t id, const void* value, std::size_t valueLength) {
  if (valueLength > kMaxValueLength) valueLength = kMaxValueLength;
  std::size_t length = valueLength + 4;
  bytes_ = std::make_unique<std::uint8_t[]>(length + 3);
  std::uint8_t* p = bytes_.get();
  p[0] = kRecordMarker;
  p[1] = static_cast<std::uint8_t>(length);
  p[2] = static_cast<std::uint8_t>(length >> 8);
  p[3] = static_cast<std::uint8_t>(id);
  p[4] = static_cast<std::uint8_t>(id >> 8);
  p[5] = static_cast<std::uint8_t>(token);
  p[6] = static_cast<std::uint8_t>(token >> 8);
  if (valueLength && value) std::memcpy(p + kRecordHeaderSize, value, valueLength);
}

// The serial stays 0 until Store numbers the record.
CDataMemRec CDataMemRec::FromBytes(const std::uint8_t* bytes, std::size_t size) {
  CDataMemRec rec;
  rec.bytes_ = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(rec.bytes_.get(), bytes, size);
  return rec;
}

const CDataMemRec* DataMemory::Lookup(sConfigKey key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : &it->second;
}

// The key is read before the record is moved from. Replacing a record keeps its map node, so
// layout_ and the index need no change and walks continue in place, but the old bytes are freed: a
// Value() pointer taken earlier no longer holds.
const CDataMemRec& DataMemory::Store(CDataMemRec record) {
  sConfigKey key = record.Key();
  record.serial_ = ++stores_;
  auto [it, inserted] = items_.insert_or_assign(key, std::move(record));
  if (inserted) {
    ++layout_;
    if (!indexed_) return it->second;
    std::vector<std::uint16_t>& tokens = byId_[IdOfKey(key)];
    const std::uint16_t token = TokenOfKey(key);
    // A read stores in ascending order: the token mostly goes last.
    if (tokens.empty() || tokens.back() < token)
      tokens.push_back(token);
    else
      tokens.insert(std::lower_bound(tokens.begin(), tokens.end(), token), token);
  }
  return it->second;
}

// An id whose last token goes loses its index entry too, so the index holds no empty lists.
bool DataMemory::Remove(sConfigKey key) {
  if (items_.erase(key) == 0) return false;
  ++layout_;
  if (!indexed_) return true;
  auto at = byId_.find(IdOfKey(key));
  if (at != byId_.end()) {
    std::vector<std::uint16_t>& tokens = at->second;
    auto it = std::lower_bound(tokens.begin(), tokens.end(), TokenOfKey(key));
    if (it != tokens.end() && *it == TokenOfKey(key)) tokens.erase(it);
    if (tokens.empty()) byId_.erase(at);
  }
  return true;
}

// The map sorts by token first, so the items of one id lie scattered through it; the index gathers
// them. It is mutable because this const call fills it.
std::vector<sConfigKey> DataMemory::KeysOfId(std::uint16_t id) const {
  if (!indexed_) {
    // Walked in key order: each id's tokens come ascending.
    for (const auto& entry : items_) byId_[IdOfKey(entry.first)].push_back(TokenOfKey(entry.first));
    indexed_ = true;
  }
  std::vector<sConfigKey> keys;
  auto at = byId_.find(id);
  if (at == byId_.end()) return keys;
  keys.reserve(at->second.size());
  for (std::uint16_t token : at->second) keys.push_back(MakeConfigKey(token, id));
  return keys;
}

const CDataMemRec* DataMemory::Next(DataMemWalk& walk) const {
  if (walk.ended) return nullptr;
  Map::const_iterator it;
  if (!walk.started) {
    it = items_.begin();
  } else if (walk.layout == layout_) {
    // Nothing was added or removed since the last step: continue in place.
    it = std::next(walk.hint);
  } else {
    // The saved iterator may point at an erased node, so the place is found again by key. If
    // 0x32010005 was last and has been removed, the walk goes on at the first key above it.
    it = items_.upper_bound(walk.last);
  }
  if (it == items_.end()) {
    walk.ended = true;
    return nullptr;
  }
  walk.started = true;
  walk.last = it->first;
  walk.layout = layout_;
  walk.hint = it;
  return &it->second;
}

std::vector<sConfigKey> DataMemory::Keys() const {
  std::vector<sConfigKey> keys;
  keys.reserve(items_.size());
  for (const auto& entry : items_) keys.push_back(entry.first);
  return keys;
}

DataMemory& DataMem() {
  static DataMemory memory;
  return memory;
}

// "0x1F" gives 31 and "12G4" gives 0x12; no digits give 0. Beyond eight digits the shift drops the
// leading ones.
std::uint32_t ParseHexValue(const std::uint8_t* value, std::size_t length) {
  std::size_t i = 0;
  while (i < length && (value[i] == ' ' || value[i] == '\t')) ++i;
  if (i + 1 < length && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) i += 2;
  std::uint32_t n = 0;
  for (; i < length; ++i) {
    std::uint8_t c = value[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    n = n << 4 | static_cast<std::uint32_t>(d);
  }
  return n;
}

// A stored "7FFF" reads the same as an absent item; "12345" is cut to 0x2345.
std::uint16_t GetNumberParam(std::uint16_t id, std::uint16_t token) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return KEY_NONE;
  return static_cast<std::uint16_t>(ParseHexValue(rec->Value(), rec->ValueLength()));
}

// Pattern 0x3200 with mask 0xFF00 asks for any token of class 0x32. A pattern bit outside the mask
// can never match.
bool HasItemsOfId(std::uint16_t id, std::uint16_t pattern, std::uint16_t mask) {
  const std::vector<sConfigKey> keys = DataMem().KeysOfId(id);
  return std::any_of(keys.begin(), keys.end(), [&](sConfigKey key) { return (TokenOfKey(key) & mask) == pattern; });
}

// For "AB", NUL, "CD" (length 5) and pos 0, the scan stops at 2 and pos becomes 3. When null is
// returned, pos is left as it was.
const char* NextPayloadString(const std::uint8_t* value, std::uint16_t& pos, std::uint16_t length) {
  std::size_t p = pos;
  while (p < length && value[p] != 0) ++p;
  ++p;  // past the NUL
  if (p >= length) return nullptr;
  pos = static_cast<std::uint16_t>(p);
  return reinterpret_cast<const char*>(value + p);
}

bool ClassInClearKind(std::uint8_t cls, int kind) {
  switch (kind) {
    case CLEAR_ALL: return true;
    case CLEAR_PUBLIC_DIRECTORY: return cls == 0x2D;
    case CLEAR_LEAST_COST_ROUTING: return cls == 0x31 || cls == 0x34;
    default: return false;
  }
}

// Only the partial kinds are tested, as CLEAR_ALL would match every class; whatever they do not
// claim is configuration.
unsigned PartOfToken(std::uint16_t token) {
  const std::uint8_t cls = ClassOfToken(token);
  if (ClassInClearKind(cls, CLEAR_PUBLIC_DIRECTORY)) return PART_PUBLIC_DIRECTORY;
  if (ClassInClearKind(cls, CLEAR_LEAST_COST_ROUTING)) return PART_LEAST_COST_ROUTING;
  return PART_CONFIGURATION;
}

unsigned PartsOfClearKind(int kind) {
  switch (kind) {
    case CLEAR_ALL: return PART_ALL;
    case CLEAR_PUBLIC_DIRECTORY: return PART_PUBLIC_DIRECTORY;
    case CLEAR_LEAST_COST_ROUTING: return PART_LEAST_COST_ROUTING;
    default: return 0;
  }
}

// An unknown kind matches no class and removes nothing.
void ClearDataMem(int kind) {
  DataMemory& mem = DataMem();
  if (kind == CLEAR_ALL) {
    mem.Clear();
    return;
  }
  // Walk a snapshot of the keys: removing while iterating the live map is unsafe.
  for (sConfigKey key : mem.Keys())
    if (ClassInClearKind(ClassOfToken(TokenOfKey(key)), kind)) mem.Remove(key);
}

// "A", NUL, NUL, "B" gives three fields, the middle one empty. The views point into `value`, so
// they must not outlive it.
std::vector<std::string_view> SplitValueFields(const std::uint8_t* value, std::size_t length) {
  std::vector<std::string_view> fields;
  if (!value) return fields;
  const char* text = reinterpret_cast<const char*>(value);
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = start;
    while (end < length && value[end] != 0) ++end;
    fields.emplace_back(text + start, end - start);
    start = end + 1;
  }
  return fields;
}

std::string ValueText(const std::uint8_t* value, std::size_t length, std::size_t maxLength) {
  if (!value) return {};
  std::size_t end = 0;
  while (end < length && value[end] != 0) ++end;
  return std::string(reinterpret_cast<const char*>(value), std::min(end, maxLength));
}
