/*
 * Saves edits on top of what the data memory holds at that moment, so that parts of an item
 * changed since the user opened it are kept. The setters read the stored item, put in the changed
 * bits, fields or list entries, and write the result, or send nothing when it is already stored. A
 * new record of several items goes through CreationWrites, which remembers the items with their
 * values and checks before a later write that they still stand; if one does not, it deletes those
 * that are still its own and tells the user.
 */
#include "store/StoredEdits.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "store/DataMem.h"
#include "platform/Prompts.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"

namespace store {

namespace {

// A text item's stored form: the fields, each ended by a NUL.
std::string JoinFields(const std::vector<std::string>& fields) {
  // An empty field still adds its NUL, so "a" and "" give the bytes a, NUL, NUL. A list without
  // fields gives no bytes at all, which SetRowsOnStored has to handle apart.
  std::string value;
  for (const std::string& field : fields) {
    value += field;
    value.push_back('\0');
  }
  return value;
}

template <class T>
bool Holds(const std::vector<T>& keys, const T& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The fields of a stored text item; none when nothing is stored.
std::vector<std::string> FieldsOf(const std::optional<std::string>& stored) {
  std::vector<std::string> fields;
  if (stored)
    for (std::string_view f : SplitValueFields(reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()))
      fields.emplace_back(f);
  return fields;
}

// The keys of a stored list item.
std::vector<std::uint16_t> KeysOf(const std::string& value) {
  // Empty fields are skipped, so an item holding a lone NUL reads as a list without keys.
  std::vector<std::uint16_t> keys;
  for (const std::string& f : FieldsOf(value))
    if (!f.empty())
      keys.push_back(static_cast<std::uint16_t>(ParseHexValue(reinterpret_cast<const std::uint8_t*>(f.data()), f.size())));
  return keys;
}

// The stored fields with the ones the user changed put in (every one when
// nothing is stored).
std::vector<std::string> WithEditedFields(const std::optional<std::string>& stored,
                                          const std::vector<EditedField>& fields) {
  // Stored fields past the end of `fields` are kept. With a, b, c stored and the edits x (changed)
  // and y (not changed), the result is x, b, c; with nothing stored it is x, y.
  std::vector<std::string> merged = FieldsOf(stored);
  if (merged.size() < fields.size()) merged.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!stored || fields[i].changed) merged[i] = fields[i].text.Bytes();
  return merged;
}

// The keys of `from` that `other` holds too, in the order of `from`.
std::vector<std::uint16_t> KeptIn(const std::vector<std::uint16_t>& from, const std::vector<std::uint16_t>& other) {
  std::vector<std::uint16_t> kept;
  for (std::uint16_t key : from)
    if (Holds(other, key)) kept.push_back(key);
  return kept;
}

// The stored list with the user's removals and additions.
template <class T>
std::vector<T> Merged(std::vector<T> stored, const std::vector<T>& opened, const std::vector<T>& edited) {
  // A three-way merge: with 1, 2, 3 opened, 1, 3, 4 edited and 1, 2, 3, 5 stored, the user's
  // removal takes out 2, the addition 4 goes in, and 5, which came meanwhile, stays. Entries that
  // remain keep their stored order.
  std::erase_if(stored, [&](const T& key) { return Holds(opened, key) && !Holds(edited, key); });
  for (auto added = edited.begin(); added != edited.end(); ++added) {
    // A key in `opened` that is no longer stored was removed by someone else and is not brought
    // back; one that is stored already is not added twice.
    if (Holds(opened, *added) || Holds(stored, *added)) continue;
    InsertAfterItsPredecessor(stored, edited, added);
  }
  return stored;
}

// Writes `next` as the list of keys unless it is what is stored (`now`); an
// empty list is deleted when `deleteIfEmpty`.
bool WriteKeys(std::uint16_t token, std::uint16_t id, bool stored, const std::vector<std::uint16_t>& now,
               const std::vector<std::uint16_t>& next, bool deleteIfEmpty) {
  // `stored` tells a missing item from an empty list, since `now` is empty for both: an empty list
  // is still written when no item exists, unless deleteIfEmpty is set.
  if (stored && next == now) return true;
  if (next.empty() && deleteIfEmpty) return !stored || DeleteParam(token, id);
  std::vector<PbxText> fields;
  for (std::uint16_t key : next) fields.push_back(PbxText::Stored(FormatHex(key)));
  return SetTextParam(token, id, PbxText::Joined(fields));
}

}  // namespace

// Nothing stored gives nullopt, an item without bytes gives an empty string. The value is a copy,
// so it stays usable when the record changes while a write waits for its reply.
std::optional<std::string> StoredValue(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return std::nullopt;
  return std::string(rec->ValueView());
}

bool IsStored(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }

// True means that the stored item is as wanted, also when nothing had to be sent: either the edit
// gave nullopt or its result equals the stored bytes. The edit sees the value once, before the
// write begins.
bool WriteOnStored(std::uint16_t token, std::uint16_t id, const ItemEdit& edit) {
  const std::optional<std::string> stored = StoredValue(token, id);
  const std::optional<std::string> next = edit(stored);
  if (!next || next == stored) return true;
  return WriteChangeParam(token, id, next->data(), next->size());
}

bool SetBitsOnStored(std::uint16_t token, std::uint16_t id, std::uint32_t mask, std::uint32_t bits,
                     std::uint32_t absent) {
  // With 5 stored, mask 3 and bits 2, bit 2 of the old value survives (4) and the result is 6. The
  // comparison is by number, so an equal value in another spelling is not rewritten, while a
  // missing item is written even when the result equals `absent`.
  return WriteOnStored(token, id, [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
    const std::uint32_t now =
        stored ? ParseHexValue(reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()) : absent;
    const std::uint32_t next = (now & ~mask) | (bits & mask);
    if (stored && next == now) return std::nullopt;
    return FormatHex(next) + '\0';
  });
}

bool SetFieldOnStored(std::uint16_t token, std::uint16_t id, std::size_t index, PbxText field) {
  // The slots before `index` stay unset, which leaves those fields as they are stored.
  std::vector<std::optional<PbxText>> fields(index + 1);
  fields[index] = std::move(field);
  return SetFieldsOnStored(token, id, fields);
}

bool SetFieldsOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::optional<PbxText>>& given) {
  return WriteOnStored(token, id, [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
    // Fields that the item lacks are filled in as empty ones so that the positions hold; stored
    // fields past the end of `given` are kept.
    std::vector<std::string> fields = FieldsOf(stored);
    if (fields.size() < given.size()) fields.resize(given.size());
    for (std::size_t i = 0; i < given.size(); ++i)
      if (given[i]) fields[i] = given[i]->Bytes();
    return JoinFields(fields);
  });
}

