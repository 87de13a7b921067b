/*
 * Runs a loopback TCP server on its own thread that records request frames and answers those with
 * kDialCode with preset blocks of bytes. Run accepts one client at a time and hands it to Serve,
 * which cuts the stream into frames. The mutex guards the records, the connection state and the
 * preset answer, which tests use from their own thread; changes are announced for WaitUntil. The
 * destructor wakes the server thread through an event descriptor and joins it.
 */
#include "support/FakeRouter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "store/PbxFrames.h"
#include "support/Loopback.h"

namespace testsupport {
namespace {

// One STX byte and five 16-bit words: 1 + 5 * 2 = 11.
constexpr std::size_t kHeader = 11;

// Reads a big-endian word: the bytes 0x01 0x2C give 300.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

bool SendAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FakeRouter::FakeRouter() {
  listenFd_ = ListenOnLoopback(port_, "fake router");
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  // Started last, because Run polls both descriptors at once.
  thread_ = std::thread([this] { Run(); });
}

FakeRouter::~FakeRouter() {
  stop_ = true;
  std::uint64_t one = 1;
  // The event is never read, so the descriptor stays readable and ends every poll on it, in Serve
  // as well as in Run.
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
  // The thread must be gone before the descriptors it polls are closed.
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
}

// Takes effect from the next dial request that Serve handles; the gap falls between blocks, not
// before the first.
void FakeRouter::SetAnswer(std::vector<Bytes> blocks, std::chrono::milliseconds gap) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(blocks);
  gap_ = gap;
}

FakeRouter::Bytes FakeRouter::ReplyFrame(std::uint16_t status, std::uint16_t code) {
  return store::BuildReplyFrame(status, code, nullptr, 0);
}

std::vector<FakeRouter::Request> FakeRouter::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FakeRouter::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

bool FakeRouter::ClientConnected() const {
  std::lock_guard lock(mutex_);
  return clientConnected_;
}

// The condition runs without the lock, so it may call the accessors. A notification that comes
// between the check and the wait is missed, and the 10 ms limit makes up for it.
bool FakeRouter::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(10));
  }
  return true;
}

std::string FakeRouter::DialText(const Request& request) {
  std::string text(request.payload.begin(), request.payload.end());
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

void FakeRouter::Run() {
  while (!stop_) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) break;
    int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    {
      std::lock_guard lock(mutex_);
      ++connections_;
      clientConnected_ = true;
    }
    changed_.notify_all();
    Serve(client);
    ::close(client);
    {
      std::lock_guard lock(mutex_);
      clientConnected_ = false;
    }
    changed_.notify_all();
  }
}

void FakeRouter::Serve(int client) {
  // Keeps an incomplete frame until later reads bring the rest.
  Bytes buffer;
  while (!stop_) {
    pollfd fds[2] = {{client, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    std::uint8_t chunk[4096];
    ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
    if (n <= 0) return;
    buffer.insert(buffer.end(), chunk, chunk + n);
    // Whole requests: STX, payload length, parameter, code, two words, payload.
    while (buffer.size() >= kHeader) {
      // Drops bytes one at a time until a frame start turns up.
      if (buffer[0] != store::STX) {
        buffer.erase(buffer.begin());
        continue;
      }
      Request r;
      std::uint16_t length = Word(&buffer[1]);
      r.parameter = Word(&buffer[3]);
      r.code = Word(&buffer[5]);
      // The close frame announces 11 bytes although none follow.
      std::size_t payload = r.code == kCloseCode ? 0 : length;
      // A length of 5 needs 16 bytes; with 14 buffered, the loop leaves them and reads on.
      if (buffer.size() < kHeader + payload) break;
      r.payload.assign(buffer.begin() + kHeader, buffer.begin() + static_cast<long>(kHeader + payload));
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(kHeader + payload));
      std::vector<Bytes> answer;
      std::chrono::milliseconds gap{0};
      {
        std::lock_guard lock(mutex_);
        // Recorded before the answer goes out, so a test that has the answer also finds the
        // request.
        requests_.push_back(r);
        if (r.code == kDialCode) {
          // Copied so that the sends and gaps below run without the lock.
          answer = answer_;
          gap = gap_;
        }
      }
      changed_.notify_all();
      for (std::size_t i = 0; i < answer.size(); ++i) {
        if (i > 0 && gap.count() > 0) {
          // Waiting on the wake descriptor instead of sleeping lets the destructor cut a long gap
          // short.
          pollfd w{wakeFd_, POLLIN, 0};
          if (::poll(&w, 1, static_cast<int>(gap.count())) > 0) return;
        }
        if (!SendAll(client, answer[i].data(), answer[i].size())) return;
      }
    }
  }
}

}  // namespace testsupport
