#pragma once
// One list of one barring table, as a page of the barring sheet: the locked
// numbers or the free numbers. Add puts the entry typed beside the list at its
// end (once; at most 64 entries of at most 10 characters; an entry holding
// "," or the field separator is refused, as the item could not hold it),
// Erase removes the selected entries. The page writes the table's item when
// the sheet is confirmed (OK or Apply), if it changed since it last wrote;
// leaving it for the other page writes nothing, so Cancel leaves the PBX as
// it was. The entries added and erased here merge onto the list as stored,
// which another user may have changed meanwhile, and the table's other list
// keeps what is stored.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/BitmapButtons.h"
#include "kit/RecordPage.h"
#include "trunks/BarringRecords.h"

namespace platform {
class ListBox;
}

// The barring table of a key as the image holds it now; null when gone.
const CBarringTable* FindBarringTable(std::uint16_t key);

class CModRestr : public CRecordPageOf<CBarringTable, FindBarringTable> {
 public:
  static constexpr int kList = 1020;
  static constexpr int kEntryEdit = 1155;
  static constexpr int kAddButton = 1558;
  static constexpr int kDeleteButton = 1033;
  static constexpr unsigned kBadCharId = 64300;  // Character not allowed:

  CModRestr(BarringList which, std::uint16_t key, QWidget* parent = nullptr);

  BarringList Which() const { return which_; }
  platform::ListBox* List() const { return list_; }

  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void OnAdd();
  void OnDelete();
  // Add: an entry typed and room in the list.
  void UpdateAddButton();
  void UpdateDeleteButton();
  void MarkChanged();
  // Writes the table with the page's rows when they changed since the last
  // write; false after a failed write (the sheet has stopped).
  bool Save();

  BarringList which_;
  platform::ListBox* list_;
  std::array<BitmapButtonSpec, 2> buttons_;
  std::vector<std::string> opened_;  // the list shown at opening (or at the last write)
  int changed_ = 0;
  int initialising_ = 0;
};
