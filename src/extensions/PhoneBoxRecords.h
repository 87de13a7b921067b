#pragma once
// The phone boxes of the configuration (token class 0x38): each box, stored
// as item 0x3801 with the box id as its id, belongs to one extension. The
// table also keeps the order the phone-box list shows them in: the sort
// column and direction live for the whole run of the program, not with the
// configuration.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ListSort.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

constexpr std::uint16_t TOKEN_PHONE_BOX = 0x3801;
constexpr std::uint16_t kPhoneBoxClass = 0x3800;
constexpr std::uint32_t kMaxPhoneBoxId = 65535;

struct CPhoneBox {
  std::uint16_t id = 0;
  std::uint16_t extensionKey = 0x8000;
};

// The columns the boxes sort by.
constexpr int kPhoneBoxSortById = 0;
constexpr int kPhoneBoxSortByExtension = 1;

class CPhoneBoxRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x38)}; }
  // A box first met is created with the extension key 0x8000; item 0x3801
  // sets its extension (hexadecimal), other tokens change nothing.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // 0x3801 gone: the box's extension is 0x8000 again; the box stays (its
  // erase forgets it).
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  // Frees the boxes; the sort stays.
  void Clear() override { boxes_.Clear(); }

  RecordsView<CPhoneBox> Records() const { return boxes_.View(); }
  const CPhoneBox* FindByKey(std::uint16_t id) const { return boxes_.FindByKey(id); }
  // Every box id, in table order.
  std::vector<std::uint16_t> Ids() const { return boxes_.Ids(); }
  // The lowest id from 0 that no box uses; 65535 when every id is used.
  std::uint16_t FirstFreeId() const;

  // Writes item 0x3801 of a new box, which its apply lists. False when the
  // write failed (no box added) or the id is in use.
  [[nodiscard]] bool Add(std::uint16_t id, std::uint16_t extensionKey);
  // Writes the box's new extension, which the box takes from its item. A
  // box that is gone is passed over (true); false when the write failed.
  [[nodiscard]] bool SetExtension(std::uint16_t id, std::uint16_t extensionKey);
  // Deletes every item of class 0x38 of the box; once none is left the box
  // leaves the table. A box that does not exist is already gone (true).
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);
  // Deletes every box assigned to the extension `key` (and one the PBX
  // assigns to it meanwhile), each with its items, then forgets them; true
  // when none is left. False when a deletion failed: the boxes still stored
  // stay listed with their items.
  [[nodiscard]] bool DeleteBoxesOf(std::uint16_t key);

  // ---- Order of the list ----
  const ListSort& LastSort() const { return sort_; }
  // Keeps the sort and puts the boxes in its order: by id (column 0, and any
  // column but 1) or by extension key (column 1), stable.
  void Sort(const ListSort& sort);
  // Back to id ascending, as at the program's start.
  void ResetSort();

 private:
  CKeyedRecords<CPhoneBox, &CPhoneBox::id> boxes_;
  ListSort sort_{kPhoneBoxSortById, platform::kSortAscending};
};
