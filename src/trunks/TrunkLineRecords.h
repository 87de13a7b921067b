#pragma once
// The trunk-line records of the configuration image, in table order (which
// is also the order of the leaves and the list rows): loaded from the items
// of class 0x20, looked up by key and by port, created and removed with their
// references. The trunk-line module (ui/TrunkLineTable.h) shows them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "trunks/TrunkLine.h"

class CTrunkLineRecords : public CConfigTable {
 public:
  // ---- The image's table ----
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x20)}; }
  // Any item of the class creates the line (port code 0 until 0x2001 comes);
  // 0x2001 puts it on its port.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // 0x2001 gone: port code 0; 0x2004 gone: no option. The record stays.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override;

  // ---- Records ----
  const CTrunkLine* FindByKey(std::uint16_t key) const { return records_.FindByKey(key); }
  // A creation's line with its key only (port code 0, no option), listed
  // before its first write so that what the PBX announces for the key
  // meanwhile lands in it; a key already in the table is refused (false).
  bool AddKeyOnly(std::uint16_t key);
  RecordsView<CTrunkLine> Records() const { return records_.View(); }
  std::size_t Count() const { return records_.Count(); }
  // A sort of the list: `sort` reorders the records it is handed, read-only,
  // and the table takes that order (CKeyedRecords::SortRecords).
  template <class Sort>
  void SortRecords(Sort&& sort) { records_.SortRecords(std::forward<Sort>(sort)); }

  // ---- Look-ups ----
  // The line's label without type, "node-id (card/port)"; nothing when there
  // is no such line.
  std::optional<std::string> Label(std::uint16_t key) const;
  // The lines on the port of that code (every port of the VPN card is one
  // port): this system's lines (nodes 0 and 31) only, as another network
  // node's lines carry their own node's card and port codes. With
  // `firstOnly`: the key of the first such line in table order, in decimal,
  // or empty. Otherwise their "node-id" texts in ascending key order joined
  // by ","; empty when the port carries none.
  std::string FormatLinesAt(std::uint16_t portCode, bool firstOnly) const;
  // The keys of the lines on the card port, ascending, another node's among
  // them (the equipment view's labels mark them with their node).
  std::vector<std::uint16_t> KeysAt(unsigned card, unsigned port) const;
  // Whether the line is one of this system's on the card port.
  static bool IsLocalLineAt(const CTrunkLine& line, unsigned card, unsigned port);
  // The first id proposed for a new line on the node: 0 when the node has no
  // line or id 0 is free, else the id after the run 0, 1, 2, ..., at most 127.
  unsigned FreeIdOnNode(unsigned node) const;
  // The first `count` ids free on the node, ascending (fewer when fewer of
  // the ids up to 127 are free).
  std::vector<unsigned> FreeIdsOnNode(unsigned node, std::size_t count) const;
  // The keys of the lines a trunk number or route may take, ascending: with
  // `ownNodesOnly` only the own exchange's (nodes 0, 31 and 127); unless `anyKind`, only IP lines when
  // `ip` (else only card lines); never the excluded keys.
  std::vector<std::uint16_t> AvailableLines(const std::vector<std::uint16_t>& excluded, bool ownNodesOnly, bool anyKind,
                                            bool ip) const;

  // Removes the record of that key from the table (its items are not
  // touched); false when there is none. The creation and the erase of a line
  // with what the other tables hold of it are rules (rules/TrunkRules.h).
  bool RemoveRecord(std::uint16_t key);

 private:
  CTrunkLine& FindOrAdd(std::uint16_t key, std::uint16_t portCode);

  CKeyedRecords<CTrunkLine, &CTrunkLine::key, KeyLookup::Hashed> records_;
};
