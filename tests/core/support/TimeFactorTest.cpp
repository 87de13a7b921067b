// The factor the tests' time bounds scale by, read from the environment.
#include <gtest/gtest.h>

#include "../../support/TimeFactor.h"

namespace {

TEST(TimeFactorTest, TheVariableGivesAFactorOfOneToTen) {
  struct Case {
    const char* text;
    double factor;
  } cases[] = {
      {nullptr, 1.0}, {"", 1.0},     {"3", 3.0},    {"2.5", 2.5}, {"0.5", 1.0}, {"-4", 1.0},
      {"0", 1.0},     {"25", 10.0},  {"three", 1.0}, {"3x", 1.0}, {"nan", 1.0}, {"inf", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    EXPECT_DOUBLE_EQ(testsupport::ParseTimeFactor(c.text), c.factor);
  }
}

}  // namespace