// For items whose absence means zero: when no bit would remain, the item is deleted instead of
// written as 0. With 4 stored, mask 4 and bits 0 delete it, and with 5 stored they write 1.
bool SetBitsOnStoredOrDelete(std::uint16_t token, std::uint16_t id, std::uint32_t mask, std::uint32_t bits) {
  if (mask == 0) return true;
  const std::optional<std::string> stored = StoredValue(token, id);
  const std::uint32_t now =
      stored ? ParseHexValue(reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()) : 0;
  if (((now & ~mask) | (bits & mask)) != 0) return SetBitsOnStored(token, id, mask, bits);
  return !stored || DeleteParam(token, id);
}

bool SetChangedFieldsOnStored(std::uint16_t token, std::uint16_t id, const std::vector<EditedField>& fields) {
  // Without a changed field nothing is written, even when the item does not exist yet.
  if (std::none_of(fields.begin(), fields.end(), [](const EditedField& field) { return field.changed; })) return true;
  return WriteOnStored(token, id, [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
    return JoinFields(WithEditedFields(stored, fields));
  });
}

bool SetChangedFieldsOnStored(std::uint16_t token, std::uint16_t id, const std::vector<EditedField>& fields,
                              std::size_t count) {
  // Unlike the overload above, this one goes on without a changed field, because the item must end
  // up with exactly `count` fields: stored ones beyond that are dropped and missing ones added
  // empty.
  return WriteOnStored(token, id, [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
    std::vector<std::string> merged = WithEditedFields(stored, fields);
    merged.resize(count);
    return JoinFields(merged);
  });
}

