#pragma once
// One factor for every wall-clock bound of the tests. A loaded or small
// machine (the sanitizer build on two cores) runs everything slower, so a
// test that checks how long something took scales its bound, and whatever
// the bound is compared against (a time-out, a delay of the fake peer), by
// this factor. TELVANE_TEST_TIME_FACTOR sets it; 1 when unset or not a
// number, at most kMaxTimeFactor. No Qt: the core's tests use it too.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace testsupport {

inline constexpr double kMaxTimeFactor = 10.0;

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
  static const double factor = ParseTimeFactor(std::getenv("TELVANE_TEST_TIME_FACTOR"));
  return factor;
}

inline int ScaledMs(int ms) { return static_cast<int>(std::lround(ms * TimeFactor())); }

inline std::chrono::milliseconds Scaled(std::chrono::milliseconds duration) {
  return std::chrono::milliseconds(std::llround(static_cast<double>(duration.count()) * TimeFactor()));
}

}  // namespace testsupport
