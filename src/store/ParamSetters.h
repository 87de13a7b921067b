#pragma once
// Writing and deleting configuration items. Every change lands in the data
// memory; while the link is up it is also sent to the PBX at once. Every
// change's outcome sets the configuration's marks in one place: taken by the
// PBX, nothing; not sent (off line, another reply awaited) or not taken (the
// link lost before the acknowledge, a refusal the user kept), the item's part
// unsent and the configuration modified, for a later upload.
//
// Every setter returns true unless the user, asked after an unacknowledged
// write or delete, chose to stop and be disconnected: the caller then stops
// writing its remaining fields.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "platform/PbxText.h"
#include "store/ReplyTimeoutDefaults.h"

constexpr std::uint16_t CMD_WRITE_ITEM = 0xFF02;
constexpr std::uint16_t CMD_DELETE_ITEM = 0xFF03;

// Stores the item and, with `send`, sends it as a change (marked as above);
// without, the item is only stored and nothing is marked: the program's own
// items that no change of the user's makes (a password a file must carry).
[[nodiscard]] bool WriteParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length, bool send);
// Stores the item as a change of the user's: sent while connected (and
// marked when not taken), else stored unsent.
[[nodiscard]] bool WriteChangeParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length);
// An item of `token` was stored (or deleted) and the PBX did not take it:
// the configuration is modified and the item's part (PartOfToken) unsent.
void NoteUnsent(std::uint16_t token);
// Stores `value` as lowercase hexadecimal text, as WriteParam does.
[[nodiscard]] bool WriteNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value, bool send);
// Stores `text` with each field separator turned into NUL, plus a final NUL.
// The text is the PBX's bytes (PbxText): a page makes it from what the user
// typed through the one conversion, never from a plain string.
[[nodiscard]] bool SetTextParam(std::uint16_t token, std::uint16_t id, PbxText text);
// An empty text deletes the item instead.
[[nodiscard]] bool SetTextParamOrDelete(std::uint16_t token, std::uint16_t id, PbxText text);
// Stores `value` as lowercase hexadecimal text.
[[nodiscard]] bool SetNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value);
// A value equal to `byDefault` deletes the item instead (the PBX then uses its
// default).
[[nodiscard]] bool SetNumberParamOrDelete(std::uint16_t token, std::uint16_t id, std::uint32_t value,
                                          std::uint32_t byDefault = 0);
[[nodiscard]] bool SetNumberParamIf(std::uint16_t token, std::uint16_t id, int flag, std::uint32_t value);
[[nodiscard]] bool DeleteParam(std::uint16_t token, std::uint16_t id);

// The items of one kind that a record holds at its id: those whose token &
// mask equals pattern, but for the token `except` when there is one.
struct ItemClass {
  std::uint16_t pattern = 0;
  std::uint16_t mask = 0xFFFF;
  std::optional<std::uint16_t> except;
};

// How many passes an erase makes over a record's items. The PBX may announce
// new items of the record while a delete waits for its acknowledge, so an
// erase deletes what it finds, looks again and deletes what came meanwhile;
// a PBX that is still announcing after this many passes stops the erase.
constexpr int kErasePasses = 8;
// Tells the user that an erase stopped there, naming an item still left.
void ShowEraseStopped(std::uint16_t token, std::uint16_t id);

// Deletes every item at the listed ids whose token is of one of the classes,
// looking again after each pass, until none is left: true. False when a
// delete was refused and the user chose to stop, or when items were still
// announced after kErasePasses passes (the user is told); the caller then
// keeps its record, which still agrees with the items left.
[[nodiscard]] bool DeleteItemsOf(std::span<const std::uint16_t> ids, std::initializer_list<ItemClass> classes);
// The same for the items a record holds at several ids: those at the listed
// ids that `ofRecord` says yes to (no other item is looked at).
[[nodiscard]] bool DeleteItemsWhere(std::span<const std::uint16_t> ids,
                                    const std::function<bool(std::uint16_t token, std::uint16_t id)>& ofRecord);
// The same for one class: every item whose token & mask equals pattern and
// whose id is listed.
[[nodiscard]] bool DeleteParamsOfIds(const std::uint16_t* ids, std::size_t count, std::uint16_t pattern, std::uint16_t mask);
