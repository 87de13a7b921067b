#pragma once
// Web relays: relay devices on the network that the PBX drives, numbered 0 to
// 255 (id 0x1400 | number), each with a name, an IPv4 address and a port;
// and the PBX's one table of eight pulse durations (0.1 to 86400 seconds) for
// driving them. Loaded from the items of class 0x3D:
// - 0x3D01 (relay id): the address, then the port, both hexadecimal;
// - 0x3D02 (relay id): the name, at most 32 characters;
// - 0x3D03 (id 0x1400 + index 0..7): a duration's single-precision bit
//   pattern in hexadecimal; 1.0 is never stored, its item is deleted.
// Relays 0..7 share their ids with the durations: a relay's erase deletes
// only its own two items.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

constexpr std::uint16_t TOKEN_RELAY_ADDRESS = 0x3D01;
constexpr std::uint16_t TOKEN_RELAY_NAME = 0x3D02;
constexpr std::uint16_t TOKEN_RELAY_DURATION = 0x3D03;
constexpr std::uint16_t kWebRelayIdBase = 0x1400;
constexpr unsigned kMaxWebRelayNumber = 255;
constexpr std::size_t kPulseDurationCount = 8;
constexpr float kDefaultPulseDuration = 1.0f;
// The range of a duration, compared in single precision, so that the
// duration read from "0.1" is in it.
constexpr float kMinPulseDuration = 0.1f;
constexpr float kMaxPulseDuration = 86400.0f;

struct CWebRelayRec {
  static constexpr std::size_t kNameMax = 32;
  std::uint16_t id = kWebRelayIdBase;
  std::uint32_t address = 0;  // host order, first octet in the high byte
  std::uint16_t port = 0;
  PbxText name;

  // The number shown: the id without its class bits 0x1000 and 0x0400.
  unsigned Number() const { return id & ~0x1400u; }
  // "<number>-<name>", or "<number>-<a.b.c.d>" without a name.
  PbxText FormatLabel() const;
};

class CWebRelayRecords : public CConfigTable {
 public:
  CWebRelayRecords() { ResetDurations(); }

  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x3D)}; }
  // 0x3D01 and 0x3D02 find or add the relay of the id; 0x3D03 sets the
  // duration of its index (an index of 8 or more is ignored).
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // A relay's item no longer stored: its field goes back (address and port
  // 0, no name) and a relay left with neither item goes (the pages find a
  // relay again by id after a write); a duration goes back to 1.0.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  // The durations, then the relays in id order.
  void DescribeRecords(std::string& out) const override;
  // No relay, every duration 1.0.
  void Clear() override;

  // ---- Relays ----
  // Read-only: only the loaders change a relay.
  RecordsView<CWebRelayRec> Records() const { return records_.View(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }
  std::size_t Count() const { return records_.Count(); }
  const CWebRelayRec* FindByKey(std::uint16_t id) const { return records_.FindByKey(id); }
  std::vector<std::uint32_t> UsedIds() const { return records_.Ids<std::uint32_t>(); }
  std::optional<PbxText> Label(std::uint16_t id) const;
  // The lowest free relay number from 0 (255 when 0..254 are in use).
  unsigned FreeKey() const;

  // Writes the relay's two items (address and port, then the name), which
  // the loader puts into its record; false at the first failed write, which
  // leaves the record as it was.
  [[nodiscard]] bool Add(std::uint16_t id, std::uint32_t address, std::uint16_t port, const PbxText& name);
  // A new relay: written as Add does, only when no relay is stored at the id
  // (KeyTaken otherwise, nothing written).
  [[nodiscard]] store::Creation Create(std::uint16_t id, std::uint32_t address, std::uint16_t port,
                                       const PbxText& name);
  // A relay given a new id: the new relay is created first (never over a
  // relay stored there) and the old one removed only after that succeeded,
  // so a failed write loses nothing. The same id: the relay written over.
  [[nodiscard]] store::Creation Renumber(std::uint16_t oldId, std::uint16_t newId, std::uint32_t address,
                                         std::uint16_t port, const PbxText& name);
  // The relay at its own id as the user left it (`shown`) and as its dialog
  // showed it at opening: only the fields that differ are written, each onto
  // its item as stored at that moment, so what another user gave the other
  // fields meanwhile stays. A relay whose address item is gone is written
  // whole, as Add does. Nothing changed: nothing written.
  [[nodiscard]] bool Modify(const CWebRelayRec& shown, const CWebRelayRec& opened);
  // Erases the relay: its record and its items 0x3D01 and 0x3D02; the pulse
  // durations stay. False when a delete failed.
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);

  // ---- Pulse durations ----
  float Duration(std::size_t index) const { return durations_[index]; }
  // Writes the duration's item (deletes it for 1.0), which the loader puts
  // into the table; false when the setter failed.
  [[nodiscard]] bool SetDuration(std::size_t index, float seconds);

 private:
  // The record of that id, else a new one (address 0, port 0, no name)
  // appended: the loader's, and a new relay's before its first write.
  CWebRelayRec& FindOrAdd(std::uint16_t id) { return records_.FindOrAdd(id); }
  void ResetDurations() { durations_.fill(kDefaultPulseDuration); }

  CKeyedRecords<CWebRelayRec, &CWebRelayRec::id> records_;
  std::array<float, kPulseDurationCount> durations_{};
};

// A duration as the PBX's lists show it, "%.1f" with '.' in every language.
std::string FormatPulseDuration(float seconds);
// The duration a text stands for: digits and '.' only (else nothing), read up
// to a second '.'; an empty text reads as 0.
std::optional<float> ParsePulseDuration(const std::string& text);
// Whether the duration lies between 0.1 and 86400, in single precision.
bool IsPulseDurationInRange(float seconds);