bool SetRowsOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::string>& opened,
                     const std::vector<std::string>& shown) {
  return WriteOnStored(token, id, [&](const std::optional<std::string>& stored) -> std::optional<std::string> {
    std::vector<std::string> rows = FieldsOf(stored);
    // Empty rows are taken out before the merge, so the lone NUL written below for an empty list
    // does not come back as a row.
    std::erase(rows, std::string());
    rows = Merged(std::move(rows), opened, shown);
    return rows.empty() ? std::string(1, '\0') : JoinFields(rows);
  });
}

std::vector<std::string> MergedListEdits(const std::vector<std::string>& stored, const std::vector<std::string>& opened,
                                         const std::vector<std::string>& edited) {
  return Merged(stored, opened, edited);
}

std::vector<std::uint16_t> StoredKeyList(std::uint16_t token, std::uint16_t id) {
  const std::optional<std::string> stored = StoredValue(token, id);
  return stored ? KeysOf(*stored) : std::vector<std::uint16_t>{};
}

ListSave SetKeyListOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& opened,
                            const std::vector<std::uint16_t>& edited, bool deleteIfEmpty) {
  const std::optional<std::string> stored = StoredValue(token, id);
  const std::vector<std::uint16_t> now = stored ? KeysOf(*stored) : std::vector<std::uint16_t>{};
  std::vector<std::uint16_t> next = edited;
  // When the stored list is still the one opened, the edited list is written as it is, with its
  // new order. Otherwise the keys common to `opened` and `edited` must stand in the same order in
  // both, as a merge cannot carry a move: 1, 2, 3 edited to 3, 1, 4 compares 1, 3 with 3, 1 and is
  // refused with nothing sent.
  if (now != opened) {
    if (KeptIn(opened, edited) != KeptIn(edited, opened)) return ListSave::Reordered;
    next = Merged(now, opened, edited);
  }
  return WriteKeys(token, id, stored.has_value(), now, next, deleteIfEmpty) ? ListSave::Saved : ListSave::Stopped;
}

// As SetKeyListOnStored, but for keys whose order has no meaning: a move is not refused, and after
// a merge the stored order stands.
bool SetKeySetOnStored(std::uint16_t token, std::uint16_t id, const std::vector<std::uint16_t>& opened,
                       const std::vector<std::uint16_t>& edited, bool deleteIfEmpty) {
  const std::optional<std::string> stored = StoredValue(token, id);
  const std::vector<std::uint16_t> now = stored ? KeysOf(*stored) : std::vector<std::uint16_t>{};
  const std::vector<std::uint16_t> next = now == opened ? edited : Merged(now, opened, edited);
  return WriteKeys(token, id, stored.has_value(), now, next, deleteIfEmpty);
}

// The key is checked in the data memory before sending, so an item that is already there is not
// overwritten.
Creation CreateParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length) {
  if (IsStored(token, id)) return Creation::KeyTaken;
  return WriteChangeParam(token, id, value, length) ? Creation::Created : Creation::Stopped;
}

Creation CreateTextParam(std::uint16_t token, std::uint16_t id, PbxText text) {
  if (IsStored(token, id)) return Creation::KeyTaken;
  return SetTextParam(token, id, std::move(text)) ? Creation::Created : Creation::Stopped;
}

