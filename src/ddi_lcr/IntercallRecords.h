#pragma once
// The Intercall tables of the configuration image: the events an intercall
// system signals (item 0x6001, id = event number, value = description) and
// the destination tables, which for each channel and working mode say which
// extension or group receives each event (items 0x6010 | mode, id = entry
// id, value = channel, event and destination key in hexadecimal). They are
// loaded, kept, saved and cascaded whether or not the program shows the
// Intercall branch; a new configuration starts with seven default events.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/PbxText.h"
#include <vector>

#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

class CExtensionRecords;

constexpr std::uint16_t TOKEN_INTERCALL_EVENT = 0x6001;
constexpr std::uint16_t TOKEN_INTERCALL_DEST = 0x6010;  // | working mode 0..15
constexpr std::size_t kIntercallDescriptionMax = 100;
constexpr unsigned kNoFreeEntryId = 0x10000;

struct CIntercallEvent {
  std::uint16_t id = 0;
  PbxText description;  // at most 100 characters
};

struct CIntercallDest {
  std::uint16_t entryId = 0;  // unique among all destinations
  std::uint16_t channel = 0;
  std::uint16_t eventId = 0;
  std::uint16_t destination = 0;  // extension key (bit 15) or group code
  int workingMode = 0;            // 0..15
};

// The fields DeleteDestinationsTo compares.
enum IntercallField { IC_FIELD_DESTINATION = 0, IC_FIELD_EVENT = 1, IC_FIELD_MODE = 2, IC_FIELD_CHANNEL = 3 };

class CIntercallRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  // Tokens 0x6000-0x601F; the rest of class 0x60 belongs to the system record.
  std::vector<TokenRange> TokenRanges() const override { return {{0x6000, 0x601F}}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    SetFieldFromText(token, id, value, length);
  }
  // An event's item no longer stored: the event goes; a destination's, the
  // destination goes when that mode's item made it. Nobody holds either
  // across a write (the dialogs find them again by id).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The events, then the destinations, each in id order.
  void DescribeRecords(std::string& out) const override;
  void Clear() override;
  // A new configuration: no destination, the seven default events.
  [[nodiscard]] bool ResetToNew() override {
    Clear();
    return CreateDefaultEvents();
  }
  // An erased extension or group: the destinations leading to it go.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key) override;
  // A deleted working mode of a company: the destinations of that mode on
  // the channels of that company go (a channel belongs to the company of
  // the first extension that carries it, company 0 when none does).
  [[nodiscard]] bool DeleteWorkingModeReferences(std::uint8_t company, int mode) override;

  // ---- Records (read-only) ----
  // The lists, for loops that cannot wait for the PBX.
  RecordsView<CIntercallEvent> Events() const { return events_.View(); }
  RecordsView<CIntercallDest> Destinations() const { return dests_.View(); }
  // The sorts of the events and destinations lists (column; direction 2
  // ascending, 1 descending), kept for the whole run: view state.
  int eventSortColumn = 0, eventSortDirection = 2;
  int destSortColumn = 0, destSortDirection = 2;
  // Keeps the sort and puts the events (the destinations) in its order.
  void SortEvents(int column, int direction);
  void SortDestinations(int column, int direction);
  const CIntercallEvent* FindEvent(std::uint16_t id) const;
  const CIntercallDest* FindDestination(std::uint16_t entryId) const;
  // The lowest entry id (0..0xFFFF) no destination uses; kNoFreeEntryId
  // when every id is taken.
  unsigned FreeEntryId() const;
  // The company number of the first extension carrying the channel; 0 when
  // none does (or when no extension table was given).
  std::uint8_t CompanyOfChannel(std::uint16_t channel) const;
  // The extension table that tells a channel's company; the image gives it.
  void UseExtensions(const CExtensionRecords& extensions) { extensions_ = &extensions; }

  // ---- Operations (each writes or deletes items; the records follow what
  // is stored) ----
  // Writes the event's description, 0x6001.
  [[nodiscard]] bool SetEvent(std::uint16_t id, const PbxText& description);
  // Writes a new event at an id no event is stored at (KeyTaken otherwise).
  [[nodiscard]] store::Creation CreateEvent(std::uint16_t id, const PbxText& description);
  // Writes the destination of that entry id, 0x6010 | mode.
  [[nodiscard]] bool SetDestination(std::uint16_t entryId, std::uint16_t channel, int mode, std::uint16_t eventId,
                                    std::uint16_t destination);
  // Writes the event and the destination the user changed onto the
  // destination's item as stored now; the fields not changed keep what is
  // stored (nothing changed, nothing written). An item gone meanwhile is
  // written whole, as SetDestination.
  [[nodiscard]] bool ChangeDestination(std::uint16_t entryId, std::uint16_t channel, int mode, std::uint16_t eventId,
                                       std::uint16_t destination, bool eventChanged, bool destinationChanged);
  // Deletes the item of the destination of that entry id and mode.
  [[nodiscard]] bool DeleteDestination(std::uint16_t entryId, int mode);
  // Deletes every destination directing the event and the event's item,
  // looking again until none is left; they go with their items. A stopped
  // erase (false) keeps what is still stored.
  [[nodiscard]] bool DeleteEvent(std::uint16_t id);
  // Deletes the item of every destination whose field equals the value
  // (16-bit comparison); stops at the first failed delete.
  [[nodiscard]] bool DeleteDestinationsTo(IntercallField field, std::uint16_t value);
  // Writes the seven default events (0x84 "Speech" ... 0x97 "Priority 4");
  // stops at the first failed write.
  [[nodiscard]] bool CreateDefaultEvents();

 private:
  // ---- Loading ----
  // 0x6001 sets an event's description; 0x6010 | m a destination of mode m
  // from its three hexadecimal fields (an item with fewer is ignored).
  // Other tokens are ignored.
  void SetFieldFromText(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length);

  const CExtensionRecords* extensions_ = nullptr;
  // Deletes the destinations chosen by `match`, one at a time.
  template <typename Match>
  [[nodiscard]] bool DeleteDestinationsIf(Match match);

  // Both kept with an index: the destinations' list looks up the event of
  // every row it shows, and a load finds up to 65536 destinations by entry id.
  CKeyedRecords<CIntercallEvent, &CIntercallEvent::id, KeyLookup::Hashed> events_;
  CKeyedRecords<CIntercallDest, &CIntercallDest::entryId, KeyLookup::Hashed> dests_;
};

// The orders of the dialogs' lists: events by description (column 1,
// without regard to case) or by event id; destinations by destination key
// (column 1, as unsigned numbers: groups before extensions) or by event id,
// destinations equal in the column by entry id in either direction.
// Negative, 0 or positive; reversed when descending.
int CompareIntercallEvents(const CIntercallEvent& a, const CIntercallEvent& b, int column, bool ascending);
int CompareIntercallDests(const CIntercallDest& a, const CIntercallDest& b, int column, bool ascending);

// The default events of a new configuration, in the order written.
struct IntercallDefaultEvent {
  std::uint16_t id;
  const char* description;
};
inline constexpr IntercallDefaultEvent kIntercallDefaultEvents[] = {
    {0x84, "Speech"},     {0x88, "Call"},       {0x8B, "Priority"},   {0x8E, "Intercom"},
    {0x95, "Priority 2"}, {0x96, "Priority 3"}, {0x97, "Priority 4"},
};
