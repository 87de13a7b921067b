/*
 * Keeps a bounded copy of a status payload and finds its NUL-separated fields on demand by walking
 * from the start.
 */
#include "store/PbxStatus.h"

#include <algorithm>
#include <cstring>

namespace store {

// A null payload empties the block; longer ones are cut to 101 bytes.
void PbxStatusBlock::Set(const void* payload, std::size_t length) {
  bytes_.fill(0);
  length_ = payload == nullptr ? 0 : std::min(length, kSize);
  if (length_ > 0) std::memcpy(bytes_.data(), payload, length_);
}

void PbxStatusBlock::Clear() {
  bytes_.fill(0);
  length_ = 0;
}

// For "1a", NUL, "601", NUL, index 1 skips to offset 3 and returns "601". An empty field gives an
// empty view, not nullopt. The view points into the block, so use it before the next Set or Clear.
std::optional<std::string_view> PbxStatusBlock::Field(std::size_t index) const {
  const std::size_t end = std::min(length_, kScanLimit);
  const char* text = reinterpret_cast<const char*>(bytes_.data());
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const void* nul = std::memchr(text + start, 0, end - start);
    if (nul == nullptr) return std::nullopt;
    start = static_cast<std::size_t>(static_cast<const char*>(nul) - text) + 1;
    if (start >= end) return std::nullopt;
  }
  if (start >= end) return std::nullopt;
  const void* nul = std::memchr(text + start, 0, end - start);
  const std::size_t stop = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : end;
  return std::string_view(text + start, stop - start);
}

PbxStatusBlock& ThePbxStatusBlock() {
  static PbxStatusBlock block;
  return block;
}

}  // namespace store
