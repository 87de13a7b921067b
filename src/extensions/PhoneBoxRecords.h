#pragma once
// The phone boxes of the configuration (token class 0x38): each box, stored
// as item 0x3801 with the box id as its id, belongs to one extension.
#include <cstdint>
#include <vector>

#include "store/ConfigTable.h"

constexpr std::uint16_t TOKEN_PHONE_BOX = 0x3801;

struct CPhoneBox {
  std::uint16_t id = 0;
  std::uint16_t extensionKey = 0x8000;
};

class CPhoneBoxRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x38)}; }
  // A box first met is created with the extension key 0x8000; item 0x3801
  // sets its extension (hexadecimal), other tokens change nothing.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  void Clear() override { boxes_.clear(); }

  const std::vector<CPhoneBox>& Records() const { return boxes_; }
  // Erases the box of the extension `key` and deletes its item; true when
  // the extension has none. False when the deletion failed.
  bool RemoveBoxOf(std::uint16_t key);

 private:
  std::vector<CPhoneBox> boxes_;
};