Creation CreateNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  if (IsStored(token, id)) return Creation::KeyTaken;
  return SetNumberParam(token, id, value) ? Creation::Created : Creation::Stopped;
}

namespace {

// The value a setter stores for a text or a number, as StoredValue gives it.
std::string TextItemValue(PbxText text) {
  std::string bytes = std::move(text).Bytes();
  // Leaves one byte for the closing NUL within kMaxValueLength.
  if (bytes.size() >= kMaxValueLength) bytes.resize(kMaxValueLength - 1);
  const std::size_t length = SplitOnDel(bytes);
  return std::string(bytes.c_str(), length + 1);
}

std::string NumberItemValue(std::uint32_t value) { return FormatHex(value) + '\0'; }

}  // namespace

// Each item is kept with the value this creation wrote, not with what is
// stored once its write is over: an item another user's record announced
// while that write waited is theirs, and the next write finds the key lost.
Creation CreationWrites::Claim(std::uint16_t token, std::uint16_t id, const std::string& value) {
  state_ = CreateParam(token, id, value.data(), value.size());
  if (state_ == Creation::Created) written_.push_back({token, id, value});
  return state_;
}

Creation CreationWrites::CreateText(std::uint16_t token, std::uint16_t id, PbxText text) {
  return Claim(token, id, TextItemValue(std::move(text)));
}

Creation CreationWrites::CreateNumber(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  return Claim(token, id, NumberItemValue(value));
}

void CreationWrites::Text(std::uint16_t token, std::uint16_t id, PbxText text) {
  Later(token, id, TextItemValue(std::move(text)));
}

void CreationWrites::Number(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  Later(token, id, NumberItemValue(value));
}

void CreationWrites::Later(std::uint16_t token, std::uint16_t id, const std::string& value) {
  // Going comes first, as it may end the creation and take back its items; the write is then not
  // sent.
  if (Going(token, id)) Wrote(WriteChangeParam(token, id, value.data(), value.size()), token, id, value);
}

Creation CreationWrites::CreateItems(std::uint16_t id, const std::vector<std::uint16_t>& tokens,
                                     const std::function<bool()>& write) {
  // All tokens are checked before `write` runs, so a single one already stored refuses the whole
  // set with nothing sent.
  state_ = Creation::KeyTaken;
  for (std::uint16_t token : tokens)
    if (IsStored(token, id)) return state_;
  state_ = Creation::Created;
  WroteItems(write(), id, tokens);
  return state_;
}

void CreationWrites::Items(std::uint16_t id, const std::vector<std::uint16_t>& tokens,
                           const std::function<bool()>& write) {
  for (std::uint16_t token : tokens)
    if (!Going(token, id)) return;
  WroteItems(write(), id, tokens);
}

// What `write` stores is not recorded here, so neither TakeBack nor Withdraw undoes it.
void CreationWrites::Beside(const std::function<bool()>& write) {
  if (state_ != Creation::Created) return;
  if (!Held()) return TakeBack();
  if (!write()) state_ = Creation::Stopped;
}

bool CreationWrites::Withdraw() {
  // A creation that already ended has nothing to withdraw; the result is false when it ended
  // because a write failed.
  if (state_ != Creation::Created) return state_ != Creation::Stopped;
  if (!Held()) {
    TakeBack();
    return true;
  }
  state_ = Creation::KeyTaken;  // ended: no later write goes
  std::vector<Written> written;
  written.swap(written_);
  // Deletes the last written item first and passes over those whose value is no longer the one
  // written. A failed delete ends the loop, with the earlier items left stored.
  for (auto w = written.rbegin(); w != written.rend(); ++w) {
    if (StoredValue(w->token, w->id) != w->value) continue;
    if (!DeleteParam(w->token, w->id)) {
      state_ = Creation::Stopped;
      return false;
    }
  }
  return true;
}

