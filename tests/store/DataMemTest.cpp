/*
 * Exercises the data memory directly, without a file or a link: items are stored by token and id,
 * then looked up, read as numbers, split into strings, walked and cleared. DataMem() hands out one
 * shared store, so the fixture empties it before and after a test; leftovers would upset the sizes
 * and class lists checked here. Values are passed with their length, so zero bytes count as data.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/DataMem.h"
#include "support/AppFixture.h"

namespace {

using ByteString = std::string;

class DataMemTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    DataMem().Clear();
  }
  void TearDown() override {
    DataMem().Clear();
    AppFixture::TearDown();
  }
  static void Put(std::uint16_t token, std::uint16_t id, const ByteString& value) {
    DataMem().Store(token, id, value.data(), value.size());
  }
};

TEST_F(DataMemTest, RecordHasTheStoredLayoutAndReplacesByKey) {
  Put(0x0102, 0x8001, ByteString("12c\0", 4));
  const CDataMemRec* rec = DataMem().Lookup(0x0102, 0x8001);
  ASSERT_NE(rec, nullptr);
  // '@', then the length 8 (4 plus four value bytes), id 0x8001 and token 0x0102, low bytes first,
  // then the value: 11 bytes. The literal is split after \x01 because the digits of "12c" would
  // otherwise be read as part of that hex escape.
  EXPECT_EQ(ByteString(reinterpret_cast<const char*>(rec->Bytes()), rec->Size()),
            ByteString("@\x08\x00\x01\x80\x02\x01" "12c\0", 11));
  Put(0x0102, 0x8001, ByteString("7\0", 2));
  EXPECT_EQ(DataMem().Size(), 1u);
  EXPECT_EQ(DataMem().Lookup(0x0102, 0x8001)->ValueView(), ByteString("7\0", 2));
  EXPECT_EQ(MakeConfigKey(0x0102, 0x8001), 0x01028001u);
}

TEST_F(DataMemTest, GetNumberParamReadsHexWithinTheValue) {
  struct Case {
    ByteString value;
    std::uint16_t expected;
  } cases[] = {
      {ByteString("12c\0", 4), 0x012C},
      {ByteString("12345\0", 6), 0x2345},          // cut to 16 bits
      {ByteString("  0x1F\0", 7), 0x001F},         // blanks and 0x prefix
      {ByteString("ffffffff\0", 9), 0xFFFF},       // -1 as written by the setters
      {ByteString("7g9\0", 4), 0x0007},            // stops at the first non-hex
      {ByteString("ab", 2), 0x00AB},               // no final NUL: read within the length
      {ByteString("\0", 1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // All cases share one key, so each value replaces the one before.
    Put(0x2701, ID_SYSTEM, c.value);
    EXPECT_EQ(GetNumberParam(ID_SYSTEM, 0x2701), c.expected);
  }
  EXPECT_EQ(GetNumberParam(ID_SYSTEM, 0x2702), KEY_NONE);
  // A value ending right at the edge of its buffer is not read past it.
  Put(0x2703, ID_SYSTEM, ByteString("1234567", 7));
  // The digits make 0x1234567, of which the low 16 bits remain.
  EXPECT_EQ(GetNumberParam(ID_SYSTEM, 0x2703), 0x4567);
}

// The function moves from the field at pos to the one after it, so the first field, "ab", is never
// returned. Here pos goes 0, 3, 6, 7 and stays at 7 when no field follows.
TEST_F(DataMemTest, NextPayloadStringWalksFieldsInsideTheLength) {
  const ByteString v("ab\0cd\0\0e\0", 9);
  auto* p = reinterpret_cast<const std::uint8_t*>(v.data());
  std::uint16_t pos = 0;
  const char* f = NextPayloadString(p, pos, 9);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f, "cd");
  EXPECT_EQ(pos, 3);
  f = NextPayloadString(p, pos, 9);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f, "");  // an empty field is a field
  f = NextPayloadString(p, pos, 9);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f, "e");
  EXPECT_EQ(NextPayloadString(p, pos, 9), nullptr);
  EXPECT_EQ(pos, 7);
  // The last field without its NUL: no further field, no read past the end.
  const ByteString cut("ab\0cd", 5);
  pos = 3;
  EXPECT_EQ(NextPayloadString(reinterpret_cast<const std::uint8_t*>(cut.data()), pos, 5), nullptr);
}

TEST_F(DataMemTest, AWalkFiltersAndSurvivesRemovals) {
  Put(0x0101, 0x8000, ByteString("a\0", 2));
  Put(0x0102, 0x8000, ByteString("b\0", 2));
  Put(0x2101, 0x0200, ByteString("c\0", 2));
  Put(0x0101, 0x8001, ByteString("d\0", 2));
  DataMemWalk walk;
  std::vector<std::uint16_t> ids;
  while (const CDataMemRec* rec = DataMem().Next(walk)) {
    if (ClassOfToken(rec->Token()) != 0x01) continue;  // the extension items only
    EXPECT_EQ(rec->Length(), 6);
    // The id is taken before the removal, as rec must not be used once its record is gone.
    ids.push_back(rec->Id());
    DataMem().Remove(rec->Key());  // removing the record just yielded is safe
  }
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_TRUE(walk.ended);
  EXPECT_EQ(DataMem().Next(walk), nullptr);  // stays ended
  EXPECT_EQ(DataMem().Size(), 1u);
}

TEST_F(DataMemTest, ClearDataMemRemovesExactlyItsKind) {
  auto fill = [] {
    Put(0x2D01, 0x0000, ByteString("dir\0", 4));  // public directory, id 0 included
    Put(0x2D02, 0x0005, ByteString("x\0", 2));
    Put(0x3101, 0x0B01, ByteString("carrier\0", 8));
    Put(0x3401, 0x0001, ByteString("scale\0", 6));
    Put(0x3301, 0xFEFE, ByteString("1\0", 2));
    Put(0x0101, 0x8000, ByteString("ext\0", 4));
  };
  struct Case {
    int kind;
    std::vector<std::uint8_t> remaining;
  } cases[] = {
      {CLEAR_ALL, {}},
      {CLEAR_PUBLIC_DIRECTORY, {0x01, 0x31, 0x33, 0x34}},
      {CLEAR_LEAST_COST_ROUTING, {0x01, 0x2D, 0x2D, 0x33}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    DataMem().Clear();
    fill();
    ClearDataMem(c.kind);
    std::vector<std::uint8_t> classes;
    // The list is compared in order. Class 0x01 is filled in last but expected first, so ForEach
    // has to go by key. Clearing the routing kind takes 0x31 and 0x34 and leaves 0x33.
    DataMem().ForEach([&](const CDataMemRec& r) { classes.push_back(ClassOfToken(r.Token())); });
    EXPECT_EQ(classes, c.remaining);
  }
}

}  // namespace
