/*
 * Collects the written bytes in a buffer and passes them to a temporary file that takes the
 * target's name only at the end. The order is Open, any number of Write calls, then Commit;
 * Abandon may come at any point and also runs from Open and the destructor. The first error is
 * remembered until the next Open and makes later writes and the commit fail. The descriptor and
 * the temporary path mark what is still to be cleaned up, so each is cleared once it is dealt
 * with.
 */
#include "store/ConfigFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// A name for the temporary file, unique within this process; O_EXCL makes it
// unique against other processes.
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp%ld-%u", static_cast<long>(::getpid()), counter++);
  // Target "a.mem" in process 123 first gives ".a.mem.tmp123-0". The same folder keeps the rename
  // within one file system, where it can replace the target in one step.
  return target.parent_path() / ("." + target.filename().string() + suffix);
}

}  // namespace

ConfigFileWriter::~ConfigFileWriter() { Abandon(); }

bool ConfigFileWriter::Fail(int error) {
  // The first error wins: the EBADF of a later Write or Commit does not hide the cause.
  if (error_ == 0) error_ = error ? error : EIO;
  return false;
}

bool ConfigFileWriter::Open(const std::filesystem::path& target) {
  Abandon();
  error_ = 0;
  buffer_.clear();
  target_ = target;
  // Saving through a symbolic link replaces the file it points to, as writing
  // in place would, and keeps the link.
  std::error_code ec;
  if (std::filesystem::is_symlink(target_, ec)) {
    auto resolved = std::filesystem::weakly_canonical(target_, ec);
    if (!ec) target_ = resolved;
  }
  if (target_.filename().empty()) return Fail(EISDIR);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Fail(EISDIR);

  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempPathFor(target_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try, since the next one has a new counter value.
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    int error = errno;
    temp_.clear();
    return Fail(error);
  }
  // A replaced file keeps its permissions.
  if (exists) ::fchmod(fd_, existing.st_mode & 07777);
  buffer_.reserve(kBufferSize);
  return true;
}

bool ConfigFileWriter::Flush() {
  const std::uint8_t* p = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped.
    ssize_t written = ::write(fd_, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    if (written == 0) return Fail(EIO);
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  buffer_.clear();
  return true;
}

bool ConfigFileWriter::Write(const void* data, std::size_t size) {
  if (error_ || fd_ < 0) return Fail(EBADF);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // Room is at least 1 here, because a full buffer is flushed at once below; otherwise the loop
    // would not advance.
    std::size_t room = kBufferSize - buffer_.size();
    std::size_t n = size < room ? size : room;
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    bytes += n;
    size -= n;
    if (buffer_.size() == kBufferSize && !Flush()) return false;
  }
  return true;
}

bool ConfigFileWriter::Commit() {
  if (error_ || fd_ < 0) {
    Fail(EBADF);
    Abandon();
    return false;
  }
  bool ok = Flush();
  if (ok && ::fsync(fd_) != 0) ok = Fail(errno);
  int fd = fd_;
  // Cleared before the close, so that Abandon does not close the same descriptor again after a
  // failure.
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = Fail(errno);
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) ok = Fail(errno);
  if (!ok) {
    Abandon();
    return false;
  }
  // With no temporary path left, the destructor's Abandon has nothing to remove.
  temp_.clear();
  // Make the rename itself durable; the file is in place either way.
  int dir = ::open(target_.parent_path().empty() ? "." : target_.parent_path().c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void ConfigFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  buffer_.clear();
}
