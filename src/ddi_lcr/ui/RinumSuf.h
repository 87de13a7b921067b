#pragma once
// "rinum. suffix": gives the chosen entries of a DDI table consecutive
// incoming suffixes from a starting text, in the order the user puts them,
// keeping the starting text's leading zeros ("098" gives 098, 099, 0100).
// The start must be decimal digits; it is checked against the table's other
// suffixes, and a renumbering whose last suffix would not fit 20 characters
// or pass 4294967295 is refused before anything is written. Each renumbered
// entry is written again with its own fields; identical suffixes are
// reported afterwards. The rows carry the entry numbers.
#include <cstdint>
#include <vector>

#include "kit/BitmapButtons.h"
#include "kit/RecordDialog.h"

class CRinumSuf : public CRecordDialog {
 public:
  static constexpr int kStartEdit = 1155;
  static constexpr int kOrderList = 1020;
  static constexpr int kUpButton = 1034;
  static constexpr int kDownButton = 1035;
  static constexpr unsigned kTooLongRefusalId = 64303;

  // `numbers`: the entries to renumber, in the entry list's row order.
  CRinumSuf(std::uint16_t tableKey, std::vector<std::uint16_t> numbers, RecordRefresh refresh,
            QWidget* parent = nullptr);
  ~CRinumSuf() override;


 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  void EnableMoveButtons();
  // The incoming suffixes of the table's entries not renumbered, as stored.
  std::vector<std::string> OtherSuffixes() const;

  std::uint16_t tableKey_;
  std::vector<std::uint16_t> numbers_;
  std::vector<std::string> suffixes_;  // the planned suffixes, in list order
  platform::ListBox* order_ = nullptr;
  std::vector<BitmapButtonSpec> buttons_;
};
