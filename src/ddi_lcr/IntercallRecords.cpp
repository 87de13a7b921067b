/*
 * Keeps the intercall events and destinations as two keyed tables that mirror the stored items.
 * Loading parses an item into its record and forgetting an item removes the record, while the
 * write operations only send items to the store and let the records follow from there. The
 * cascades for an erased extension, group, working mode or event pick destinations by a test on
 * the record, then delete the items behind them. The comparisons at the end give the lists their
 * order.
 */
#include "ddi_lcr/IntercallRecords.h"

#include <algorithm>
#include <utility>

#include "extensions/ExtensionRecords.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "store/StoredEdits.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace {

// The mask keeps the token within 0x6010 to 0x601F whatever mode is passed: mode 3 gives 0x6013,
// and 16 wraps to 0x6010.
std::uint16_t DestToken(int mode) { return static_cast<std::uint16_t>(TOKEN_INTERCALL_DEST | (mode & 0x0F)); }

// Every refill of a list sorts its records again: a list already in order is
// left as it is, which a stable sort would not change either.
template <class Records, class Before>
void SortUnlessInOrder(Records& records, Before before) {
  if (!std::is_sorted(records.begin(), records.end(), before)) std::stable_sort(records.begin(), records.end(), before);
}

// The first three NUL-separated fields of a value, read within its length;
// false when it has fewer.
bool ThreeHexFields(const std::uint8_t* value, std::uint16_t length, std::uint32_t (&out)[3]) {
  // A field may be empty and still count, and the last one needs no closing NUL. With the five
  // bytes "1", NUL, "84", NUL the third round starts at 5, which is the length, so the value is
  // refused. The caller must not use `out` after false, as the first fields are already filled.
  std::size_t start = 0;
  for (std::uint32_t& field : out) {
    if (start >= length) return false;
    std::size_t end = start;
    while (end < length && value[end] != 0) ++end;
    field = ParseHexValue(value + start, end - start);
    start = end + 1;
  }
  return true;
}

}  // namespace

void CIntercallRecords::Clear() {
  events_.Clear();
  dests_.Clear();
}

bool CIntercallRecords::DeleteReferencesTo(std::uint16_t key) {
  // Extensions have bit 15 set; groups have 001 as their top three bits, so 0x2000 to 0x3FFF.
  // Another kind of key, such as 0x0301, cannot be a destination and counts as done.
  const bool extensionOrGroup = (key & 0x8000) != 0 || (key & 0xE000) == 0x2000;
  return !extensionOrGroup || DeleteDestinationsTo(IC_FIELD_DESTINATION, key);
}

bool CIntercallRecords::DeleteWorkingModeReferences(std::uint8_t company, int mode) {
  // CompanyOfChannel answers 0 for a channel without an extension, so deleting a mode of company 0
  // also takes the destinations on such channels.
  return DeleteDestinationsIf(
      [&](const CIntercallDest& d) { return d.workingMode == mode && CompanyOfChannel(d.channel) == company; });
}

void CIntercallRecords::SetFieldFromText(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                         std::uint16_t length) {
  if (token == TOKEN_INTERCALL_EVENT) {
    std::size_t end = 0;
    while (end < length && value[end] != 0) ++end;
    events_.FindOrAdd(id).description =
        PbxText::Held(std::string_view(reinterpret_cast<const char*>(value), std::min<std::size_t>(end, kIntercallDescriptionMax)));
    return;
  }
  // Dropping the low four bits lets the sixteen mode tokens through as one kind; the mode is read
  // from those bits below.
  if ((token & 0xFFF0) != TOKEN_INTERCALL_DEST) return;
  std::uint32_t f[3] = {};
  // Parsed before the record is looked up, so a short value neither adds an empty destination nor
  // damages one already loaded.
  if (!ThreeHexFields(value, length, f)) return;
  CIntercallDest& dest = dests_.FindOrAdd(id);
  dest.channel = static_cast<std::uint16_t>(f[0]);
  dest.eventId = static_cast<std::uint16_t>(f[1]);
  dest.destination = static_cast<std::uint16_t>(f[2]);
  // The entry id alone is the key. If 0x6012 and then 0x6015 arrive for id 7, there is one record
  // and it ends with mode 5; ForgetItem relies on this.
  dest.workingMode = token & 0x0F;
}

void CIntercallRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_INTERCALL_EVENT) {
    events_.RemoveRecord(id);
    return;
  }
  if ((token & 0xFFF0) != TOKEN_INTERCALL_DEST) return;
  // Only the item whose mode the record carries may remove it. In the case of id 7 held with mode
  // 5, the loss of item 0x6012 leaves the record alone.
  if (const CIntercallDest* dest = FindDestination(id); dest && dest->workingMode == (token & 0x0F))
    dests_.RemoveRecord(id);
}

void CIntercallRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t id : recordtext::SortedKeys(events_.Ids()))
    recordtext::Line(out, "intercallEvent", id).Text("description", FindEvent(id)->description.Bytes());
  for (std::uint16_t id : recordtext::SortedKeys(dests_.Ids())) {
    const CIntercallDest& d = *FindDestination(id);
    recordtext::Line(out, "intercallDest", id)
        .Num("mode", d.workingMode)
        .Num("channel", d.channel)
        .Num("event", d.eventId)
        .Num("destination", d.destination);
  }
}

void CIntercallRecords::SortEvents(int column, int direction) {
  eventSortColumn = column;
  eventSortDirection = direction;
  // Only direction 1 sorts descending; other values count as ascending.
  SortUnlessInOrder(events_.RecordsToSort(), [&](const auto& a, const auto& b) {
    return CompareIntercallEvents(*a, *b, column, direction != 1) < 0;
  });
}

void CIntercallRecords::SortDestinations(int column, int direction) {
  destSortColumn = column;
  destSortDirection = direction;
  SortUnlessInOrder(dests_.RecordsToSort(), [&](const auto& a, const auto& b) {
    return CompareIntercallDests(*a, *b, column, direction != 1) < 0;
  });
}

const CIntercallEvent* CIntercallRecords::FindEvent(std::uint16_t id) const { return events_.FindByKey(id); }

const CIntercallDest* CIntercallRecords::FindDestination(std::uint16_t entryId) const {
  return dests_.FindByKey(entryId);
}

// Walks the used ids in ascending order while `id` climbs over each one it meets. With 0, 1 and 3
// in use it reaches 2, sees 3 above it and stops. The result is wider than an entry id so that it
// can express a full table.
unsigned CIntercallRecords::FreeEntryId() const {
  std::vector<std::uint16_t> used = dests_.Ids();
  std::sort(used.begin(), used.end());
  unsigned id = 0;
  for (std::uint16_t u : used) {
    if (u > id) break;
    if (u == id) ++id;
  }
  return id;  // 0x10000 when every id is taken
}

bool CIntercallRecords::SetEvent(std::uint16_t id, const PbxText& description) {
  return SetTextParam(TOKEN_INTERCALL_EVENT, id, description.Cut(kIntercallDescriptionMax));
}

store::Creation CIntercallRecords::CreateEvent(std::uint16_t id, const PbxText& description) {
  return store::CreateTextParam(TOKEN_INTERCALL_EVENT, id, description.Cut(kIntercallDescriptionMax));
}

bool CIntercallRecords::SetDestination(std::uint16_t entryId, std::uint16_t channel, int mode,
                                       std::uint16_t eventId, std::uint16_t destination) {
  // The order channel, event, destination is the one SetFieldFromText reads back by position.
  std::vector<std::string> fields;
  AddNumberToList(fields, channel, 16);
  AddNumberToList(fields, eventId, 16);
  AddNumberToList(fields, destination, 16);
  return SetTextParam(DestToken(mode & 0x0F), entryId, PbxText::Stored(JoinWithDel(fields)));
}

bool CIntercallRecords::ChangeDestination(std::uint16_t entryId, std::uint16_t channel, int mode,
                                          std::uint16_t eventId, std::uint16_t destination, bool eventChanged,
                                          bool destinationChanged) {
  // Entry id and mode together name the item, so the mode passed must be the one it is stored
  // under; with another mode the check below finds nothing and a second item is written.
  const std::uint16_t token = DestToken(mode & 0x0F);
  // A destination gone meanwhile is written whole again, as the user saw it.
  if (!store::IsStored(token, entryId)) return SetDestination(entryId, channel, mode, eventId, destination);
  auto hex = [](std::uint16_t value) {
    std::vector<std::string> one;
    AddNumberToList(one, value, 16);
    return std::optional<PbxText>(PbxText::Stored(one.front()));
  };
  // An empty slot stands for a field to be kept. Slot 0, the channel, is left empty here: the
  // channel passed in matters only when the item is written whole.
  std::vector<std::optional<PbxText>> fields(3);
  if (eventChanged) fields[1] = hex(eventId);
  if (destinationChanged) fields[2] = hex(destination);
  return store::SetFieldsOnStored(token, entryId, fields);
}

