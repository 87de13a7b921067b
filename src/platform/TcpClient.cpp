#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/LinkClock.h"

namespace platform {
namespace {

bool TraceOn() {
  static const bool on = std::getenv("TELVANE_TRACE") != nullptr;
  return on;
}

int MsLeft(std::chrono::steady_clock::time_point deadline,
           std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// poll() on one descriptor, retried on signals, bounded by the deadline.
// Returns the revents, 0 on expiry, -1 on error (errno set).
int PollOne(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, MsLeft(deadline));
    if (n > 0) return p.revents;
    if (n == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

}  // namespace

// Stands between the receive thread and the target: the thread posts to the
// relay, which lives exactly as long as the open link, so whatever is still
// queued when the link closes is dropped (and its blocks freed) by the queue.
class TcpClient::Relay : public MessageTarget {
 public:
  Relay(MessageTarget* target, unsigned dataMessage) : target_(target), dataMessage_(dataMessage) {}
  void SetTarget(MessageTarget* target) { target_ = target; }

  void OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    MessageTarget* target = target_;
    if (!target) {
      if (message == dataMessage_) FreePostedBlock(lParam);
      return;
    }
    // The target may close the link here, which destroys this relay: touch
    // nothing of it after the call.
    target->OnMessage(message, wParam, lParam);
  }

 private:
  MessageTarget* target_;
  unsigned dataMessage_;
};

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() { Close(); }

int TcpClient::Open(std::uint32_t address, std::uint16_t port, MessageTarget* target, unsigned dataMessage,
                    unsigned timeoutMessage) {
  if (IsOpen()) return kOpened;
  remoteAddress_ = address;
  lastError_ = 0;
  lost_ = false;
  stop_ = false;
  {
    std::lock_guard lock(armMutex_);
    armed_ = false;
  }

  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    lastError_ = errno;
    return kSocketFailed;
  }
  if (int err = ConnectSocket(fd, address, port)) {
    lastError_ = err;
    ::close(fd);
    return kConnectFailed;
  }
  // Requests are small and answered one at a time: do not hold them back.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) {
    lastError_ = errno;
    ::close(fd);
    return kNotifyFailed;
  }
  fd_ = fd;
  dataMessage_ = dataMessage;
  timeoutMessage_ = timeoutMessage;
  relay_ = std::make_unique<Relay>(target, dataMessage);
  clockWatch_ = WatchLinkClock([this] { Wake(); });

  try {
    thread_ = std::thread([this] { ReceiveLoop(); });
  } catch (const std::system_error& e) {
    lastError_ = e.code().value() ? e.code().value() : EAGAIN;
    StopWatchingLinkClock(clockWatch_);
    relay_.reset();
    ReleaseDescriptors();
    return kThreadFailed;
  }
  return kOpened;
}

// Non-blocking connect bounded by the connect time-out; 0 or the error number.
int TcpClient::ConnectSocket(int fd, std::uint32_t address, std::uint16_t port) {
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(address);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return 0;
  if (errno != EINPROGRESS && errno != EINTR) return errno;

  auto deadline = Clock::now() + std::chrono::milliseconds(connectTimeoutMs_ > 0 ? connectTimeoutMs_ : 0);
  int revents = PollOne(fd, POLLOUT, deadline);
  if (revents < 0) return errno;
  if (revents == 0) return ETIMEDOUT;
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return errno;
  return err;
}

int TcpClient::Send(const void* bytes, std::size_t length, unsigned responseTimeoutMs) {
  if (!IsOpen()) {
    lastError_ = ENOTCONN;
    return ENOTCONN;
  }
  if (responseTimeoutMs) ArmResponseTimeout(responseTimeoutMs);

  const auto* p = static_cast<const std::uint8_t*>(bytes);
  std::size_t left = bytes ? length : 0;
  auto deadline = Clock::now() + std::chrono::milliseconds(sendTimeoutMs_);
  while (left > 0) {
    ssize_t sent = ::send(fd_, p, left, MSG_NOSIGNAL);
    if (sent > 0) {
      p += sent;
      left -= static_cast<std::size_t>(sent);
      continue;
    }
    int err = sent < 0 ? errno : EIO;
    if (err == EINTR) continue;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      // The peer is not reading: wait for room, but not for ever.
      int revents = PollOne(fd_, POLLOUT, deadline);
      if (revents > 0) continue;
      err = revents == 0 ? ETIMEDOUT : errno;
    }
    lastError_ = err;
    return err;
  }
  return 0;
}

