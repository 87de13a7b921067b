// The keyed records container, with either look-up: one record per key in
// the order added, erase keeping the others' order and values, ids, clear,
// and the hashed index staying true after sorts, erases and clears; records
// built with their key, and records made elsewhere added under theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

TYPED_TEST(KeyedRecordsTest, RemoveRecordFreesOnlyThatRecordAndKeepsTheOthersInOrder) {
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
    EXPECT_EQ(this->records.RemoveRecord(c.key), c.erased);
    EXPECT_EQ(this->records.FindByKey(c.key), nullptr);
    EXPECT_EQ(this->Ids(), c.left);
    for (std::uint16_t key : c.left) {
      const Rec* rec = this->records.FindByKey(key);
      ASSERT_NE(rec, nullptr) << key;
      EXPECT_EQ(rec->name, "r" + std::to_string(key));
    }
    // Removed twice: nothing more goes.
    EXPECT_FALSE(this->records.RemoveRecord(c.key));
    EXPECT_EQ(this->records.Count(), c.left.size());
  }
}

TYPED_TEST(KeyedRecordsTest, ARemovedKeyComesBackAsANewRecordAtTheEnd) {
  this->AddThree();
  ASSERT_TRUE(this->records.RemoveRecord(5));
  Rec& again = this->records.FindOrAdd(5);
  EXPECT_EQ(again.name, "new");
  EXPECT_EQ(this->records.FindByKey(5), &again);
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 9, 5}));
}

TYPED_TEST(KeyedRecordsTest, SortedRecordsAreFoundAndRemovedByKey) {
  this->AddThree();
  auto& sorted = this->records.RecordsToSort();
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  ASSERT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 5, 9}));

  EXPECT_EQ(this->records.FindByKey(9)->name, "r9");
  ASSERT_TRUE(this->records.RemoveRecord(5));
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{3, 9}));
  EXPECT_EQ(this->records.FindByKey(3)->name, "r3");
  EXPECT_EQ(this->records.FindByKey(9)->name, "r9");
}

// A sort as pages make it: over the records read-only, the table taking the
// order. A list that is not the same records leaves the table as it was.
TYPED_TEST(KeyedRecordsTest, SortRecordsTakesTheOrderOfTheSameRecordsOnly) {
  this->AddThree();  // 5, 3, 9
  const Rec* three = this->records.FindByKey(3);
  this->records.SortRecords([](std::vector<const Rec*>& order) {
    std::sort(order.begin(), order.end(), [](const Rec* a, const Rec* b) { return a->key > b->key; });
  });
  EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{9, 5, 3}));
  EXPECT_EQ(this->records.FindByKey(3), three) << "a sort moves no record";
  EXPECT_EQ(this->records.View().capacity(), 3u) << "the list is stored anew at its size";

  const struct {
    const char* name;
    void (*change)(std::vector<const Rec*>&);
  } notTheSame[] = {
      {"one dropped", [](std::vector<const Rec*>& order) { order.pop_back(); }},
      {"one repeated", [](std::vector<const Rec*>& order) { order.back() = order.front(); }},
      {"one added", [](std::vector<const Rec*>& order) { order.push_back(order.front()); }},
      {"a stranger", [](std::vector<const Rec*>& order) { static const Rec stranger{}; order[1] = &stranger; }},
  };
  for (const auto& c : notTheSame) {
    this->records.SortRecords(c.change);
    EXPECT_EQ(this->Ids(), (std::vector<std::uint16_t>{9, 5, 3})) << c.name;
    EXPECT_EQ(this->records.FindByKey(5)->name, "r5") << c.name;
  }
}

