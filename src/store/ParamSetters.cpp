#include "store/ParamSetters.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ImageHooks.h"
#include "store/PbxFrames.h"
#include "store/PbxLink.h"
#include "store/ReplyWait.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "platform/Prompts.h"
#include "store/UnsentItems.h"

namespace {

// "Record saving failed!" / "Record erase failed" with the item and the
// question whether to stop and be disconnected.
bool AskStopAfterFailure(unsigned failedId, unsigned questionId, std::uint16_t token, std::uint16_t id,
                         bool defaultNo) {
  char middle[64];
  std::snprintf(middle, sizeof middle, "\nToken 0x%x Id 0x%x\n", token, id);
  return YesNoBox(LoadLangString(failedId) + middle + LoadLangString(questionId), defaultNo);
}

// What became of a change once stored: the PBX took it; it did not (not
// sent: off line, or another reply awaited; the link lost before its
// acknowledge; refused, and the user kept it); or it was refused and the user
// stopped, which takes the change back.
enum class ChangeOutcome { Taken, Unsent, Stopped };

// The one place where a change's outcome reaches the configuration's marks:
// a change the PBX does not hold is unsent and modified, one it took is no
// longer unsent. A stopped change is taken back, so nothing is left to mark.
bool Settle(std::uint16_t token, std::uint16_t id, ChangeOutcome outcome) {
  if (outcome == ChangeOutcome::Unsent) NoteUnsentItem(token, id);
  if (outcome == ChangeOutcome::Taken) NoteItemTaken(token, id);
  return outcome != ChangeOutcome::Stopped;
}

// Waits for the acknowledge of a request just sent. A link lost meanwhile
// keeps the change in the data memory, to be uploaded later; nothing is
// asked. A refusal asks whether to stop and be disconnected: No keeps the
// change in memory, not taken.
ChangeOutcome AwaitAcknowledge(std::uint16_t token, std::uint16_t id, bool isDelete) {
  PbxLinkInterface& link = PbxLink();
  if (TheConfigState().PbxGeneration < 2) {  // such PBXs do not acknowledge
    link.ReleaseLock();
    return ChangeOutcome::Taken;
  }
  switch (link.WaitAck()) {
    case AckResult::Acknowledged:
      return ChangeOutcome::Taken;
    case AckResult::LinkLost:
      return ChangeOutcome::Unsent;
    case AckResult::NotAcknowledged:
      break;
  }
  bool stop = isDelete ? AskStopAfterFailure(116, 1356, token, id, true)    // Record erase failed
                       : AskStopAfterFailure(574, 1357, token, id, false);  // Record saving failed!
  if (!stop) return ChangeOutcome::Unsent;
  link.OnLinkLost();
  return ChangeOutcome::Stopped;
}

// Sends a stored change, when `send` says so, and waits for its answer.
ChangeOutcome SendChange(const std::vector<std::uint8_t>& frame, unsigned timeoutMs, std::uint16_t token,
                         std::uint16_t id, bool isDelete, bool send) {
  if (!send) return ChangeOutcome::Unsent;
  // On its way: what the PBX announces for the key meanwhile is what it holds.
  const ChangeInFlight inFlight(token, id);
  if (!PbxLink().SendLocked(frame, timeoutMs)) return ChangeOutcome::Unsent;
  return AwaitAcknowledge(token, id, isDelete);
}

// The record that the item feeds follows what the data memory now holds at
// its key: the stored item is applied through the loader that reads use, or
// its absence forgotten. The item is looked up again: a wait may have
// replaced or removed it.
void ApplyStoredOrForget(sConfigKey key) {
  if (const CDataMemRec* rec = DataMem().Lookup(key))
    ApplyStoredItem(rec->Token(), rec->Id(), rec->Value(), rec->ValueLength());
  else
    ForgetStoredItem(TokenOfKey(key), IdOfKey(key));
}

}  // namespace

void NoteUnsent(std::uint16_t token) {
  CConfigState& state = TheConfigState();
  state.ModifiedOffline = 1;
  state.UnsentParts |= PartOfToken(token);
}

namespace {

// Stores the item and, while `send`, sends it; a change not sent or not
// taken is marked (Settle), an item only stored (`mark` false) is not.
bool WriteItem(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length, bool send, bool mark) {
  length = std::min(length, kMaxValueLength);
  const sConfigKey key = MakeConfigKey(token, id);
  std::optional<CDataMemRec> before;
  if (const CDataMemRec* held = DataMem().Lookup(key)) before = CDataMemRec::FromBytes(held->Bytes(), held->Size());
  const std::uint64_t written = DataMem().Store(token, id, value, length).Serial();
  if (!send && !mark) {
    ApplyStoredOrForget(key);
    return true;
  }
  const auto frame = store::BuildRequest(value, static_cast<std::uint16_t>(length), 0, CMD_WRITE_ITEM, id, token);
  if (!Settle(token, id, SendChange(frame, store::TheReplyTimeouts().writeMs, token, id, false, send))) {
    // The PBX refused the write and the user stopped: the item goes back to
    // what it was (an item the PBX sent for that key meanwhile stays, even
    // with the value written), and the record shows what is stored.
    const CDataMemRec* now = DataMem().Lookup(key);
    if (now && now->Serial() == written) {
      if (before)
        DataMem().Store(std::move(*before));
      else
        DataMem().Remove(key);
    }
    ApplyStoredOrForget(key);
    return false;
  }
  ApplyStoredOrForget(key);
  return true;
}

// A change of the user's: sent while connected, else stored unsent.
bool WriteChange(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length) {
  return WriteItem(token, id, value, length, PbxLink().IsConnected(), true);
}

}  // namespace

