#pragma once
// How editors reach the store when they save or create: they decide from what
// is stored at that moment, never from a copy taken when they opened.
//
// A save makes each item it writes at the moment of its write from the item
// as stored then, with the user's changes applied: a field, bit, row, mode
// slot or day the user did not change keeps what the PBX holds at that
// moment (another user may have changed it while the editor stood open or
// while an earlier write of the same save waited). A save that changes
// nothing writes nothing.
//
// A creation never writes over a key that is stored: it asks the store when
// it decides (at Create, after each question, before its first write) and
// learns that the key is taken, which is not a failed write.
//
// Reads, file loads, loaders and Save on Pabx's upload are not saves: they
// store what they are given through the data memory and the setters.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PbxText.h"

namespace store {

// The value stored at the key (its bytes, terminators included), or nothing.
std::optional<std::string> StoredValue(std::uint16_t token, std::uint16_t id);
bool IsStored(std::uint16_t token, std::uint16_t id);

// What a save does to one item: given the value stored now (nothing when the
// key holds no item), the value to write, or nothing to leave the item as it
// is. Called once, just before the write.
using ItemEdit = std::function<std::optional<std::string>(const std::optional<std::string>& stored)>;

// Writes the item the edit makes of what is stored now, as a change of the
// user's (sent while connected, else unsent). Nothing is written when the
// edit gives nothing or gives what is already stored. False only when the
// PBX refused and the user chose to stop (as every setter).
[[nodiscard]] bool WriteOnStored(std::uint16_t token, std::uint16_t id, const ItemEdit& edit);

// A number item (hexadecimal text): the bits under `mask` take `bits`, every
// other bit keeps what is stored now (an absent item counts as `absent`).
[[nodiscard]] bool SetBitsOnStored(std::uint16_t token, std::uint16_t id, std::uint32_t mask, std::uint32_t bits,
                                   std::uint32_t absent = 0);

// A text item of NUL-separated fields: field `index` takes `field`, every
// other field keeps what is stored now (missing fields are empty).
[[nodiscard]] bool SetFieldOnStored(std::uint16_t token, std::uint16_t id, std::size_t index, PbxText field);

// A text item of NUL-separated fields: each field given takes its text, every
// field given none keeps what is stored now (missing fields are empty).
[[nodiscard]] bool SetFieldsOnStored(std::uint16_t token, std::uint16_t id,
                                     const std::vector<std::optional<PbxText>>& fields);

// What became of a creation's write.
enum class Creation {
  Created,   // written (taken by the PBX, or stored unsent)
  KeyTaken,  // an item was stored at the key: nothing written
  Stopped,   // the PBX refused and the user chose to stop
};

// Writes a new item as a change of the user's, only when nothing is stored at
// its key at that moment.
[[nodiscard]] Creation CreateParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length);
[[nodiscard]] Creation CreateTextParam(std::uint16_t token, std::uint16_t id, PbxText text);
[[nodiscard]] Creation CreateNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value);

// The writes of a creation of several items. The first claims the key as
// CreateTextParam / CreateNumberParam do; each later one goes on only while
// the creation still holds the key: every item it wrote is stored as it
// wrote it, and the item about to be written is not stored (another user's
// record announced at the key meanwhile). Once the key is lost the creation
// writes no more, deletes the items of its own still stored as it wrote
// them, tells the user (naming what it could not take back) and ends as
// KeyTaken. A refused write ends it as Stopped.
class CreationWrites {
 public:
  [[nodiscard]] Creation CreateText(std::uint16_t token, std::uint16_t id, PbxText text);
  [[nodiscard]] Creation CreateNumber(std::uint16_t token, std::uint16_t id, std::uint32_t value);
  // Later writes: nothing once the creation has ended.
  void Text(std::uint16_t token, std::uint16_t id, PbxText text);
  void Number(std::uint16_t token, std::uint16_t id, std::uint32_t value);
  // The outcome, once the last write's wait is over.
  [[nodiscard]] Creation Result();

 private:
  struct Written {
    std::uint16_t token, id;
    std::optional<std::string> value;
  };
  // Whether a later write of that item may go: the key is still held.
  bool Going(std::uint16_t token, std::uint16_t id);
  bool Held() const;
  void Wrote(bool written, std::uint16_t token, std::uint16_t id);
  void TakeBack();

  Creation state_ = Creation::Stopped;
  std::vector<Written> written_;
};

}  // namespace store
