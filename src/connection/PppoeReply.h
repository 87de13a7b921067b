#pragma once
// The router's answer to the PPPoE dial request: a frame with the code 0xFF4B
// whose parameter is the router's status (0 accepted). The bytes may arrive in
// several blocks and other frames may come first; only a whole 0xFF4B frame
// is an answer.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "store/PbxFrames.h"

namespace connection {

inline constexpr std::uint16_t kPppoeReplyCode = 0xFF4B;

class PppoeReplyReader {
 public:
  PppoeReplyReader();
  // Feeds a received block; the router's status once a whole reply frame has
  // arrived, else nothing. Bytes after the reply are ignored.
  std::optional<std::uint16_t> Feed(const std::uint8_t* bytes, std::size_t count);
  void Reset();

 private:
  store::FrameAssembler assembler_;
  std::optional<std::uint16_t> status_;
};

}  // namespace connection
