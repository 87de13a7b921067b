// The program's HTTP client against the loopback server: the request it
// sends, its limits (short ones here), its body cap, and what it never does
// (follow a redirection, run the user interface's events while it waits).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/HttpGet.h"
#include "support/AppFixture.h"
#include "support/FakeHttpServer.h"
#include "support/TimeFactor.h"

namespace {

using namespace std::chrono_literals;

// Every request here runs under short wall-clock limits: ctest runs these
// tests alone (see support/TimeFactor.h).
class QtHttpClientTimed : public testsupport::AppFixture {
 protected:
  // Builds a request to the local server that a test may still change before sending. Both limits
  // are scaled by the same factor as the times the tests compare them with, so their proportions
  // hold on a slow machine.
  platform::HttpRequest Request(const std::string& target) const {
    platform::HttpRequest request;
    request.host = "127.0.0.1";
    request.port = server_.Port();
    request.target = target;
    request.connectLimit = testsupport::Scaled(1000ms);
    request.totalLimit = testsupport::Scaled(1500ms);
    return request;
  }
  // googletest builds a new fixture object for each test, so the pages served and the requests
  // counted start from nothing.
  testsupport::FakeHttpServer server_;
};

TEST_F(QtHttpClientTimed, TheProgramsClientGetsTheBodyWithTheCallersHeaders) {
  // The path is registered in its escaped form and must arrive so: escaping it a second time would
  // turn %20 into %2520 and miss this page.
  server_.Serve("/my%20dir/f.csv", "a;b\n");
  platform::HttpRequest request = Request("/my%20dir/f.csv");
  request.headers = {{"User-Agent", "My Session"}, {"Cache-Control", "no-cache"}};
  const platform::HttpResponse response = platform::HttpGet(request);
  EXPECT_EQ(response.failure, platform::kHttpOk);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "a;b\n");
  ASSERT_EQ(server_.Requests().size(), 1u);
  const testsupport::HttpRequestSeen seen = server_.Requests()[0];
  EXPECT_EQ(seen.requestLine, "GET /my%20dir/f.csv HTTP/1.1");
  EXPECT_EQ(seen.Header("User-Agent"), "My Session");
  EXPECT_EQ(seen.Header("Cache-Control"), "no-cache");
  // A header that was not sent reads as empty, so this checks that the client adds no credentials
  // of its own.
  EXPECT_EQ(seen.Header("Authorization"), "");
  EXPECT_EQ(seen.Header("Host"), "127.0.0.1:" + std::to_string(server_.Port()));
}

TEST_F(QtHttpClientTimed, AStatusIsReportedAndARedirectionIsNotFollowed) {
  server_.Serve("/target.csv", "moved here\n");
  server_.Redirect("/old.csv", "/target.csv");
  platform::HttpResponse response = platform::HttpGet(Request("/old.csv"));
  // The failure tells whether the exchange itself worked, the status what the server answered. A
  // 302 or a 404 is therefore a successful exchange.
  EXPECT_EQ(response.failure, platform::kHttpOk);
  EXPECT_EQ(response.status, 302);
  // The target is served, so a client that followed the redirection would have left a second
  // request here.
  EXPECT_EQ(server_.Requests().size(), 1u);

  response = platform::HttpGet(Request("/missing.csv"));
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.failure, platform::kHttpOk);
}

TEST_F(QtHttpClientTimed, TheBodyIsCutAtItsCap) {
  server_.Serve("/big.csv", std::string(12000, 'x'));
  platform::HttpRequest request = Request("/big.csv");
  // The cap is 2000 bytes below what is served. Reaching it shortens the body but does not count
  // as a failure.
  request.maxBody = 10000;
  const platform::HttpResponse response = platform::HttpGet(request);
  EXPECT_EQ(response.failure, platform::kHttpOk);
  EXPECT_EQ(response.body.size(), 10000u);
}

TEST_F(QtHttpClientTimed, FailuresEndWithinTheirLimitWithANumber) {
  // A slow answer, a body dropped half way, a port where nobody listens.
  const auto elapsed = [](const std::function<platform::HttpResponse()>& get, platform::HttpResponse& out) {
    // The steady clock is used because changes to the system time do not affect it. The response
    // leaves through the reference, as the return value is the time taken.
    const auto start = std::chrono::steady_clock::now();
    out = get();
    return std::chrono::steady_clock::now() - start;
  };
  server_.Serve("/f.csv", std::string(5000, 'y'));

  platform::HttpResponse response;
  // The answer comes after 5000 ms, the total limit is 1500 ms and the check allows 3000 ms, all
  // scaled. A client that waited for the answer would overrun the check.
  server_.SetDelay(testsupport::Scaled(5000ms));
  EXPECT_LT(elapsed([&] { return platform::HttpGet(Request("/f.csv")); }, response), testsupport::Scaled(3000ms));
  EXPECT_EQ(response.failure, platform::kHttpTimedOut);
  EXPECT_TRUE(response.body.empty());

  // Without this reset the request would time out again before the dropped body could be seen.
  server_.SetDelay(0ms);
  // The connection ends after 1000 of the 5000 bytes, so the short body must be reported as a lost
  // connection and not taken as complete.
  server_.DropAfterBodyBytes(1000);
  EXPECT_LT(elapsed([&] { return platform::HttpGet(Request("/f.csv")); }, response), testsupport::Scaled(3000ms));
  EXPECT_EQ(response.failure, platform::kHttpConnectionLost);

  platform::HttpRequest closed = Request("/f.csv");
  {
    // This server lives only to obtain a port number. Once the block ends it is destroyed, and the
    // port has no listener when the request is made.
    testsupport::FakeHttpServer gone;
    closed.port = gone.Port();
  }
  EXPECT_LT(elapsed([&] { return platform::HttpGet(closed); }, response), testsupport::Scaled(3000ms));
  EXPECT_EQ(response.failure, platform::kHttpCannotConnect);
}

TEST_F(QtHttpClientTimed, TheUserInterfaceRunsNothingWhileItWaits) {
  server_.Serve("/f.csv", "h\n");
  // The delay makes the client really wait, giving a nested event loop time to run the timer
  // below.
  server_.SetDelay(300ms);
  bool ranMeanwhile = false;
  // A timer of zero is due as soon as events are processed, so any event loop run inside the
  // request would set the flag.
  QTimer::singleShot(0, [&] { ranMeanwhile = true; });
  const platform::HttpResponse response = platform::HttpGet(Request("/f.csv"));
  EXPECT_EQ(response.status, 200);
  EXPECT_FALSE(ranMeanwhile);  // the timer fires only once the user interface runs again
  // Running the events now must fire the timer, which proves that it was pending all along and
  // that the check above meant something.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ranMeanwhile);
  // No override cursor may remain once the request has returned.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
