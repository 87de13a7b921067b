#pragma once
// One factor for every wall-clock bound of the tests. A loaded or small
// machine (the sanitizer build on two cores) runs everything slower, so a
// test that checks how long something took scales its bound, and whatever
// the bound is compared against (a time-out, a delay of the fake peer), by
// this factor. TELVANE_TEST_TIME_FACTOR sets it; 1 when unset or not a
// number, at most kMaxTimeFactor. No Qt: the core's tests use it too.
//
// Those tests also run apart: ctest gives every test whose suite's name ends
// in "Timed" the machine to itself (tests/SuiteTests.cmake), or in
// scripts/test shares it only with the other timed tests, one more than there
// are cores, which mostly wait, so the busy tests cannot stretch the times it
// measures. A test of any other suite that reads the factor fails, so none is
// left out of that set.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace testsupport {

inline constexpr double kMaxTimeFactor = 10.0;
inline constexpr std::string_view kTimedSuiteEnding = "Timed";

// Fails the running test unless its suite is one that runs apart. (A read
// outside any test, by a constant's initialisation, is not checked.)
inline void ExpectTimedSuite() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test || std::string_view(test->test_suite_name()).ends_with(kTimedSuiteEnding)) return;
  ADD_FAILURE() << test->test_suite_name() << "." << test->name()
                << " measures wall-clock time: its suite's name must end in \"" << kTimedSuiteEnding
                << "\" so that ctest runs it apart";
}

// The factor from a variable's text: 1 for none or text that is no number,
// clamped to [1, kMaxTimeFactor].
inline double ParseTimeFactor(const char* text) {
  if (!text || !*text) return 1.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value)) return 1.0;
  return std::clamp(value, 1.0, kMaxTimeFactor);
}

// The factor of this run, read once.
inline double TimeFactor() {
  ExpectTimedSuite();
  static const double factor = ParseTimeFactor(std::getenv("TELVANE_TEST_TIME_FACTOR"));
  return factor;
}

inline int ScaledMs(int ms) { return static_cast<int>(std::lround(ms * TimeFactor())); }

inline std::chrono::milliseconds Scaled(std::chrono::milliseconds duration) {
  return std::chrono::milliseconds(std::llround(static_cast<double>(duration.count()) * TimeFactor()));
}

}  // namespace testsupport
