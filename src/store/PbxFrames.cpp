/*
 * Converts between PBX frames and bytes. Both builders share one writer for the first seven header
 * bytes; a request adds its two argument words behind them. On the receiving side, Feed gathers
 * bytes across calls in one buffer and runs the handler inside the call, so a single call may
 * deliver several frames or none.
 */
#include "store/PbxFrames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace store {
namespace {

void PutBE(std::uint8_t* p, std::uint16_t v) {
  // High byte first: 0xFF02 goes out as FF 02.
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}

std::uint16_t GetBE(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

bool TraceOn() {
  // The environment is read once, at the first completed frame; later changes have no effect.
  static const bool on = std::getenv("TELVANE_TRACE") != nullptr;
  return on;
}

}  // namespace

std::uint16_t SwapBytes16(std::uint16_t value) {
  return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

void BuildRequestHeader(std::uint8_t* out, std::uint16_t payloadLength, std::uint16_t parameter,
                        std::uint16_t code) {
  out[0] = STX;
  PutBE(out + 1, payloadLength);
  PutBE(out + 3, parameter);
  PutBE(out + 5, code);
}

std::vector<std::uint8_t> BuildRequest(const void* payload, std::uint16_t payloadLength,
                                       std::uint16_t parameter, std::uint16_t code) {
  return BuildRequest(payload, payloadLength, parameter, code, 0, 0);
}

std::vector<std::uint8_t> BuildRequest(const void* payload, std::uint16_t payloadLength,
                                       std::uint16_t parameter, std::uint16_t code,
                                       std::uint16_t arg1, std::uint16_t arg2) {
  // A null payload counts as length zero whatever payloadLength says, so the header and the
  // frame's size agree.
  std::vector<std::uint8_t> frame(kRequestHeaderSize + (payload ? payloadLength : 0), 0);
  BuildRequestHeader(frame.data(), payload ? payloadLength : 0, parameter, code);
  PutBE(frame.data() + 7, arg1);
  PutBE(frame.data() + 9, arg2);
  if (payload && payloadLength) std::memcpy(frame.data() + kRequestHeaderSize, payload, payloadLength);
  return frame;
}

std::vector<std::uint8_t> BuildReplyFrame(std::uint16_t parameter, std::uint16_t code,
                                          const void* payload, std::uint16_t payloadLength) {
  std::vector<std::uint8_t> frame(kReplyHeaderSize + (payload ? payloadLength : 0), 0);
  BuildRequestHeader(frame.data(), payload ? payloadLength : 0, parameter, code);
  if (payload && payloadLength) std::memcpy(frame.data() + kReplyHeaderSize, payload, payloadLength);
  return frame;
}

std::size_t FrameAssembler::Feed(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t b = bytes[i];
    // Inside a frame an STX value is plain data; only an empty buffer hunts for it.
    if (count_ > 0) {
      buffer_[count_++] = b;
    } else if (b == STX) {
      buffer_[0] = b;
      count_ = 1;
    } else {
      continue;  // noise before a frame
    }
    if (count_ < kReplyHeaderSize) continue;
    // With length bytes 00 03 the frame is complete at 10 bytes, 7 of header and 3 of payload.
    std::size_t announced = GetBE(buffer_ + 1);
    // This limit keeps the append above in bounds: 7 + 16377 fills the 16384 bytes exactly.
    if (announced > kMaxReceivedPayload) {
      // Cannot fit: drop what we hold and hunt for the next start byte.
      ++oversized_;
      count_ = 0;
      continue;
    }
    // The subtraction cannot wrap, since at least a whole header is held here.
    if (count_ - kReplyHeaderSize < announced) continue;
    ReceivedFrame frame{GetBE(buffer_ + 3), GetBE(buffer_ + 5), buffer_ + kReplyHeaderSize,
                        static_cast<std::uint16_t>(announced)};
    // Only the count is cleared; the payload bytes stay in place for the handler below.
    count_ = 0;
    if (TraceOn()) std::fprintf(stderr, "\nBUFF: %04x %04x %d", frame.code, frame.parameter, frame.length);
    if (handler_) handler_(frame);
  }
  return count_;
}

}  // namespace store
