/*
 * Splits a stream of bytes into records and hands each whole one to a callback. One scanning loop
 * serves memory and files alike, because both sources offer the same look-ahead: Peek shows bytes
 * without taking them, Consume moves past them, and Error tells a failed read from a plain end.
 * The loop looks at the marker, then the length, then the whole record, and consumes only after
 * the callback, so the offset in the result stays at the start of the record being examined.
 */
#include "store/ConfigFileScan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "store/DataMem.h"

namespace {

// Bytes held in memory.
class MemorySource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // `n` contiguous bytes from the current position, or null when fewer remain.
  const std::uint8_t* Peek(std::size_t n) { return size_ - pos_ >= n ? data_ + pos_ : nullptr; }
  void Consume(std::size_t n) { pos_ += n; }
  int Error() const { return 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A file read through a buffer that always holds at least one whole record.
class FileSource {
 public:
  explicit FileSource(int fd) : fd_(fd), buffer_(1 << 16) {}
  // The pointer holds only until the next Peek, which may move the bytes or replace the buffer.
  // Null means fewer than n bytes are left or a read failed; Error() tells which.
  const std::uint8_t* Peek(std::size_t n) {
    while (end_ - begin_ < n) {
      if (eof_ || error_) return nullptr;
      if (begin_ > 0) {  // move what is left to the front
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
      }
      if (buffer_.size() < n) {  // a record larger than the buffer: a larger one with what is left
        std::vector<std::uint8_t> larger(n);
        // The unread bytes were moved to the front above, so begin_ is 0 and end_ is their count.
        std::memcpy(larger.data(), buffer_.data(), end_);
        buffer_.swap(larger);
      }
      // The buffer now holds at least n bytes and fewer than n are filled, so the size asked for
      // is above zero and a result of 0 can only mean the end of the file.
      ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
      } else if (got == 0) {
        eof_ = true;
      } else {
        end_ += static_cast<std::size_t>(got);
      }
    }
    return buffer_.data() + begin_;
  }
  void Consume(std::size_t n) { begin_ += n; }
  int Error() const { return error_; }

 private:
  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int error_ = 0;
};

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

template <typename Source>
ConfigFileResult Scan(Source& source, const std::function<void(const ConfigFileRecord&)>& onRecord) {
  ConfigFileResult result;
  // Ends the scan at the record that starts at result.offset.
  auto stop = [&](ConfigFileDamage damage) {
    // Peek gives null for a failed read as well as for a short file, so the source's error is
    // checked first and outranks the damage passed in.
    if (source.Error()) {
      result.status = ConfigFileStatus::ReadFailed;
      result.errorNumber = source.Error();
    } else {
      result.status = ConfigFileStatus::Damaged;
      result.damage = damage;
    }
    return result;
  };
  for (;;) {
    const std::uint8_t* p = source.Peek(1);
    if (!p) {
      if (source.Error()) return stop(ConfigFileDamage::None);
      return result;  // the file ended on a record boundary
    }
    if (p[0] != kRecordMarker) return stop(ConfigFileDamage::BadMarker);
    p = source.Peek(3);
    if (!p) return stop(ConfigFileDamage::CutShort);
    const std::uint16_t length = Get16(p + 1);
    if (length < 4) return stop(ConfigFileDamage::LengthTooSmall);
    // The length leaves out the marker and itself, 3 bytes. Length 4 makes a 7-byte record with an
    // empty value; length 65535 makes 65538 bytes, 2 more than the file buffer's first size, which
    // is when Peek enlarges it.
    const std::size_t size = static_cast<std::size_t>(length) + 3;
    p = source.Peek(size);
    if (!p) return stop(ConfigFileDamage::CutShort);
    ConfigFileRecord record;
    record.id = Get16(p + 3);
    record.token = Get16(p + 5);
    record.value = p + kRecordHeaderSize;
    record.valueLength = static_cast<std::uint16_t>(length - 4);
    record.bytes = p;
    record.size = size;
    // The record points into the source's buffer, so the callback has to copy what it wants to
    // keep.
    onRecord(record);
    source.Consume(size);
    result.offset += size;
    ++result.records;
  }
}

}  // namespace

ConfigFileResult ScanConfigBytes(const std::uint8_t* data, std::size_t size,
                                 const std::function<void(const ConfigFileRecord&)>& onRecord) {
  MemorySource source(data, size);
  ConfigFileResult result = Scan(source, onRecord);
  if (result.Ok()) result.offset = 0;
  return result;
}

ConfigFileResult ScanConfigFile(const std::filesystem::path& path,
                                const std::function<void(const ConfigFileRecord&)>& onRecord) {
  ConfigFileResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Opening a folder for reading succeeds and only reading it fails, so it is turned into an open
  // failure here. errno is set after the close, which could change it.
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fd = -1;
    errno = EISDIR;
  }
  if (fd < 0) {
    result.status = ConfigFileStatus::CannotOpen;
    result.errorNumber = errno;
    return result;
  }
  FileSource source(fd);
  result = Scan(source, onRecord);
  ::close(fd);
  if (result.Ok()) result.offset = 0;
  return result;
}