void TcpClient::ArmResponseTimeout(unsigned milliseconds) {
  if (!IsOpen()) return;
  bool sooner = false;
  {
    std::lock_guard lock(armMutex_);
    const Clock::time_point deadline = LinkClockNow() + std::chrono::milliseconds(milliseconds);
    // The receive thread sleeps at most until the deadline armed before and
    // then finds a later one armed meanwhile, so only a first deadline or an
    // earlier one needs to wake it: a time-out restarted again and again (as
    // by a long item stream) costs no wake-up.
    sooner = !armed_ || deadline < deadline_;
    armed_ = true;
    deadline_ = deadline;
  }
  if (sooner) Wake();
}

void TcpClient::CancelResponseTimeout() {
  std::lock_guard lock(armMutex_);
  armed_ = false;
}

void TcpClient::Close() {
  if (!IsOpen()) return;
  StopWatchingLinkClock(clockWatch_);
  stop_ = true;
  Wake();
  if (thread_.joinable()) thread_.join();
  relay_.reset();  // drops whatever the link posted and nobody took yet
  ReleaseDescriptors();
  std::lock_guard lock(armMutex_);
  armed_ = false;
}

void TcpClient::Retarget(MessageTarget* target) {
  if (relay_) relay_->SetTarget(target);
}

void TcpClient::ReleaseDescriptors() {
  if (wakeFd_ >= 0) ::close(wakeFd_);
  if (fd_ >= 0) ::close(fd_);
  wakeFd_ = -1;
  fd_ = -1;
}

void TcpClient::Wake() {
  if (wakeFd_ < 0) return;
  std::uint64_t one = 1;
  ssize_t ignored = ::write(wakeFd_, &one, sizeof one);
  (void)ignored;  // a full counter is still a wake-up
}

// Milliseconds until the armed deadline, or -1 (wait for ever) when not armed.
int TcpClient::NextWaitMs() {
  std::lock_guard lock(armMutex_);
  return armed_ ? MsLeft(deadline_, LinkClockNow()) : -1;
}

void TcpClient::ReceiveLoop() {
  std::vector<std::uint8_t> buffer(kReceiveBlockSize);
  for (;;) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
    int n = ::poll(fds, 2, NextWaitMs());
    if (n < 0) {
      if (errno == EINTR) continue;
      // The wait itself failed: report the link as lost rather than spin.
      lastError_ = errno;
      lost_ = true;
      PostMessageTo(relay_.get(), timeoutMessage_, kLinkLost, 0);
      return;
    }
    // Stop before read before arm.
    if (fds[0].revents) {
      std::uint64_t count;
      ssize_t ignored = ::read(wakeFd_, &count, sizeof count);
      (void)ignored;
      if (stop_) return;
    }
    if (fds[1].revents) {
      ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), 0);
      if (got > 0) {
        if (TraceOn()) std::fprintf(stderr, "\nRXDATA: %zd", got);
        if (!PostBlockTo(relay_.get(), dataMessage_, buffer.data(), static_cast<std::size_t>(got)) && TraceOn())
          std::fprintf(stderr, "\nreceived block not delivered (%zd bytes)", got);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        // End of stream or a receive error: the link is gone. Report it once
        // and stop reading; the owner closes the link.
        lastError_ = got == 0 ? ECONNRESET : errno;
        lost_ = true;
        CancelResponseTimeout();
        PostMessageTo(relay_.get(), timeoutMessage_, kLinkLost, 0);
        return;
      }
    }
    // Looked at after every wake-up, data or not: a peer that never stops
    // sending must not hold the expiry back.
    bool expired = false;
    {
      std::lock_guard lock(armMutex_);
      if (armed_ && LinkClockNow() >= deadline_) {
        armed_ = false;
        expired = true;
      }
    }
    if (expired) PostMessageTo(relay_.get(), timeoutMessage_, kTimeoutExpired, 0);
  }
}

}  // namespace platform