bool WriteParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length, bool send) {
  return WriteItem(token, id, value, length, send, send);
}

bool WriteChangeParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length) {
  return WriteChange(token, id, value, length);
}

bool SetTextParam(std::uint16_t token, std::uint16_t id, PbxText pbxText) {
  std::string text = std::move(pbxText).Bytes();
  if (text.size() >= kMaxValueLength) text.resize(kMaxValueLength - 1);
  std::size_t length = SplitOnDel(text);
  return WriteChange(token, id, text.c_str(), length + 1);
}

bool SetTextParamOrDelete(std::uint16_t token, std::uint16_t id, PbxText text) {
  if (text.empty()) return DeleteParam(token, id);
  return SetTextParam(token, id, std::move(text));
}

bool WriteNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value, bool send) {
  std::string text = FormatHex(value);
  return WriteParam(token, id, text.c_str(), text.size() + 1, send);
}

bool SetNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  const std::string text = FormatHex(value);
  return WriteChange(token, id, text.c_str(), text.size() + 1);
}

bool SetNumberParamOrDelete(std::uint16_t token, std::uint16_t id, std::uint32_t value, std::uint32_t byDefault) {
  if (value == byDefault) return DeleteParam(token, id);
  return SetNumberParam(token, id, value);
}

bool SetNumberParamIf(std::uint16_t token, std::uint16_t id, int flag, std::uint32_t value) {
  if (!flag) return DeleteParam(token, id);
  return SetNumberParam(token, id, value);
}

bool DeleteParam(std::uint16_t token, std::uint16_t id) {
  const sConfigKey key = MakeConfigKey(token, id);
  if (const CDataMemRec* held = DataMem().Lookup(key)) {
    const std::uint64_t deleted = held->Serial();
    const auto frame = store::BuildRequest(nullptr, 0, 0, CMD_DELETE_ITEM, id, token);
    // Not sent (no link, or another reply awaited), or not taken: the
    // configuration is uploaded later, without the item. The item stays
    // only when the PBX refused the delete and the user chose to stop: the
    // record keeps what it fed, and the two still agree.
    if (!Settle(token, id, SendChange(frame, store::TheReplyTimeouts().deleteMs, token, id, true, true))) return false;
    // The PBX announced the item again while the delete waited: it holds it
    // now, so the item stays stored and applied, as the announcement left
    // it (an erase looks again and deletes it once more).
    const CDataMemRec* now = DataMem().Lookup(key);
    if (now && now->Serial() != deleted) return true;
    DataMem().Remove(key);
  }
  // Nothing stored (any more): the record forgets what the item fed, even
  // when nothing was stored to delete.
  ForgetStoredItem(token, id);
  return true;
}

bool DeleteItemsOf(std::span<const std::uint16_t> ids, std::initializer_list<ItemClass> classes) {
  return DeleteItemsWhere(ids, [&](std::uint16_t token, std::uint16_t /*id*/) {
    return std::any_of(classes.begin(), classes.end(), [token](const ItemClass& c) {
      return (token & c.mask) == c.pattern && c.except != token;
    });
  });
}

bool DeleteItemsWhere(std::span<const std::uint16_t> ids,
                      const std::function<bool(std::uint16_t token, std::uint16_t id)>& ofRecord) {
  // Only the items at the record's ids are looked at, through the data
  // memory's index by id; they are deleted in key order.
  std::vector<std::uint16_t> distinct(ids.begin(), ids.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const auto itemsLeft = [&] {
    std::vector<sConfigKey> left;
    for (std::uint16_t id : distinct)
      for (sConfigKey key : DataMem().KeysOfId(id))
        if (ofRecord(TokenOfKey(key), id)) left.push_back(key);
    std::sort(left.begin(), left.end());
    return left;
  };
  std::vector<sConfigKey> left = itemsLeft();
  for (int pass = 0; pass < kErasePasses && !left.empty(); ++pass) {
    for (sConfigKey key : left)
      if (!DeleteParam(TokenOfKey(key), IdOfKey(key))) return false;
    left = itemsLeft();
  }
  if (left.empty()) return true;
  // The PBX goes on announcing items of the record: the erase stops here, as
  // at a refused delete, and the record stays with what is left.
  ShowEraseStopped(TokenOfKey(left.front()), IdOfKey(left.front()));
  return false;
}

void ShowEraseStopped(std::uint16_t token, std::uint16_t id) {
  constexpr unsigned kEraseStoppedTextId = 66000;  // Erase stopped: the Pabx kept sending new items ...
  char item[64];
  std::snprintf(item, sizeof item, "\nToken 0x%x Id 0x%x", token, id);
  platform::ShowPrompt(LoadLangString(kEraseStoppedTextId) + item, kAppCaption,
                       platform::MB_OK | platform::MB_ICONWARNING);
}

bool DeleteParamsOfIds(const std::uint16_t* ids, std::size_t count, std::uint16_t pattern, std::uint16_t mask) {
  return DeleteItemsOf({ids, count}, {{pattern, mask, std::nullopt}});
}
