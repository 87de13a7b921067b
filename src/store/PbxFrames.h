#pragma once
// Frames exchanged with the PBX over the programming link. Requests carry an
// 11-byte header (STX, payload length, parameter, code, two argument words);
// replies and data items from the PBX a 7-byte header. All words big-endian.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace store {

constexpr std::uint8_t STX = 0x02;
constexpr std::size_t kRequestHeaderSize = 11;
constexpr std::size_t kReplyHeaderSize = 7;
constexpr std::size_t kReceiveBufferSize = 16384;
constexpr std::size_t kMaxReceivedPayload = kReceiveBufferSize - kReplyHeaderSize;  // 16377

std::uint16_t SwapBytes16(std::uint16_t value);

// Writes bytes 0..6 of a request header into `out` (at least 7 bytes).
void BuildRequestHeader(std::uint8_t* out, std::uint16_t payloadLength, std::uint16_t parameter,
                        std::uint16_t code);

// A whole request: header with both argument words zero, then the payload.
std::vector<std::uint8_t> BuildRequest(const void* payload, std::uint16_t payloadLength,
                                       std::uint16_t parameter, std::uint16_t code);
// A request whose argument words are set (item commands: arg1 = id, arg2 = token).
std::vector<std::uint8_t> BuildRequest(const void* payload, std::uint16_t payloadLength,
                                       std::uint16_t parameter, std::uint16_t code,
                                       std::uint16_t arg1, std::uint16_t arg2);

// A frame as received: header words in host order, payload view into the
// assembler's buffer (valid only during the callback).
struct ReceivedFrame {
  std::uint16_t parameter;
  std::uint16_t code;
  const std::uint8_t* payload;
  std::uint16_t length;
};

// Test seam: builds a frame as the PBX sends it, for the fake PBX, tests and
// benchmarks (the program only reads such frames).
std::vector<std::uint8_t> BuildReplyFrame(std::uint16_t parameter, std::uint16_t code,
                                          const void* payload, std::uint16_t payloadLength);

// Turns the received byte stream back into frames. Bytes before a start byte
// are dropped; a frame is complete on its announced length. A frame that
// announces more than the buffer holds is dropped and the hunt resumes.
class FrameAssembler {
 public:
  using Handler = std::function<void(const ReceivedFrame&)>;
  explicit FrameAssembler(Handler handler = {}) : handler_(std::move(handler)) {}
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  // Feeds bytes; returns the byte count of the frame in progress afterwards.
  std::size_t Feed(const std::uint8_t* bytes, std::size_t count);
  void Reset() { count_ = 0; }
  std::size_t Count() const { return count_; }
  // Frames dropped because they announced more payload than the buffer holds.
  std::size_t OversizedDropped() const { return oversized_; }

 private:
  Handler handler_;
  std::uint8_t buffer_[kReceiveBufferSize];
  std::size_t count_ = 0;
  std::size_t oversized_ = 0;
};

}  // namespace store