bool CIntercallRecords::DeleteDestination(std::uint16_t entryId, int mode) {
  // The destination goes with its item when that mode's item made it.
  return DeleteParam(DestToken(mode), entryId);
}

bool CIntercallRecords::DeleteEvent(std::uint16_t id) {
  // The destinations of the event, then its item; looked for again after
  // the deletes, so that a destination or the event the PBX announced
  // meanwhile goes too. The event is forgotten last, with no wait after.
  if (!DeleteDestinationsTo(IC_FIELD_EVENT, id)) return false;
  // The event's item is stored under the event id, those of its destinations under their entry
  // ids, so both sorts of id go into one list.
  std::vector<std::uint16_t> ids{id};
  for (const auto& d : Destinations())
    if (d->eventId == id) ids.push_back(d->entryId);
  // An event id and an entry id can be the same number, so the token decides first which of the
  // two `at` means.
  const bool gone = DeleteItemsWhere(ids, [this, id](std::uint16_t token, std::uint16_t at) {
    if (token == TOKEN_INTERCALL_EVENT) return at == id;
    const CIntercallDest* dest = (token & 0xFFF0) == TOKEN_INTERCALL_DEST ? FindDestination(at) : nullptr;
    // The token must also match the record's mode, or an item of another mode under the same entry
    // id would be deleted.
    return dest && dest->eventId == id && token == DestToken(dest->workingMode);
  });
  // The destinations and the event went with their items' deletes; what is
  // still stored after a stopped erase stays.
  return gone;
}

template <typename Match>
bool CIntercallRecords::DeleteDestinationsIf(Match match) {
  // Collect first: each deletion changes the list.
  std::vector<std::pair<std::uint16_t, int>> gone;
  // The mode is kept with the id because the item's token is built from both.
  for (const auto& d : Destinations())
    if (match(*d)) gone.emplace_back(d->entryId, d->workingMode);
  // A failed delete ends the loop; destinations deleted before it stay deleted.
  for (const auto& [entryId, mode] : gone)
    if (!DeleteDestination(entryId, mode)) return false;
  return true;
}

bool CIntercallRecords::DeleteDestinationsTo(IntercallField field, std::uint16_t value) {
  return DeleteDestinationsIf([&](const CIntercallDest& d) {
    switch (field) {
      case IC_FIELD_DESTINATION: return d.destination == value;
      case IC_FIELD_EVENT: return d.eventId == value;
      case IC_FIELD_MODE: return d.workingMode == value;
      case IC_FIELD_CHANNEL: return d.channel == value;
    }
    // A field outside the enum matches no destination, so nothing is deleted and the call
    // succeeds.
    return false;
  });
}

bool CIntercallRecords::CreateDefaultEvents() {
  for (const IntercallDefaultEvent& e : kIntercallDefaultEvents) {
    // Goes through the normal write, so an event already stored at one of these ids gets the
    // default description. Events written before a failure are not taken back.
    if (!SetTextParam(TOKEN_INTERCALL_EVENT, e.id, PbxText::FromProgramText(e.description))) return false;
  }
  return true;
}

int CompareIntercallEvents(const CIntercallEvent& a, const CIntercallEvent& b, int column, bool ascending) {
  // The difference of the two tests is -1, 0 or 1: ids 0x84 and 0x88 give 0 - 1 = -1. Events with
  // equal descriptions compare as 0 and keep their earlier order through the stable sort.
  int result = column == 1 ? CompareTextNoCase(a.description.Bytes(), b.description.Bytes()) : (a.id > b.id) - (a.id < b.id);
  return ascending ? result : -result;
}

int CompareIntercallDests(const CIntercallDest& a, const CIntercallDest& b, int column, bool ascending) {
  int result = column == 1 ? (a.destination > b.destination) - (a.destination < b.destination)
                           : (a.eventId > b.eventId) - (a.eventId < b.eventId);
  // Rows equal in the column keep entry-id order, whatever order the
  // destinations were created or changed in (a read lists them so).
  if (result == 0) return (a.entryId > b.entryId) - (a.entryId < b.entryId);
  return ascending ? result : -result;
}

std::uint8_t CIntercallRecords::CompanyOfChannel(std::uint16_t channel) const {
  if (!extensions_) return 0;
  // The order of the extension table decides when several extensions carry the same channel.
  for (const auto& ext : extensions_->Records())
    if (ext->intercallChannel == channel) return ext->company;
  return 0;
}
