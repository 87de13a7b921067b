/*
 * Builds the two PPPoE set-up frames and sends them, passing all other link work to the TcpClient
 * it wraps. SendDialRequest and SendClose both build a frame and send it with their own response
 * time-out.
 */
#include "connection/ConnSocket.h"

#include <cerrno>

#include "store/PbxFrames.h"

namespace connection {

std::vector<std::uint8_t> BuildDialRequestFrame(std::string_view text) {
  // The limit also keeps the payload, at most 271 bytes with its NUL, within the 16-bit length.
  if (text.size() > kMaxDialTextLength) return {};
  std::vector<std::uint8_t> payload(text.begin(), text.end());
  payload.push_back(0);
  return store::BuildRequest(payload.data(), static_cast<std::uint16_t>(payload.size()), 0, kDialRequestCode);
}

std::vector<std::uint8_t> BuildCloseFrame() {
  std::vector<std::uint8_t> frame(store::kRequestHeaderSize, 0);
  store::BuildRequestHeader(frame.data(), static_cast<std::uint16_t>(store::kRequestHeaderSize), 0, kCloseCode);
  return frame;
}

int CConnSocket::Connect(platform::MessageTarget* window, std::uint32_t address, std::uint16_t port,
                         unsigned dataMessage, unsigned timeoutMessage) {
  return client_.Open(address, port, window, dataMessage, timeoutMessage);
}

void CConnSocket::Close() { client_.Close(); }

int CConnSocket::Send(const void* bytes, std::size_t length) { return client_.Send(bytes, length); }

int CConnSocket::SendWithTimeout(const void* bytes, std::size_t length, unsigned timeoutMs) {
  return client_.Send(bytes, length, timeoutMs);
}

int CConnSocket::SendDialRequest(std::string_view text) {
  std::vector<std::uint8_t> frame = BuildDialRequestFrame(text);
  // An empty frame can only mean a text that is too long, as an empty text still carries its NUL.
  // The client is not called, so LastError() keeps its earlier value.
  if (frame.empty()) return EMSGSIZE;  // refused: a cut number would dial someone else
  return SendWithTimeout(frame.data(), frame.size(), kDialRequestTimeoutMs);
}

int CConnSocket::SendClose() {
  std::vector<std::uint8_t> frame = BuildCloseFrame();
  return SendWithTimeout(frame.data(), frame.size(), kCloseTimeoutMs);
}

}  // namespace connection
