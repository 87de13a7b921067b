// The keyed records container, with either look-up: one record per key in
// the order added, erase keeping the others' order and values, ids, clear,
// and the hashed index staying true after sorts, erases and clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/KeyedRecords.h"

namespace {

// The key is not the first member, and the other fields have defaults, so a
// new record shows whether it was made anew.
struct Rec {
  std::string name = "new";
  std::uint16_t key = 0xFFFF;
};

template <class Records>
class KeyedRecordsTest : public ::testing::Test {
 protected:
  // Records 5, 3 and 9, named after their keys.
  void AddThree() {
    for (std::uint16_t key : {5, 3, 9}) records.FindOrAdd(key).name = "r" + std::to_string(key);
  }
  std::vector<std::uint16_t> Ids() const { return records.Ids(); }

  Records records;
};

using Lookups = ::testing::Types<CKeyedRecords<Rec, &Rec::key>, CKeyedRecords<Rec, &Rec::key, KeyLookup::Hashed>>;
TYPED_TEST_SUITE(KeyedRecordsTest, Lookups);

TYPED_TEST(KeyedRecordsTest, FindOrAddKeepsOneRecordPerKeyInTheOrderAdded) {
  EXPECT_EQ(this->records.FindByKey(5), nullptr);
  Rec& first = this->records.FindOrAdd(5);
  EXPECT_EQ(first.key, 5);
  EXPECT_EQ(first.name, "new");
  first.name = "five";
  this->records.FindOrAdd(3);
  this->records.FindOrAdd(9);

  // A key already there gives its record back, unchanged and where it was,
  // however many were added after it.
  EXPECT_EQ(&this->records.FindOrAdd(5), &first);
  EXPECT_EQ(first.name, "five");
  EXPECT_EQ(this->records.FindByKey(5), &first);
  EXPECT_EQ(this->records.FindByKey(9)->key, 9);
  EXPECT_EQ(this->records.FindByKey(4), nullptr);
  EXPECT_EQ(this->records.Count(), 3u);
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{5, 3, 9}));
  EXPECT_EQ(this->records.template Ids<std::uint32_t>(), (std::vector<std::uint32_t>{5, 3, 9}));
  ASSERT_EQ(this->records.Records().size(), 3u);
  EXPECT_EQ(this->records.Records()[0].get(), &first);
}

TYPED_TEST(KeyedRecordsTest, EraseFreesOnlyThatRecordAndKeepsTheOthersInOrder) {
  struct Case {
    const char* what;
    std::uint16_t key;
    bool erased;
    std::vector<std::uint16_t> left;
  };
  const Case cases[] = {
      {"first", 5, true, {3, 9}},
      {"middle", 3, true, {5, 9}},
      {"last", 9, true, {5, 3}},
      {"absent", 4, false, {5, 3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->records.Clear();
    this->AddThree();
    EXPECT_EQ(this->records.Erase(c.key), c.erased);
    EXPECT_EQ(this->records.FindByKey(c.key), nullptr);
    EXPECT_EQ(this->Ids(), c.left);
    for (std::uint16_t key : c.left) {
      const Rec* rec = this->records.FindByKey(key);
      ASSERT_NE(rec, nullptr) << key;
      EXPECT_EQ(rec->name, "r" + std::to_string(key));
    }
    // Erased twice: nothing more goes.
    EXPECT_FALSE(this->records.Erase(c.key));
    EXPECT_EQ(this->records.Count(), c.left.size());
  }
}

TYPED_TEST(KeyedRecordsTest, AnErasedKeyComesBackAsANewRecordAtTheEnd) {
  this->AddThree();
  ASSERT_TRUE(this->records.Erase(5));
  Rec& again = this->records.FindOrAdd(5);
  EXPECT_EQ(again.name, "new");
  EXPECT_EQ(this->records.FindByKey(5), &again);
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 9, 5}));
}

TYPED_TEST(KeyedRecordsTest, SortedRecordsAreFoundAndErasedByKey) {
  this->AddThree();
  auto& sorted = this->records.RecordsToSort();
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  ASSERT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 5, 9}));

  EXPECT_EQ(this->records.FindByKey(9)->name, "r9");
  ASSERT_TRUE(this->records.Erase(5));
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 9}));
  EXPECT_EQ(this->records.FindByKey(3)->name, "r3");
  EXPECT_EQ(this->records.FindByKey(9)->name, "r9");
}

TYPED_TEST(KeyedRecordsTest, ClearForgetsEveryRecord) {
  this->AddThree();
  this->records.Clear();
  EXPECT_EQ(this->records.Count(), 0u);
  EXPECT_TRUE(this->Ids().empty());
  for (std::uint16_t key : {5, 3, 9}) EXPECT_EQ(this->records.FindByKey(key), nullptr) << key;
  EXPECT_FALSE(this->records.Erase(3));

  // A key of before is a new record again.
  EXPECT_EQ(this->records.FindOrAdd(3).name, "new");
  EXPECT_EQ(this->records.Count(), 1u);
}

}  // namespace
