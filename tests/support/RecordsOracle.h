#pragma once
// The records against the data memory: every record field that an item
// feeds, as each table describes it (CConfigTable::DescribeRecords), of the
// image as a test left it, then of the image loaded anew from the data memory
// alone, as a read loads it. The two texts are equal when every record
// follows what is stored.
//
// The image is loaded anew in place (the shared system record and the
// equipment belong to it), so the check runs where what the test left no
// longer matters: in the tear-down of every fixture that edits a
// configuration or drives the fake PBX. Nothing holds a record then; the
// program's fixture first empties the tree's lists, which point into the
// tables.
//
// Header only: the core tests (no Qt) and the program's tests share it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"

namespace testsupport {

struct DescribedRecords {
  std::string live;
  std::string stored;
};

// `image` has DescribeRecords(), Empty() (the image of an empty data memory),
// ApplyItem(token, id, value, length) and FinishLoad(). It ends loaded from
// `memory`. `release` runs once the image is described, before it is emptied
// (the program's fixture empties the tree's lists there).
template <class Image>
DescribedRecords RecordsAgainstStored(Image& image, const DataMemory& memory,
                                      const std::function<void()>& release = {}) {
  DescribedRecords texts;
  texts.live = image.DescribeRecords();
  if (release) release();
  struct Item {
    std::uint16_t token, id;
    std::string value;
  };
  std::vector<Item> items;
  items.reserve(memory.Size());
  memory.ForEach([&items](const CDataMemRec& rec) { items.push_back({rec.Token(), rec.Id(), std::string(rec.ValueView())}); });
  image.Empty();
  for (const Item& item : items)
    image.ApplyItem(item.token, item.id, reinterpret_cast<const std::uint8_t*>(item.value.data()),
                    static_cast<std::uint16_t>(item.value.size()));
  image.FinishLoad();
  texts.stored = image.DescribeRecords();
  return texts;
}

// The lines of `text` that `other` lacks, in order (an empty text when none).
inline std::string LinesNotIn(const std::string& text, const std::string& other) {
  std::string missing;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start + 1);
    if (other.find(line) == std::string::npos) missing += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return missing;
}

// Fails the running test when the image's records and the data memory
// disagree. The image is then loaded from the data memory.
template <class Image>
void ExpectRecordsFollow(Image& image, const DataMemory& memory, const std::function<void()>& release = {}) {
  const DescribedRecords texts = RecordsAgainstStored(image, memory, release);
  EXPECT_EQ(texts.live, texts.stored) << "the records (first) are not what the stored items make of them (second)";
}

// The same for the program's image and data memory.
inline void ExpectRecordsFollowDataMemory(const std::function<void()>& release = {}) {
  ExpectRecordsFollow(TheConfigImage(), DataMem(), release);
}


// The base of the core tests over the program's image: each test starts from
// an empty data memory and the image it gives, and its records must follow
// the stored items at its end, unless it says why they may not.
class ImageItemsFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    if (!recordsLeftApart_) ExpectRecordsFollowDataMemory();
    Reset();
  }
  // The test leaves the records apart from the stored items on purpose: the
  // records are not compared with them at its end.
  void RecordsLeftApart(const char* /*why*/) { recordsLeftApart_ = true; }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }

 private:
  bool recordsLeftApart_ = false;
};

}  // namespace testsupport
