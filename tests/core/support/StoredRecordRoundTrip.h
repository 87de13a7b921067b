#pragma once
// What the core tests of the system, IP and routing tables share to check
// that a table follows the data memory: an item stored and applied as a read
// applies it, the item deleted through the program's own setter (off line),
// and the table's description against the one of an image built anew from
// the data memory alone, as a read of a saved file builds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "image/WholeLoad.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace roundtrip {

// The table under test, picked from the image (the image is built anew by
// the checks, so the table is found again each time).
using TablePick = std::function<const CConfigTable&(const CConfigImage&)>;

inline std::string Describe(const TablePick& pick) {
  std::string out;
  pick(TheConfigImage()).DescribeRecords(out);
  return out;
}

// Stores an item as it stands and applies it, as a read does.
inline void StoreAndApply(std::uint16_t token, std::uint16_t id, const std::string& value) {
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

// Builds the image anew from the items stored now, as a whole read does
// (the data memory keeps them; the image is the new one after). `prepare`
// runs on the emptied image before the items come (definitions that no item
// holds).
inline void ReloadImageFromDataMemory(const std::function<void()>& prepare = {}) {
  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::string>> items;
  DataMem().ForEach([&items](const CDataMemRec& rec) {
    items.emplace_back(rec.Token(), rec.Id(), std::string(rec.ValueView()));
  });
  CConfigImage& image = TheConfigImage();
  image.Clear();
  DataMem().Clear();
  if (prepare) prepare();
  PrepareWholeLoad(image, WholeLoadSource::Pbx);
  for (const auto& [token, id, value] : items) StoreAndApply(token, id, value);
  image.FinishLoad();
}

// The table's description once the image was built anew from the items
// stored now.
inline std::string DescribeFresh(const TablePick& pick, const std::function<void()>& prepare = {}) {
  ReloadImageFromDataMemory(prepare);
  return Describe(pick);
}

// One item of a table: stored and applied, it changes the description, which
// then equals a fresh image's; deleted, the description is again a fresh
// image's (and what it was before the item came, when `backToStart`).
struct ItemCase {
  const char* what;
  std::uint16_t token;
  std::uint16_t id;
  std::string value;      // as stored (embedded and final NULs included)
  bool backToStart = true;  // false: the record stays once its item is gone (it exists for another reason)
};

inline void CheckItemCases(const std::vector<ItemCase>& cases, const TablePick& pick,
                           const std::function<void()>& prepare = {}) {
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Describe(pick);
    StoreAndApply(c.token, c.id, c.value);
    const std::string applied = Describe(pick);
    EXPECT_NE(applied, before) << "the item feeds nothing the table describes";
    EXPECT_EQ(applied, DescribeFresh(pick, prepare));
    ASSERT_TRUE(DeleteParam(c.token, c.id));
    const std::string forgotten = Describe(pick);
    if (c.backToStart) {
      EXPECT_EQ(forgotten, before);
    }
    EXPECT_EQ(forgotten, DescribeFresh(pick, prepare));
  }
}

}  // namespace roundtrip
