#pragma once
// One TCP link to the PBX or to the PPPoE router: it opens the connection,
// sends byte blocks and hands every received block to its target as a posted
// message. Framing and the meaning of the bytes belong to the PBX protocol;
// the link builds only the two small frames of the PPPoE set-up itself.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Messages.h"
#include "platform/TcpClient.h"

namespace connection {

// Results of CConnSocket::Connect; the system's error number is kept as the
// link's last error.
constexpr int kErrSocketCreate = platform::TcpClient::kSocketFailed;      // 4097
constexpr int kErrConnect = platform::TcpClient::kConnectFailed;          // 4098
constexpr int kErrReceiveThread = platform::TcpClient::kThreadFailed;     // 4099
constexpr int kErrReceiveNotify = platform::TcpClient::kNotifyFailed;     // 4100

// wParam of the time-out message: an expired response time-out, or the link
// lost (the peer ended the stream or a receive failed; the last error is set).
constexpr platform::WPARAM kTimeoutExpired = platform::TcpClient::kTimeoutExpired;
constexpr platform::WPARAM kLinkLost = platform::TcpClient::kLinkLost;

// The frames of the PPPoE set-up.
constexpr std::uint16_t kDialRequestCode = 0xFF31;
constexpr std::uint16_t kCloseCode = 0xFF32;
constexpr unsigned kDialRequestTimeoutMs = 10000;
constexpr unsigned kCloseTimeoutMs = 2000;
constexpr std::size_t kMaxDialTextLength = 270;

// The dial request: header, then the text and its NUL (payload length = text
// length + 1). Empty when the text is longer than kMaxDialTextLength.
std::vector<std::uint8_t> BuildDialRequestFrame(std::string_view text);
// The close frame: 11 bytes whose length field reads 11 although no payload follows.
std::vector<std::uint8_t> BuildCloseFrame();

class CConnSocket {
 public:
  CConnSocket() = default;
  CConnSocket(const CConnSocket&) = delete;
  CConnSocket& operator=(const CConnSocket&) = delete;

  // Opens the link to an IPv4 address in host order. 0 on success (also when
  // the link is already open: nothing changes), else kErrSocketCreate..kErrReceiveNotify.
  int Connect(platform::MessageTarget* window, std::uint32_t address, std::uint16_t port,
              unsigned dataMessage, unsigned timeoutMessage);
  void Close();

  // 0 when every byte went out, else the error number (also stored as the
  // last error); on a closed link ENOTCONN.
  int Send(const void* bytes, std::size_t length);
  // Arms the response time-out first when timeoutMs is not 0, then sends.
  int SendWithTimeout(const void* bytes, std::size_t length, unsigned timeoutMs);
  // The dial request with a 10 s response time-out; a text longer than
  // kMaxDialTextLength is refused with EMSGSIZE and nothing is sent.
  int SendDialRequest(std::string_view text);
  // The close frame with a 2 s response time-out.
  int SendClose();

  // For the reply wait: restart or stop the response time-out.
  void ArmResponseTimeout(unsigned milliseconds) { client_.ArmResponseTimeout(milliseconds); }
  void CancelResponseTimeout() { client_.CancelResponseTimeout(); }
  // Hands the link's later messages to another target (null: dropped), for a
  // link that outlives the window that opened it.
  void Retarget(platform::MessageTarget* window) { client_.Retarget(window); }
  // Test seam: a short connect wait against an address that never answers.
  void SetConnectTimeout(int milliseconds) { client_.SetConnectTimeout(milliseconds); }

  bool IsOpen() const { return client_.IsOpen(); }
  bool LinkLost() const { return client_.LinkLost(); }
  // IPv4 address of the peer in host order; 0 before the first connect, kept after closing.
  std::uint32_t RemoteAddress() const { return client_.RemoteAddress(); }
  // The error number of the last failed operation of this link; 0 while none.
  int LastError() const { return client_.LastError(); }

  unsigned LinkType = 0;  // the caller's link type, kept with the link

 private:
  platform::TcpClient client_;
};

}  // namespace connection
