// Amounts typed as units and decimals: the least-cost-routing costs (four
// decimals, units required) and the auxiliary services' costs (cents), the
// bound of 65535 without overflow, and the texts a field may hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui_helpers/ChargeAmounts.h"

namespace {

TEST(ChargeAmountTest, UnitsAndDecimalsMakeOneAmount) {
  const struct {
    const char *units, *decimals;
    int digits;
    bool unitsRequired;
    std::optional<std::uint32_t> amount;
  } cases[] = {
      {"0", "12", 4, true, 1200},       {"6", "5535", 4, true, 65535}, {"6", "6", 4, true, std::nullopt},
      {"", "1200", 4, true, std::nullopt}, {"1", "", 4, true, 10000},  {"1", "5", 2, false, 150},
      {"655", "35", 2, false, 65535},   {"655", "36", 2, false, std::nullopt},
      {"99999999999999999999", "", 2, false, std::nullopt},  // no overflow back into range
      {"1a", "", 2, false, std::nullopt}, {"0", "123", 2, false, std::nullopt}, {"", "", 2, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseChargeAmount(c.units, c.decimals, c.digits, c.unitsRequired), c.amount)
        << c.units << "," << c.decimals;
}
TEST(ChargeAmountTest, AmountsSplitBackIntoTheirEdits) {
  EXPECT_EQ(ChargeUnitsText(1200, 4), "0");
  EXPECT_EQ(ChargeDecimalsText(1200, 4), "1200");
  EXPECT_EQ(ChargeDecimalsText(500, 4), "0500");
  EXPECT_EQ(ChargeUnitsText(150, 2), "1");
  EXPECT_EQ(ChargeDecimalsText(105, 2), "05");
}

TEST(ChargeAmountTest, AFieldTextHoldsNoFieldBreak) {
  EXPECT_TRUE(IsFieldText("Mobile 1"));
  EXPECT_FALSE(IsFieldText("Mo\x7f" "bile"));
  EXPECT_FALSE(IsFieldText(std::string("Mo\0bile", 7)));
}

}  // namespace
