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
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PbxText.h"

namespace store {

// Puts `*item` of the ordered list `from` into `into` after the nearest key
// before it in `from` that `into` holds, or first when none does, so that
// what `into` keeps of `from` keeps its order.
template <class T>
void InsertAfterItsPredecessor(std::vector<T>& into, const std::vector<T>& from,
                               typename std::vector<T>::const_iterator item) {
  auto place = into.begin();
  for (auto before = item; before != from.begin();) {
    const auto found = std::find(into.begin(), into.end(), *--before);
    if (found != into.end()) {
      place = found + 1;
      break;
    }
  }
  into.insert(place, *item);
}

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

// As SetBitsOnStored, but an item whose bits all end clear leaves the data
// memory (deleted when stored), as the options words are kept. An empty mask
// writes nothing.
[[nodiscard]] bool SetBitsOnStoredOrDelete(std::uint16_t token, std::uint16_t id, std::uint32_t mask,
                                           std::uint32_t bits);

// One field of an item as the editor shows it, and whether the user changed it.
struct EditedField {
  PbxText text;
  bool changed = false;
};

// A text item of NUL-separated fields: each changed field takes its text,
// every other field keeps what is stored now. When nothing is stored the item
// is written whole from the texts shown; when no field changed nothing is
// written.
[[nodiscard]] bool SetChangedFieldsOnStored(std::uint16_t token, std::uint16_t id,
                                            const std::vector<EditedField>& fields);

// As above, and the item ends after its first `count` fields: a field the
// user took out (one the item format leaves off when it holds nothing)
// leaves the item as stored. Nothing is written when that is what is stored.
[[nodiscard]] bool SetChangedFieldsOnStored(std::uint16_t token, std::uint16_t id,
                                            const std::vector<EditedField>& fields, std::size_t count);

// A text item that lists rows (NUL-separated), merged as MergedListEdits
// merges: the rows the user took out (in `opened`, not in `shown`) leave, the
// rows the user added join after the row that precedes them in `shown`, every
// other row keeps what is stored now, in its stored order. Nothing is written
// when the list stored is the same.
[[nodiscard]] bool SetRowsOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::string>& opened,
                                   const std::vector<std::string>& shown);

// The keys of an item that is a list of keys (hexadecimal fields), in its
// order; empty when nothing is stored.
std::vector<std::uint16_t> StoredKeyList(std::uint16_t token, std::uint16_t id);

// What became of the save of an ordered list of keys.
enum class ListSave {
  Saved,      // written, or nothing to write
  Reordered,  // the user reordered a list the stored one changed under: nothing written
  Stopped,    // the PBX refused and the user chose to stop
};

// An item that is an ordered list of keys (hexadecimal fields). `opened` is
// the list as stored when the editor opened, `edited` the list the user left.
// While the stored list is still `opened`, `edited` is written as it stands.
// When it changed meanwhile, the keys the user removed leave the stored list
// and the ones the user added join it, each after the key that precedes it
// in `edited`; every other key keeps its stored place. A list the user
// reordered (keys of both lists in another order) is then not merged:
// nothing is written and the answer is Reordered. An empty list is deleted
// when `deleteIfEmpty`.
[[nodiscard]] ListSave SetKeyListOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& opened,
                                          const std::vector<std::uint16_t>& edited, bool deleteIfEmpty);

// An item that is a set of keys (hexadecimal fields) whose order tells
// nothing: while the stored set is still `opened`, `edited` is written as it
// stands; when it changed meanwhile, the keys the user removed leave it and
// the ones the user added join it, as SetKeyListOnStored merges. Nothing is
// written when the result is what is stored; an empty set is deleted when
// `deleteIfEmpty`.
[[nodiscard]] bool SetKeySetOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& opened,
                                     const std::vector<std::uint16_t>& edited, bool deleteIfEmpty);

// The entries of a list the user edited, merged onto the entries stored now
// as SetKeyListOnStored merges a list the PBX changed meanwhile: the entries
// the user removed leave `stored`, the ones the user added join it after the
// entry that precedes them in `edited`.
std::vector<std::string> MergedListEdits(const std::vector<std::string>& stored, const std::vector<std::string>& opened,
                                         const std::vector<std::string>& edited);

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
  // Later writes: nothing once the creation has ended. An item this
  // creation wrote and that is still stored as it wrote it may be written
  // again.
  void Text(std::uint16_t token, std::uint16_t id, PbxText text);
  void Number(std::uint16_t token, std::uint16_t id, std::uint32_t value);
  // Writes that another function makes (several items at once): `write`
  // runs as the first write when none of `tokens` is stored at `id`, as a
  // later one while the key is held and none of them is stored but as this
  // creation wrote it. The items of `tokens` it leaves stored at `id` are
  // the creation's own after it; false from `write` is a refused write.
  [[nodiscard]] Creation CreateItems(std::uint16_t id, const std::vector<std::uint16_t>& tokens,
                                     const std::function<bool()>& write);
  void Items(std::uint16_t id, const std::vector<std::uint16_t>& tokens, const std::function<bool()>& write);
  // A write of an item of another record that the creation changes (a line
  // it joins): it goes only while the key is held; false from `write` is a
  // refused write.
  void Beside(const std::function<bool()>& write);
  // The outcome, once the last write's wait is over.
  [[nodiscard]] Creation Result();
  // The user gave the creation up: nothing more is written, and the items of
  // its own still stored as it wrote them are deleted, last written first
  // (an item another user's record replaced is theirs and stays). When the
  // key was lost meanwhile the user is told as above. False when a delete
  // was refused and the user chose to stop.
  [[nodiscard]] bool Withdraw();

 private:
  struct Written {
    std::uint16_t token, id;
    std::optional<std::string> value;
  };
  // Whether a later write of that item may go: the key is still held.
  bool Going(std::uint16_t token, std::uint16_t id);
  bool Held() const;
  Creation Claim(std::uint16_t token, std::uint16_t id, const std::string& value);
  void Later(std::uint16_t token, std::uint16_t id, const std::string& value);
  void Wrote(bool written, std::uint16_t token, std::uint16_t id, std::optional<std::string> value);
  void WroteItems(bool written, std::uint16_t id, const std::vector<std::uint16_t>& tokens);
  bool Own(std::uint16_t token, std::uint16_t id) const;
  void TakeBack();

  Creation state_ = Creation::Stopped;
  std::vector<Written> written_;
};

// The writes of one new record at `key` through a CreationWrites: the first
// write claims the key, each later one goes on as the creation's.
class KeyCreation {
 public:
  explicit KeyCreation(std::uint16_t key) : key_(key) {}
  void Number(std::uint16_t token, std::uint32_t value);
  void Text(std::uint16_t token, PbxText text);
  void Items(const std::vector<std::uint16_t>& tokens, const std::function<bool()>& write);
  [[nodiscard]] Creation Result() { return writes_.Result(); }
  std::uint16_t Key() const { return key_; }

 private:
  std::uint16_t key_;
  bool started_ = false;
  CreationWrites writes_;
};

}  // namespace store
