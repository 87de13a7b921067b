#pragma once
// An ISDN router for tests of the PPPoE set-up: a loopback TCP server on its
// own thread that reads request frames (11-byte header), records them, and
// answers the dial request (0xFF31) with scripted bytes: a reply frame
// accepting or refusing, another code, a cut frame, the answer in pieces, or
// nothing at all. One client at a time; the destructor stops it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FakeRouter {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Request {
    std::uint16_t code = 0;
    std::uint16_t parameter = 0;
    Bytes payload;
  };

  static constexpr std::uint16_t kDialCode = 0xFF31;
  static constexpr std::uint16_t kCloseCode = 0xFF32;
  static constexpr std::uint16_t kReplyCode = 0xFF4B;

  FakeRouter();  // listens on 127.0.0.1, any free port
  ~FakeRouter();
  FakeRouter(const FakeRouter&) = delete;
  FakeRouter& operator=(const FakeRouter&) = delete;

  std::uint16_t Port() const { return port_; }

  // The answer to a dial request, sent as separate blocks with `gap` between
  // them; no blocks: no answer.
  void SetAnswer(std::vector<Bytes> blocks, std::chrono::milliseconds gap = std::chrono::milliseconds(0));
  // A reply frame (7-byte header) with this status and code.
  static Bytes ReplyFrame(std::uint16_t status, std::uint16_t code = kReplyCode);

  std::vector<Request> Requests() const;
  int ConnectionCount() const;
  bool ClientConnected() const;
  // Waits until the condition holds, at most `limit`.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const;

  // The dial request's text (payload without its NUL) of request `index`.
  static std::string DialText(const Request& request);

 private:
  void Run();
  void Serve(int client);

  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Bytes> answer_;
  std::chrono::milliseconds gap_{0};
  std::vector<Request> requests_;
  int connections_ = 0;
  bool clientConnected_ = false;
};

}  // namespace testsupport
