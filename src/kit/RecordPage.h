#pragma once
// The base of a record sheet's pages (kit/RecordSheet.h): the keys of the
// records the page edits, kept from the moment the page is made, and the
// records found anew through the configuration image whenever the page asks
// (a record erased meanwhile is passed over). Every write of a save goes
// through Write, which holds the rule after a failed setter
// (kit/SetterStop.h) for all pages.
//
// A page of system-wide settings has no key.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/ui/PropertySheet.h"

class CRecordPage : public platform::PropertyPage {
 public:
  // The keys the page was opened for, in selection order.
  const std::vector<std::uint16_t>& Keys() const { return keys_; }
  // Whether the page wrote a setting that the PBX applies only after a
  // restart; read after the sheet closes for the rows that ask a reset. By
  // default every saved page did.
  virtual bool WroteResetSetting() const { return IsSaved(); }

 protected:
  explicit CRecordPage(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // The first key; 0 when the page has none. Pages that edit one record take it.
  std::uint16_t Key() const { return keys_.empty() ? 0 : keys_.front(); }

  // Every write of a save goes through here with what its setter returned:
  //   if (!Write(SetNumberParam(token, key, value))) return false;
  // A false result stops the page: its sheet closes without OK and applies
  // no page more. Returns whether the page may go on writing (false as well
  // once it has stopped).
  [[nodiscard]] bool Write(bool written);
  // Stops the page after a failed setter (Write calls it); returns false for
  // the caller to return.
  bool StopAfterFailedWrite();

 private:
  std::vector<std::uint16_t> keys_;
};

// A page over one table's records: `Find` gives a key's record as the image
// holds it now (read-only when the table hands out read-only records), or
// null when the record is gone. The page changes a record only by writing its
// items.
template <class R, auto Find>
class CRecordPageOf : public CRecordPage {
  using Found = decltype(Find(std::uint16_t{}));
  static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Found>>, R>, "Find gives the page's records");

 protected:
  using CRecordPage::CRecordPage;

  // The record of the first key; null when the page has no key or the record
  // is gone.
  Found Record() const { return Keys().empty() ? nullptr : Find(Keys().front()); }
  // The records of the keys that are still in the table, in key order.
  std::vector<Found> Records() const {
    std::vector<Found> records;
    for (std::uint16_t key : Keys())
      if (Found record = Find(key)) records.push_back(record);
    return records;
  }
};
