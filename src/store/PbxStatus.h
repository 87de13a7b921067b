#pragma once
// The payload of the PBX's last status reply: NUL-separated lowercase
// hexadecimal fields (year - 2000, month << 8 | day, hour << 8 | minute,
// seconds, optionally the current working mode). The reply dispatcher stores
// it; the date and time displays read it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace store {

class PbxStatusBlock {
 public:
  static constexpr std::size_t kSize = 101;      // bytes kept of a reply
  static constexpr std::size_t kScanLimit = 100;  // bytes readers walk

  // Keeps the first kSize bytes of the payload; the rest of the block is
  // zeroed so nothing of an earlier, longer reply survives.
  void Set(const void* payload, std::size_t length);
  void Clear();

  // No status has arrived yet (or the last one was empty).
  bool IsEmpty() const { return bytes_[0] == 0; }
  const std::uint8_t* Data() const { return bytes_.data(); }
  // Bytes kept of the last reply (0 to kSize).
  std::size_t Length() const { return length_; }

  // Field `index` (0 = first) inside the first kScanLimit bytes of the reply,
  // without its NUL; nothing when the reply ends before that field starts.
  std::optional<std::string_view> Field(std::size_t index) const;

 private:
  std::array<std::uint8_t, kSize> bytes_{};
  std::size_t length_ = 0;
};

// The block of the program (the one PBX link).
PbxStatusBlock& ThePbxStatusBlock();

}  // namespace store
