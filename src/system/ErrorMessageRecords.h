#pragma once
// The PBX's error messages: numbered texts it recorded about faults, sent
// with the configuration as items 0x5001 (id = message number, value = the
// text). The program only shows them and erases some; it never creates or
// changes one. An item of a number gives its text, a later one replacing
// it, as a read of what is stored shows it. A new configuration and every
// load start with no message. Class 0x50 is not part of an upload.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PbxText.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"

constexpr std::uint16_t TOKEN_ERROR_MESSAGE = 0x5001;

struct CErrorMessage {
  static constexpr std::size_t kTextMax = 100;
  std::uint16_t number = 0;
  PbxText text;  // at most 100 characters
};

class CErrorMessageRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {{TOKEN_ERROR_MESSAGE, TOKEN_ERROR_MESSAGE}}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // The message is its one item: it goes with it.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  void Clear() override { records_.Clear(); }
  // A new configuration has no message.
  [[nodiscard]] bool ResetToNew() override {
    records_.Clear();
    return true;
  }

  // In arrival order.
  RecordsView<CErrorMessage> Records() const { return records_.View(); }
  const CErrorMessage* FindByKey(std::uint16_t number) const { return records_.FindByKey(number); }
  // The numbers, highest first.
  std::vector<std::uint16_t> NumbersDescending() const;
  // Deletes item 0x5001 of the number, then forgets the message; false when
  // the delete failed (the message stays).
  [[nodiscard]] bool DeleteRecord(std::uint16_t number);

 private:
  CKeyedRecords<CErrorMessage, &CErrorMessage::number> records_;
};
