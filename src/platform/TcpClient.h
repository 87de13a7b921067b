#pragma once
// One TCP client connection over POSIX sockets, with its own receive thread.
//
// The receive thread only receives, copies and posts: every received block (at
// most 4096 bytes) goes to the target as the data message (wParam = length,
// lParam = a heap copy the receiver frees with FreePostedBlock), and the
// time-out message is posted when an armed response time-out expires before
// its owner cancels it. Received bytes do not cancel it: only the owner knows
// whether they make up the awaited reply. A lost link (end of stream or a receive error) is posted
// once as the time-out message with wParam kLinkLost, the error is stored as
// the last error and the thread ends: it never spins and never touches the UI.
//
// Messages go through a relay owned by the open connection: Close() joins the
// thread and drops the relay, so nothing the link posted, delivered or not,
// reaches the target after Close() returns.
//
// All operations but the receive thread run on the user-interface thread. The
// target must stay alive while the link is open (Close or Retarget first).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Messages.h"

namespace platform {

class TcpClient {
 public:
  // Results of Open (the system's error number is kept as the last error).
  static constexpr int kOpened = 0;
  static constexpr int kSocketFailed = 4097;   // creating the socket failed
  static constexpr int kConnectFailed = 4098;  // the connection attempt failed or timed out
  static constexpr int kThreadFailed = 4099;   // starting the receive thread failed
  static constexpr int kNotifyFailed = 4100;   // setting up the receive notification failed

  // wParam of the time-out message.
  static constexpr WPARAM kTimeoutExpired = 0;
  static constexpr WPARAM kLinkLost = 1;

  static constexpr std::size_t kReceiveBlockSize = 4096;
  static constexpr int kDefaultConnectTimeoutMs = 20000;
  static constexpr int kDefaultSendTimeoutMs = 10000;

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Connects to an IPv4 address in host order (first number in the high byte).
  // Returns kOpened at once, changing nothing, when the link is already open.
  int Open(std::uint32_t address, std::uint16_t port, MessageTarget* target, unsigned dataMessage,
           unsigned timeoutMessage);

  // Sends the whole block; 0 when every byte went out, else the error number,
  // which is also stored as the last error (ENOTCONN on a closed link). A
  // non-zero response time-out is armed before the first byte is sent.
  int Send(const void* bytes, std::size_t length, unsigned responseTimeoutMs = 0);

  // Starts (or restarts with this value) the response time-out, which runs
  // on the link clock (platform/LinkClock.h); received data
  // leaves it running. Cancel stops it: no expiry is posted after it returns.
  // Restarting with a later deadline is cheap (the receive thread is not woken).
  void ArmResponseTimeout(unsigned milliseconds);
  void CancelResponseTimeout();

  // Ends the receive thread and closes the socket; nothing on a closed link.
  void Close();

  // Sends the link's later messages to another target (null: dropped).
  void Retarget(MessageTarget* target);

  bool IsOpen() const { return fd_ >= 0; }
  // True once the peer ended the stream or a receive failed on this link.
  bool LinkLost() const { return lost_.load(); }
  int LastError() const { return lastError_.load(); }
  std::uint32_t RemoteAddress() const { return remoteAddress_; }

  // Test seam: a short connect wait against an address that never answers.
  void SetConnectTimeout(int milliseconds) { connectTimeoutMs_ = milliseconds; }

 private:
  class Relay;
  using Clock = std::chrono::steady_clock;

  int ConnectSocket(int fd, std::uint32_t address, std::uint16_t port);
  void ReleaseDescriptors();
  void Wake();
  void ReceiveLoop();
  int NextWaitMs();

  int fd_ = -1;
  int wakeFd_ = -1;
  std::uint32_t remoteAddress_ = 0;
  std::atomic<int> lastError_{0};
  std::atomic<bool> lost_{false};
  std::atomic<bool> stop_{false};
  unsigned dataMessage_ = 0;
  unsigned timeoutMessage_ = 0;
  int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
  int sendTimeoutMs_ = kDefaultSendTimeoutMs;
  std::unique_ptr<Relay> relay_;
  std::thread thread_;

  int clockWatch_ = 0;   // the link clock wakes the receive thread while the link is open
  std::mutex armMutex_;  // guards the armed flag and its deadline
  bool armed_ = false;
  Clock::time_point deadline_{};  // on the link clock (platform/LinkClock.h)
};

}  // namespace platform
