#pragma once
// The data memory: every configuration item of the PBX, keyed by (token, id),
// held byte for byte as it is exchanged with the PBX and kept in files.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The 32-bit key of an item: token in the high half, id in the low half.
using sConfigKey = std::uint32_t;

constexpr sConfigKey MakeConfigKey(std::uint16_t token, std::uint16_t id) {
  return static_cast<sConfigKey>(token) << 16 | id;
}
constexpr std::uint16_t TokenOfKey(sConfigKey key) { return static_cast<std::uint16_t>(key >> 16); }
constexpr std::uint16_t IdOfKey(sConfigKey key) { return static_cast<std::uint16_t>(key); }

constexpr std::uint16_t KEY_NONE = 0x7FFF;    // absent item / no destination
constexpr std::uint16_t ID_SYSTEM = 0x0500;   // system-wide items
constexpr std::uint8_t kRecordMarker = 0x40;  // "@"
constexpr std::size_t kRecordHeaderSize = 7;  // marker, length, id, token
constexpr std::size_t kMaxValueLength = 0xFFFF - 4;

// Well-known items.
constexpr std::uint16_t TOKEN_PBX_GENERATION = 0x2718;  // id ID_SYSTEM
constexpr std::uint16_t TOKEN_CARD_POSITION = 0x3201;   // id = card position 0..63

constexpr std::uint8_t ClassOfToken(std::uint16_t token) { return static_cast<std::uint8_t>(token >> 8); }

// One item as kept in memory and in files, little-endian and packed:
// "@", L = 4 + value length, id, token, value.
class CDataMemRec {
 public:
  CDataMemRec(std::uint16_t token, std::uint16_t id, const void* value, std::size_t valueLength);
  // Takes a record already in its stored form (marker, length, id, token,
  // value); the caller has checked that `size` is 3 + its length field.
  static CDataMemRec FromBytes(const std::uint8_t* bytes, std::size_t size);

  std::uint16_t Length() const { return Read16(1); }  // L
  std::uint16_t Id() const { return Read16(3); }
  std::uint16_t Token() const { return Read16(5); }
  sConfigKey Key() const { return MakeConfigKey(Token(), Id()); }
  const std::uint8_t* Value() const { return bytes_.get() + kRecordHeaderSize; }
  std::uint16_t ValueLength() const { return static_cast<std::uint16_t>(Length() - 4); }
  std::string_view ValueView() const {
    return {reinterpret_cast<const char*>(Value()), ValueLength()};
  }
  // The whole stored form, L + 3 bytes.
  const std::uint8_t* Bytes() const { return bytes_.get(); }
  std::size_t Size() const { return static_cast<std::size_t>(Length()) + 3; }
  // Which store put the record in the data memory (each store counts one
  // more); 0 for a record not stored. A setter that waits tells by it
  // whether the PBX stored the same key again meanwhile, even with the same
  // value.
  std::uint64_t Serial() const { return serial_; }

 private:
  friend class DataMemory;
  CDataMemRec() = default;
  std::uint16_t Read16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::uint64_t serial_ = 0;
};

// A walk over the data memory: starts before the first record, ends (becomes
// empty) after the last. It survives removals of other records during the walk.
struct DataMemWalk {
  bool started = false;
  bool ended = false;
  sConfigKey last = 0;
  // Where the walk stands, valid while the memory's layout has not changed.
  std::uint64_t layout = 0;
  std::map<sConfigKey, CDataMemRec>::const_iterator hint{};
};

class DataMemory {
 public:
  const CDataMemRec* Lookup(sConfigKey key) const;
  const CDataMemRec* Lookup(std::uint16_t token, std::uint16_t id) const {
    return Lookup(MakeConfigKey(token, id));
  }
  // Stores a record, replacing (and freeing) any record under the same key.
  const CDataMemRec& Store(CDataMemRec record);
  const CDataMemRec& Store(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length) {
    return Store(CDataMemRec(token, id, value, length));
  }
  bool Remove(sConfigKey key);
  void Clear() {
    items_.clear();
    byId_.clear();
    indexed_ = false;
    ++layout_;
  }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // The next record of a walk, or null when it ends.
  const CDataMemRec* Next(DataMemWalk& walk) const;
  // Keys of every record, in walk order (for walks that remove records).
  std::vector<sConfigKey> Keys() const;
  // Keys of the records stored at that id, in walk order: found through an
  // index by id, in time of the number of items at the id, not of the whole
  // memory. The index is built at the first call after a clear (one walk)
  // and kept from then on, so a read, which never asks, does not pay for it.
  // A copy, for walks that remove records.
  std::vector<sConfigKey> KeysOfId(std::uint16_t id) const;

  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& [key, rec] : items_) f(rec);
  }

 private:
  using Map = std::map<sConfigKey, CDataMemRec>;
  Map items_;
  // The tokens stored at each id, ascending: a record's items are found
  // without a walk over every key.
  mutable std::unordered_map<std::uint16_t, std::vector<std::uint16_t>> byId_;
  mutable bool indexed_ = false;  // byId_ holds every key
  std::uint64_t stores_ = 0;
  // Counts insertions and removals of keys, so a walk can tell whether its
  // remembered position is still valid.
  std::uint64_t layout_ = 1;
};

// The program's one data memory.
DataMemory& DataMem();

// Value of item (token, id) read as hexadecimal (leading blanks and "0x"
// allowed; stops at the first other character), cut to 16 bits; KEY_NONE when
// the item is absent. Note the order: id first.
std::uint16_t GetNumberParam(std::uint16_t id, std::uint16_t token);
// Whether an item of that id is stored whose token & mask equals pattern
// (a creation whose first write was refused asks whether the PBX put items
// under its key meanwhile).
bool HasItemsOfId(std::uint16_t id, std::uint16_t pattern, std::uint16_t mask);
// Reads a stored value as hexadecimal within its length (no terminator needed).
std::uint32_t ParseHexValue(const std::uint8_t* value, std::size_t length);

// The field after the one at `pos` in a NUL-separated value of `length`
// bytes; moves `pos` to it. Null when there is no further field.
const char* NextPayloadString(const std::uint8_t* value, std::uint16_t& pos, std::uint16_t length);

// The fields of a NUL-separated value of `length` bytes: a final NUL ends the
// last field; nothing is read past the length.
std::vector<std::string_view> SplitValueFields(const std::uint8_t* value, std::size_t length);
// The first field of a value, cut to `maxLength` bytes.
std::string ValueText(const std::uint8_t* value, std::size_t length, std::size_t maxLength);

// Kinds of ClearDataMem.
enum ClearKind { CLEAR_ALL = 1, CLEAR_PUBLIC_DIRECTORY = 2, CLEAR_LEAST_COST_ROUTING = 3 };
// True when a record of class `cls` belongs to the kind.
bool ClassInClearKind(std::uint8_t cls, int kind);
// Removes every record of the kind; sends nothing. The records are left as
// they were: the configuration's lifecycle (CConfigImage::Destroy and
// DestroyPart) clears the data memory and the image together.
void ClearDataMem(int kind);
// The part (ConfigPart, store/ConfigState.h) an item belongs to by its class,
// and the parts a clear kind takes.
unsigned PartOfToken(std::uint16_t token);
unsigned PartsOfClearKind(int kind);