// A loop over ByKey() whose body adds many records (as the PBX does during a
// write's wait) and removes one still to come: it visits exactly the records
// there at the start that still exist, and never the storage the additions
// moved.
TYPED_TEST(KeyedRecordsTest, ByKeyVisitsTheRecordsOfTheStartWhileTheListGrowsAndShrinks) {
  this->AddThree();
  std::vector<std::uint16_t> seen;
  for (Rec& rec : this->records.ByKey()) {
    seen.push_back(rec.key);
    for (std::uint16_t key = 100; key < 200; ++key) this->records.FindOrAdd(key);
    if (rec.key == 5) this->records.RemoveRecord(3);
    rec.name = "visited";
  }
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{5, 9}));
  EXPECT_EQ(this->records.FindByKey(9)->name, "visited");
  EXPECT_EQ(this->records.FindByKey(150)->name, "new");
  EXPECT_EQ(this->records.Count(), 102u);

  // An empty list loops zero times.
  this->records.Clear();
  for ([[maybe_unused]] Rec& rec : this->records.ByKey()) ADD_FAILURE() << "visited a record of an empty list";
}

TYPED_TEST(KeyedRecordsTest, ClearForgetsEveryRecord) {
  this->AddThree();
  this->records.Clear();
  EXPECT_EQ(this->records.Count(), 0u);
  EXPECT_TRUE(this->Ids().empty());
  for (std::uint16_t key : {5, 3, 9}) EXPECT_EQ(this->records.FindByKey(key), nullptr) << key;
  EXPECT_FALSE(this->records.RemoveRecord(3));

  // A key of before is a new record again.
  EXPECT_EQ(this->records.FindOrAdd(3).name, "new");
  EXPECT_EQ(this->records.Count(), 1u);
}

// A record that is built with its key and a value, as the extensions and
// the trunk lines are.
struct BuiltRec {
  BuiltRec(std::uint16_t k, int v) : key(k), value(v) {}
  std::uint16_t key;
  int value;
};

template <class Records>
class BuiltKeyedRecordsTest : public ::testing::Test {
 protected:
  Records records;
};

using BuiltLookups = ::testing::Types<CKeyedRecords<BuiltRec, &BuiltRec::key>,
                                      CKeyedRecords<BuiltRec, &BuiltRec::key, KeyLookup::Hashed>>;
TYPED_TEST_SUITE(BuiltKeyedRecordsTest, BuiltLookups);

TYPED_TEST(BuiltKeyedRecordsTest, FindOrAddBuildsANewRecordWithTheArgumentsAndKeepsAHeldOne) {
  BuiltRec& made = this->records.FindOrAdd(7, 70);
  EXPECT_EQ(made.key, 7);
  EXPECT_EQ(made.value, 70);
  // Held already: the arguments change nothing.
  EXPECT_EQ(&this->records.FindOrAdd(7, 99), &made);
  EXPECT_EQ(made.value, 70);
  EXPECT_EQ(this->records.Count(), 1u);
}

TYPED_TEST(BuiltKeyedRecordsTest, AddTakesARecordUnderItsOwnKeyAndRefusesAKeyInUse) {
  ASSERT_TRUE(this->records.Add(std::make_unique<BuiltRec>(4, 40)));
  ASSERT_TRUE(this->records.Add(std::make_unique<BuiltRec>(2, 20)));
  const BuiltRec* held = this->records.FindByKey(4);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->value, 40);

  // A second record of key 4 and a null one are refused; the held record
  // stays the one found, where it was.
  EXPECT_FALSE(this->records.Add(std::make_unique<BuiltRec>(4, 41)));
  EXPECT_FALSE(this->records.Add(nullptr));
  EXPECT_EQ(this->records.FindByKey(4), held);
  EXPECT_EQ(held->value, 40);
  EXPECT_EQ(this->records.Ids(), (std::vector<std::uint16_t>{4, 2}));

  // Removed, the key can be added again, at the end.
  ASSERT_TRUE(this->records.RemoveRecord(4));
  ASSERT_TRUE(this->records.Add(std::make_unique<BuiltRec>(4, 42)));
  EXPECT_EQ(this->records.FindByKey(4)->value, 42);
  EXPECT_EQ(this->records.Ids(), (std::vector<std::uint16_t>{2, 4}));
}

}  // namespace
