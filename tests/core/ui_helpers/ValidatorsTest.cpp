// The field validators: accepted and refused inputs with the reason each gives.
#include <gtest/gtest.h>

#include "platform/Texts.h"
#include "ui_helpers/Validators.h"

namespace {

// Runs the field validators over accepted and refused inputs and checks the result, the error
// number and any value handed back. The tests are mostly tables, with SCOPED_TRACE naming the
// failing row. Error variables start at 0 in the tables, and accepted rows expect them to be 0
// afterwards. The validators are called independently of each other; only the name check depends
// on shared state, the UI language, which its test sets first.
TEST(ValidatorsTest, MacAddressesAreTwelveHexDigitsAndComeBackInUpperCase) {
  struct Case {
    std::string text;
    bool wildcard;
    bool valid;
    unsigned errorId;
    std::string after;
  } cases[] = {
      {"00a0b1c2d3e4", false, true, 0, "00A0B1C2D3E4"},
      {"", false, true, 0, ""},
      {"00a0b1c2d3e", false, false, 1230, "00a0b1c2d3e"},  // length first, nothing scanned
      {"00a0b1??????", true, true, 0, "00A0B1??????"},
      {"00a0b1??????", false, false, 528, "00A0B1??????"},
      {"00a0b1c2d3eg", false, false, 528, "00A0B1C2D3Eg"},
  };
  // Each row is copied because the validator rewrites its text argument; a reference would alter
  // the table itself.
  for (Case c : cases) {
    SCOPED_TRACE(c.text);
    unsigned id = 0;
    EXPECT_EQ(IsValidMacText(c.text, c.wildcard, id), c.valid);
    EXPECT_EQ(id, c.errorId);
    // Upper-casing happens during the scan and stops at the first bad character: "00a0b1c2d3eg"
    // comes back with a capital E but its final g untouched.
    EXPECT_EQ(c.text, c.after);
  }
}

TEST(ValidatorsTest, NetmaskAndGateway) {
  unsigned id = 0;
  EXPECT_EQ(CheckNetmaskAndGateway(0, 0xFFFF00FF, 0, false, true, false, false, id), 1);
  EXPECT_EQ(id, 599u);
  const std::uint32_t address = 0xC0A8010A, mask = 0xFFFFFF00, gateway = 0xC0A80201;
  id = 0;
  EXPECT_EQ(CheckNetmaskAndGateway(address, mask, gateway, true, false, false, false, id), 2);
  EXPECT_EQ(id, 600u);
  EXPECT_EQ(CheckNetmaskAndGateway(address, mask, gateway, true, false, false, true, id), 0);  // blank gateway
  EXPECT_EQ(CheckNetmaskAndGateway(address, mask, gateway, false, false, false, false, id), 0);  // nothing changed
  EXPECT_EQ(CheckNetmaskAndGateway(address, 0, gateway, false, true, false, false, id), 0);  // all-zero mask
}

TEST(ValidatorsTest, IdsAndDialDigits) {
  unsigned id = 0;
  EXPECT_TRUE(ValidateNewId("none", {0x0301}, 0x0300, 255, id));  // no digits: id 0
  // The number is added to the base key: 0x0300 + 1 = 0x0301, which is already in the list. The
  // text without digits above gives 0x0300, which is free.
  EXPECT_FALSE(ValidateNewId("1", {0x0301}, 0x0300, 255, id));
  EXPECT_EQ(id, 182u);
  // 255 is the highest number allowed here, so 256 fails on range before any question of
  // duplicates.
  EXPECT_FALSE(ValidateNewId("256", {}, 0x0300, 255, id));
  EXPECT_EQ(id, 181u);
  EXPECT_FALSE(ValidateNewId("-1", {}, 0x0300, 255, id));

  struct Case {
    const char* text;
    bool wildcard;
    bool valid;
    unsigned errorId;
  } cases[] = {
      {"12??", true, true, 0},   {"1?2", true, false, 1886}, {"??", true, false, 1887},
      {"12#*", false, true, 0},  {"12?", false, false, 187}, {"12a", true, false, 1884},
      {"", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned error = 0;
    EXPECT_EQ(IsDialDigits(c.text, c.wildcard, error), c.valid);
    EXPECT_EQ(error, c.errorId);
  }
}

TEST(ValidatorsTest, DialStringsDdiNumbersAndNames) {
  // The two flags widen the character set: pause admits "12,F,Y", letters admits "12AB" and "12x".
  // A "!" is refused even with letters on, and each kind of refusal has its own error number.
  struct Case {
    const char* text;
    bool pause, letters;
    bool valid;
    unsigned errorId;
  } cases[] = {
      {"12AB", false, false, false, 389}, {"12AB", false, true, true, 0},  {"12,F,Y", true, false, true, 0},
      {"12x", true, false, false, 388},   {"12x", false, true, true, 0},   {"12!", false, true, false, 1184},
      {"", false, false, false, 387},     {"201", false, false, false, 188}, {"+39*s", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned error = 0;
    // "201" stands for a number already in use, so typing it again fails with 188 although its
    // characters are fine.
    EXPECT_EQ(CheckDialString(c.text, {"201"}, c.pause, c.letters, error), c.valid);
    EXPECT_EQ(error, c.errorId);
  }
  unsigned error = 0;
  EXPECT_TRUE(CheckDdiDigits("0?f", {}, error));
  EXPECT_FALSE(CheckDdiDigits("0e", {}, error));
  EXPECT_EQ(error, 1889u);
  EXPECT_FALSE(CheckDdiDigits("", {}, error));
  EXPECT_EQ(error, 387u);

  // The message is compared as English text, so the language has to be fixed before the name check
  // builds it.
  platform::SetUiLanguage(platform::kLangEnglish);
  std::string message;
  // Names are compared with case, so "sales" does not block "Sales".
  EXPECT_TRUE(CheckNameUnique("Sales", {"sales"}, "Name", message));
  EXPECT_FALSE(CheckNameUnique("Sales", {"Sales"}, "Name", message));
  EXPECT_EQ(message, "Name already used!");
  EXPECT_TRUE(IsValidNameText("Rock & Roll's-2_b", error));
  EXPECT_FALSE(IsValidNameText("a.b", error));
  EXPECT_EQ(error, 1926u);
}

TEST(ValidatorsTest, ServerUrls) {
  struct Case {
    const char* text;
    // False requires a slash at the end; true refuses one. With true, a bare dotted address is
    // refused as well, although a host name passes.
    bool noTrailingSlash;
    bool valid;
  } cases[] = {
      {"www.site.com/dir/", false, true},      {"192.168.1.10/dir/", false, true},
      {"192.168.1.300/dir/", false, false},    {"www.site.info/dir/", false, false},
      {"www.site.com/dir", true, true},        {"www.site.com/dir/", true, false},
      {"192.168.1.10/dir", true, false},       {"192.168.1.10:8080/dir/", false, true},
      {"", false, false},                      {"www.site.com", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUrlText(c.text, c.noTrailingSlash), c.valid);
  }
  // 98 + 6 = 104 characters.
  EXPECT_FALSE(IsValidUrlText(std::string(98, 'a') + ".b.cc/", false));  // over 100 characters
}

TEST(ValidatorsTest, DottedAddressesAreFourPartsAndNothingElse) {
  struct Accepted {
    const char* text;
    std::uint32_t address;
  } accepted[] = {
      {"10.0.0.1", 0x0A000001u},        {"0.0.0.0", 0u},
      {"255.255.255.255", 0xFFFFFFFFu}, {"192.168.001.010", 0xC0A8010Au},
      {"1.2.3.4", 0x01020304u},         {"000.00.0.9", 9u},
  };
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(c.text);
    std::uint32_t address = 7;
    EXPECT_TRUE(ParseDottedIp(c.text, address));
    EXPECT_EQ(address, c.address);
    address = 7;
    EXPECT_TRUE(ParseDottedIpOrAuto(c.text, address));
    EXPECT_EQ(address, c.address);
  }
  // Each of these once passed or would pass a looser reading.
  const char* const refused[] = {
      "",           "10.0.0",         "10.0.0.256",      "10.0.a.1",           "10..0.0.1",
      "1..2.3.4",   ".1.2.3.4",       "1.2.3.4.",        "1.2.3.4.5",          "1.2.3.4.example.org",
      "1.2.3.4 ",   " 1.2.3.4",       "1.2.3.0004",      "1234.1.1.1",         "1.2.3.-4",
      "1.2.3.+4",   "1.2.3.4/24",     "1.2.3.4:5060",    "0x1.2.3.4",          "999.1.1.1",
      "1.2.3",      "1 .2.3.4",       "pbx.example.org", "10.0.0.1\n",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    std::uint32_t address = 7;
    EXPECT_FALSE(ParseDottedIp(text, address));
    // A refused text leaves the output alone, so a caller's earlier address survives a failed
    // parse.
    EXPECT_EQ(address, 7u);  // untouched
    EXPECT_FALSE(ParseDottedIpOrAuto(text, address));
  }
  std::uint32_t address = 7;
  // The explicit length of 8 brings the NUL into the view. Built from a plain C string, the view
  // would end after 7 characters and be accepted.
  EXPECT_FALSE(ParseDottedIp(std::string_view("1.2.3.4\0", 8), address));  // a NUL is text after the address
}

TEST(ValidatorsTest, AutomaticAddressesAndSmallTests) {
  std::uint32_t address = 5;
  // Success doesn't imply that an address was written: for the automatic text the variable keeps
  // its 5.
  EXPECT_TRUE(ParseDottedIpOrAuto("from DHCP", address));
  EXPECT_EQ(address, 5u);

  // The text is read as hex and must fit one byte: "ff" is 255, "100" would be 256.
  EXPECT_TRUE(IsByteValueText("ff"));
  EXPECT_FALSE(IsByteValueText("100"));
  EXPECT_FALSE(IsByteValueText("1g"));
  EXPECT_FALSE(IsByteValueText(""));
  // With true the limit is 255; with false 65535 is still accepted.
  EXPECT_TRUE(IsNumberInRange("255", true));
  EXPECT_FALSE(IsNumberInRange("256", true));
  EXPECT_TRUE(IsNumberInRange("65535", false));
  EXPECT_TRUE(IsIdentifierText("Line_2"));
  EXPECT_FALSE(IsIdentifierText("Line 2"));
  EXPECT_FALSE(HasNoQuotes("it's"));
  EXPECT_TRUE(ContainsSpace("a b"));
  std::size_t at = 0;
  EXPECT_TRUE(FindWildcard("12?", at));
  EXPECT_EQ(at, 2u);
}

TEST(ValidatorsTest, AFieldOfSeveralRecordsReadsAsTheMarkAValueOrNeither) {
  const struct Case {
    const char* typed;
    bool marked;
    // Keep leaves the differing records as they are, Take accepts the typed value, and Refuse
    // rejects the input.
    MarkedField asNumber;
    MarkedField asText;
  } cases[] = {
      {"$", true, MarkedField::Keep, MarkedField::Keep},
      {"$5", true, MarkedField::Refuse, MarkedField::Refuse},
      {"$$", true, MarkedField::Refuse, MarkedField::Refuse},
      {"5$", true, MarkedField::Refuse, MarkedField::Take},
      {"", true, MarkedField::Take, MarkedField::Take},
      {"007", true, MarkedField::Take, MarkedField::Take},
      {"*21#", true, MarkedField::Refuse, MarkedField::Take},
      // Without the mark the records agree: "$" is a character like another.
      {"$", false, MarkedField::Refuse, MarkedField::Take},
      {"$5", false, MarkedField::Refuse, MarkedField::Take},
      {"12", false, MarkedField::Take, MarkedField::Take},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.marked ? " marked" : ""));
    // Reading as a number is stricter than reading as text: "5$" and "*21#" are refused here but
    // taken as text. Empty input counts as a value in both.
    EXPECT_EQ(ReadMarkedNumber(c.typed, c.marked), c.asNumber);
    EXPECT_EQ(ReadMarkedText(c.typed, c.marked), c.asText);
  }
  // Leading zeros don't switch to octal, and a sign or a space is refused.
  EXPECT_EQ(WholeDecimal("0042"), 42);
  EXPECT_FALSE(WholeDecimal("-1"));
  EXPECT_FALSE(WholeDecimal(" 1"));
}

}  // namespace
