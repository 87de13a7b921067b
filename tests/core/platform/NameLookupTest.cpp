// Name look-ups: the installed resolver answers, the system's resolver keeps
// the caller waiting no longer than its limit. No test here reaches a name
// server: the system's resolver only reads numeric addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/NameLookup.h"
#include "platform/SystemNameLookup.h"
#include "../../support/TimeFactor.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

struct RecordingLookup : NameLookup {
  std::map<std::string, std::uint32_t> names;
  std::vector<std::string> asked;
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override {
    asked.push_back(name);
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
  }
};

class NameLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = CurrentNameLookup(); }
  void TearDown() override { SetNameLookup(previous_); }
  NameLookup* previous_ = nullptr;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using NameLookupTimed = NameLookupTest;

TEST_F(NameLookupTest, TheInstalledResolverAnswersAndWithoutOneNoNameResolves) {
  SetNameLookup(nullptr);
  EXPECT_FALSE(LookupHostName("localhost"));

  RecordingLookup table;
  table.names["pbx.example"] = 0xC0A80105;
  SetNameLookup(&table);
  EXPECT_EQ(LookupHostName("pbx.example"), 0xC0A80105u);
  EXPECT_FALSE(LookupHostName("other.example"));
  EXPECT_FALSE(LookupHostName(""));  // never asked
  EXPECT_EQ(table.asked, (std::vector<std::string>{"pbx.example", "other.example"}));
}

TEST_F(NameLookupTimed, ALateAnswerIsDroppedOnceTheLimitIsReached) {
  // The worker waits until released, long after the caller gave up.
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> workerDone = finished->get_future();
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::uint32_t> answer = RunTimeBounded(
      [released, finished]() -> std::optional<std::uint32_t> {
        released.wait();
        finished->set_value();
        return 0x01020304;
      },
      50ms);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(answer);
  EXPECT_GE(waited, 50ms);
  EXPECT_LT(waited, testsupport::Scaled(2s));
  // The worker still ends cleanly and writes its answer nowhere harmful.
  release->set_value();
  EXPECT_EQ(workerDone.wait_for(5s), std::future_status::ready);
}

TEST_F(NameLookupTest, AnAnswerInTimeIsReturnedAsItCame) {
  EXPECT_EQ(RunTimeBounded([] { return std::optional<std::uint32_t>(0x0A000001); }, 5s), 0x0A000001u);
  EXPECT_FALSE(RunTimeBounded([] { return std::optional<std::uint32_t>(); }, 5s));
}

TEST_F(NameLookupTest, TheSystemResolverGivesHostOrderAddresses) {
  // Numeric texts are read by getaddrinfo itself, without a name service.
  SystemNameLookup system;
  EXPECT_EQ(system.LookupIpv4("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(system.LookupIpv4("10.1.2.3"), 0x0A010203u);
  EXPECT_FALSE(system.LookupIpv4(""));
}

}  // namespace
