#pragma once
// The round trip of one item through a table: stored and applied, then
// deleted and forgotten; at each step the table's records must describe
// themselves as those of an image built anew from the data memory alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "StoredRecordRoundTrip.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"

namespace roundtrip {

// An item as a case gives it: 0x7F separates the fields, a final NUL is added.
struct Item {
  std::uint16_t token;
  std::uint16_t id;
  std::string text;
};

inline std::string StoredForm(std::string text) {
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  text += '\0';
  return text;
}

// Stores an item and applies it, as a read does.
inline void Feed(const Item& item) { StoreAndApply(item.token, item.id, StoredForm(item.text)); }

// The text of the records now, and the text once the image is built anew
// from the data memory (which then stays as the image).
struct Texts {
  std::string live;
  std::string fresh;
};
inline Texts DescribeAgainstFresh(const std::function<std::string()>& describe) {
  Texts texts;
  texts.live = describe();
  ReloadImageFromDataMemory();
  texts.fresh = describe();
  return texts;
}

// Over a record the `base` items make: the item is stored and applied (the
// records must then differ from the base's and agree with a fresh image),
// then deleted through the setter (off line) and forgotten (the records must
// agree with a fresh image, and be the base's again).
inline void ExpectRoundTrip(const std::vector<Item>& base, const Item& item,
                            const std::function<std::string()>& describe) {
  for (const Item& b : base) Feed(b);
  const std::string before = DescribeAgainstFresh(describe).fresh;
  Feed(item);
  const Texts stored = DescribeAgainstFresh(describe);
  EXPECT_EQ(stored.live, stored.fresh) << "after the item was stored";
  EXPECT_NE(stored.fresh, before) << "the item changes no described field";
  ASSERT_TRUE(DeleteParam(item.token, item.id));
  const Texts deleted = DescribeAgainstFresh(describe);
  EXPECT_EQ(deleted.live, deleted.fresh) << "after the item was deleted";
  EXPECT_EQ(deleted.fresh, before) << "after the item was deleted";
}

}  // namespace roundtrip
