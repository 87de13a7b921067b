/*
 * Checks the conversions between numbers and their display texts: packed words, IP addresses,
 * money, scaled decimals, padding and separators. Most tests run a table of cases, with a trace
 * that names the failing row. Scaled numbers are tested in both directions, so the formatting and
 * parsing helpers must agree on the number of decimals. The char buffer forms take a capacity that
 * includes the closing NUL and cut the text to fit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "kit/NexaloApp.h"
#include "support/AppFixture.h"
#include "ui_helpers/ValueFormat.h"

namespace {

class ValueFormatTest : public testsupport::AppFixture {};

TEST(ValueFormat, PacksAndUnpacksWords) {
  struct Case {
    std::uint32_t high, low;
    PackedWord key;
  };
  const Case cases[] = {
      {0x1FF, 0x1234, 0xFF34},  // both parts cut to a byte
      {7, 5, 0x0705},           // 07:05
      {12, 25, 0x0C19},         // 25 December
      {0, 0, 0},
      {0xFF, 0xFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.high << "," << c.low);
    EXPECT_EQ(MakeKey(c.high, c.low), c.key);
  }
  // This also requires MakeKey to stay usable in constant expressions.
  static_assert(MakeKey(0x1FF, 0x1234) == 0xFF34);

  EXPECT_EQ(LowByte(0x12345678u), 0x78u);
  EXPECT_EQ(LowWord(0x12345678u), 0x5678u);
  // HighByte drops only the lowest 8 bits, so a 32-bit argument gives more than a byte; a caller
  // who needs one byte has to pass a 16-bit word or mask the result.
  EXPECT_EQ(HighByte(0x12345678u), 0x123456u);  // a plain shift: no mask
  EXPECT_EQ(HighWord(0x12345678u), 0x1234u);
  EXPECT_EQ(HighWord(0xFFFFFFFFu), 0xFFFFu);  // unsigned: no sign spread
}

TEST(ValueFormat, IpTextsPadEveryOctetToThreeDigits) {
  struct Case {
    std::uint32_t address;
    const char* text;
  };
  const Case cases[] = {
      {0xC0A80001, "192.168.000.001"},
      {0, "000.000.000.000"},
      {0xFFFFFFFF, "255.255.255.255"},
      {0x0A000A0B, "010.000.010.011"},
  };
  // Both functions must give the same text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatIpText(c.address), c.text);
    EXPECT_EQ(FormatIpZeroPadded(c.address), c.text);
  }
}

TEST_F(ValueFormatTest, MoneyShowsFourDecimalsAndTheCurrencyWord) {
  struct Case {
    std::uint32_t amount;
    const char* text;
  };
  // The amount counts ten-thousandths: 12345 is 1 and 2345/10000. Small amounts keep their leading
  // zeros, so 5 reads 0,0005.
  const Case cases[] = {
      {12345, "1,2345 Euro"},
      {5, "0,0005 Euro"},
      {0, "0,0000 Euro"},
      {10000, "1,0000 Euro"},
      {0xFFFFFFFF, "429496,7295 Euro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FormatCurrency(c.amount), c.text);
  }

  struct EuroCase {
    const char* units;
    const char* decimals;
    int digits;
    const char* text;
  };
  // Here the decimals are text and are filled with zeros on the right: "5" with 4 digits becomes
  // 5000, not 0005. The digit count is a minimum, so with 0 digits the 5 still shows.
  const EuroCase euros[] = {
      {"3", "5", 4, "3,5000 Euro"},
      {"12", "", 2, "12,00 Euro"},
      {"0", "1234", 4, "0,1234 Euro"},
      {"0", "123456", 4, "0,123456 Euro"},  // longer decimals are shown, not cut
      {"7", "5", 0, "7,5 Euro"},
  };
  for (const EuroCase& e : euros) {
    SCOPED_TRACE(e.text);
    EXPECT_EQ(FormatEuroAmount(e.units, e.decimals, e.digits), e.text);
  }
  // The decimals work area holds at most 100 characters.
  const std::string longDecimals(300, '9');
  // The 300 nines are cut to 100 before the currency word is added, so the word itself is not
  // lost.
  EXPECT_EQ(FormatEuroAmount("1", longDecimals, 4), "1," + std::string(100, '9') + " Euro");
}

TEST(ValueFormat, ScaledNumbersSplitIntoIntegerAndDecimalFields) {
  struct Case {
    std::uint32_t value;
    int n;
    const char* integer;
    const char* decimals;
  };
  // The value is split by 10^n: 12345 with n = 2 gives 123 and 45, and the decimals are filled on
  // the left to n digits. For n = 12 the divisor no longer fits 32 bits, so the power needs a
  // wider type.
  const Case cases[] = {
      {12345, 2, "123", "45"},
      {5, 3, "0", "005"},
      {1000, 3, "1", "000"},
      {42, 0, "42", "0"},  // 42 mod 1
      {0xFFFFFFFF, 4, "429496", "7295"},
      {7, 12, "0", "000000000007"},  // 10^n beyond 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " n=" << c.n);
    EXPECT_EQ(FormatIntegerPart(true, c.value, c.n), c.integer);
    EXPECT_EQ(FormatDecimalPart(true, c.value, c.n), c.decimals);
    // A false flag gives empty texts whatever the value is, which keeps "no value" apart from 0.
    EXPECT_EQ(FormatIntegerPart(false, c.value, c.n), "");
    EXPECT_EQ(FormatDecimalPart(false, c.value, c.n), "");
  }
}

TEST(ValueFormat, ParseScaledNumberReadsExactlyNDecimals) {
  struct Case {
    const char* integer;
    const char* decimals;
    int n;
    int value;
  };
  // The result is the integer part times 10^n plus the first n decimals: "3" and "7" with n = 4
  // give 30000 + 7000. An empty integer part counts as 0. The last two rows sit on the limit:
  // 2147483647 is exactly INT_MAX, and one more is held there.
  const Case cases[] = {
      {"1", "23", 2, 123},
      {"1", "5", 2, 150},       // filled on the right
      {"1", "", 2, 100},
      {"1", "123", 2, 112},     // cut to two decimals, never 1 + 1.23
      {"0", "999", 2, 99},
      {"", "05", 2, 5},
      {"12", "3456", 0, 12},    // no decimals at all
      {"3", "7", 4, 37000},
      {"99999999999", "0", 2, INT_MAX},  // saturates instead of overflowing
      {"21474836", "47", 2, 2147483647},
      {"21474836", "48", 2, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.integer << "," << c.decimals << " n=" << c.n);
    EXPECT_EQ(ParseScaledNumber(c.integer, c.decimals, c.n), c.value);
  }
  // The two directions agree.
  for (std::uint32_t v : {0u, 1u, 99u, 100u, 12345u, 2000000u}) {
    SCOPED_TRACE(v);
    // The parser returns an int, so the round trip works only for values up to INT_MAX.
    EXPECT_EQ(ParseScaledNumber(FormatIntegerPart(true, v, 2), FormatDecimalPart(true, v, 2), 2),
              static_cast<int>(v));
  }
}

TEST(ValueFormat, PaddingFillsOnTheLeftAndRespectsTheCapacity) {
  struct Case {
    const char* text;
    std::size_t capacity;
    int width;
    const char* fill;
    const char* result;
  };
  // The capacity counts the NUL. With capacity 4 and width 6, "5" first becomes 000005 and is then
  // cut to 000, so the digit itself is lost. A fill text of several characters can exceed the
  // width: "ab" is added 3 - 1 = 2 times. An empty fill text changes nothing.
  const Case cases[] = {
      {"7", 101, 3, "0", "007"},
      {"1234", 101, 3, "0", "1234"},  // already long enough
      {"", 101, 2, "0", "00"},
      {"5", 101, 3, "ab", "abab5"},   // the fill text repeats (width - length) times
      {"5", 4, 6, "0", "000"},        // cut to the capacity
      {"5", 1, 6, "0", ""},
      {"5", 101, 3, "", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " cap " << c.capacity << " w " << c.width);
    std::string text = c.text;
    PadLeftText(text, c.capacity, c.width, c.fill);
    EXPECT_EQ(text, c.result);

    char buffer[101];
    // Bytes beyond the text are made nonzero, so a missing terminator would show up in the
    // comparison instead of being hidden by an old zero.
    std::memset(buffer, 'X', sizeof buffer);
    std::strcpy(buffer, c.text);
    // The capacity passed can be smaller than the real array, as in the rows with 4 and 1, but not
    // larger.
    const std::size_t cap = std::min(c.capacity, sizeof buffer);
    PadLeftText(buffer, cap, c.width, c.fill);
    EXPECT_STREQ(buffer, c.result);
  }

  struct NumberCase {
    long long value;
    int width;
    const char* fill;
    const char* result;
  };
  // The width is a minimum: 12345 keeps its five digits at width 3.
  const NumberCase numbers[] = {
      {5, 3, "0", "005"}, {12345, 3, "0", "12345"}, {42, 4, " ", "  42"}, {0, 1, "0", "0"},
  };
  for (const NumberCase& n : numbers) {
    SCOPED_TRACE(n.result);
    EXPECT_EQ(FormatPaddedNumber(n.value, n.width, n.fill), n.result);
  }
}

TEST(ValueFormat, BufferFormsNeverWriteBeyondTheCapacity) {
  char buffer[8];
  std::memset(buffer, 'X', sizeof buffer);
  FormatIpText(0xC0A80001, buffer, 5);
  // Capacity 5 means four characters and a NUL at index 4, so index 5 must still hold its X.
  EXPECT_STREQ(buffer, "192.");
  EXPECT_EQ(buffer[5], 'X');

  FormatCurrency(12345, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "1,2345 ");
  FormatPaddedNumber(7, 20, "0", buffer, sizeof buffer);
  // The full text is 19 zeros and a 7; the first seven characters are all zeros.
  EXPECT_STREQ(buffer, "0000000");

  buffer[0] = 'Y';
  CopyToBuffer("abc", buffer, 0);  // nothing at all is written
  EXPECT_EQ(buffer[0], 'Y');
  // Capacity 1 has room for the NUL alone, so the text becomes empty.
  CopyToBuffer("abc", buffer, 1);
  EXPECT_STREQ(buffer, "");
}

TEST(ValueFormat, SplitOnDelTurnsSeparatorsIntoNul) {
  std::string text = std::string("a") + FIELD_SEP + "bc" + FIELD_SEP;
  // The result is the length of the whole text, separators included, not the number of fields.
  EXPECT_EQ(SplitOnDel(text), 5u);
  // The explicit length 5 is needed, since a string built from the literal alone would end at the
  // first NUL.
  EXPECT_EQ(text, std::string("a\0bc\0", 5));
}

}  // namespace
