/*
 * Feeds received blocks to a frame assembler and keeps the parameter of the first reply frame;
 * later blocks are not parsed until Reset clears both.
 */
#include "connection/PppoeReply.h"

namespace connection {

PppoeReplyReader::PppoeReplyReader() {
  assembler_.SetHandler([this](const store::ReceivedFrame& frame) {
    if (frame.code == kPppoeReplyCode && !status_) status_ = frame.parameter;
  });
}

std::optional<std::uint16_t> PppoeReplyReader::Feed(const std::uint8_t* bytes, std::size_t count) {
  if (!status_ && count > 0) assembler_.Feed(bytes, count);
  return status_;
}

void PppoeReplyReader::Reset() {
  assembler_.Reset();
  status_.reset();
}

}  // namespace connection