void KeyCreation::Number(std::uint16_t token, std::uint32_t value) {
  // The first call of any kind claims the key and must find its item absent; the later ones are
  // follow-up writes. The claim's result can be dropped because writes_ keeps it as its state, and
  // after a failure the follow-ups send nothing.
  if (std::exchange(started_, true)) return writes_.Number(token, key_, value);
  (void)writes_.CreateNumber(token, key_, value);
}

void KeyCreation::Text(std::uint16_t token, PbxText text) {
  if (std::exchange(started_, true)) return writes_.Text(token, key_, std::move(text));
  (void)writes_.CreateText(token, key_, std::move(text));
}

void KeyCreation::Items(const std::vector<std::uint16_t>& tokens, const std::function<bool()>& write) {
  if (std::exchange(started_, true)) return writes_.Items(key_, tokens, write);
  (void)writes_.CreateItems(key_, tokens, write);
}

Creation CreationWrites::Result() {
  // The last write has no later one to check it, so a loss of the key during its wait is noticed
  // here.
  if (state_ == Creation::Created && !Held()) TakeBack();
  return state_;
}

bool CreationWrites::Going(std::uint16_t token, std::uint16_t id) {
  if (state_ != Creation::Created) return false;
  // An item that is stored but not in the list was put there by someone else, so the key counts as
  // lost even while all our own items stand.
  if (Held() && (!IsStored(token, id) || Own(token, id))) return true;
  TakeBack();
  return false;
}

bool CreationWrites::Held() const {
  // A deleted item reads as nullopt and so differs from the value kept, just as a replaced one
  // does.
  for (const Written& w : written_)
    if (StoredValue(w.token, w.id) != w.value) return false;
  return true;
}

void CreationWrites::Wrote(bool written, std::uint16_t token, std::uint16_t id, std::optional<std::string> value) {
  // A failed write stops the creation but takes nothing back: the items written before it stay
  // stored.
  if (!written) {
    state_ = Creation::Stopped;
    return;
  }
  // A second write of the same item replaces its entry, as Held would otherwise compare the old
  // value and find the key lost. The entry moves to the end and is then deleted first.
  std::erase_if(written_, [&](const Written& w) { return w.token == token && w.id == id; });
  written_.push_back({token, id, std::move(value)});
}

void CreationWrites::WroteItems(bool written, std::uint16_t id, const std::vector<std::uint16_t>& tokens) {
  if (!written) {
    state_ = Creation::Stopped;
    return;
  }
  // The values written by the callback are not known here, so they are read back from the data
  // memory; tokens it left unwritten are passed over.
  for (std::uint16_t token : tokens)
    if (IsStored(token, id)) Wrote(true, token, id, StoredValue(token, id));
}

bool CreationWrites::Own(std::uint16_t token, std::uint16_t id) const {
  return std::any_of(written_.begin(), written_.end(),
                     [&](const Written& w) { return w.token == token && w.id == id; });
}

void CreationWrites::TakeBack() {
  constexpr unsigned kTakenBackTextId = 66775;  // Another user created a record ... was taken back
  constexpr unsigned kLeftTextId = 66776;       // ... These items of it could not be taken back:
  // Set before the deletes, so that a write asked for while they wait for their replies is turned
  // away by Going.
  state_ = Creation::KeyTaken;
  // Last written first; an item the PBX replaced is the other user's now.
  std::string left;
  for (auto w = written_.rbegin(); w != written_.rend(); ++w) {
    if (StoredValue(w->token, w->id) != w->value) continue;
    // A delete that succeeded still counts as left over when the item is stored afterwards; such
    // items are listed for the user.
    if (DeleteParam(w->token, w->id) && !IsStored(w->token, w->id)) continue;
    char item[64];
    std::snprintf(item, sizeof item, "\nToken 0x%x Id 0x%x", w->token, w->id);
    left += item;
  }
  written_.clear();
  platform::ShowPrompt(LoadLangString(left.empty() ? kTakenBackTextId : kLeftTextId) + left, kAppCaption,
                       platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace store
