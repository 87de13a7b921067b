#include "connection/ConnBookFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

// Closes and removes the temporary file unless it has been renamed.
class TempFile {
 public:
  TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void Keep() { path_.clear(); }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

int ReplaceFileContents(const std::string& path, std::string_view data) {
  namespace fs = std::filesystem;
  if (path.empty()) return ENOENT;
  fs::path target(path);
  std::error_code ec;
  // A book reached through a symbolic link keeps the link: replace its target.
  if (fs::is_symlink(target, ec)) {
    fs::path real = fs::canonical(target, ec);
    if (!ec) target = real;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  std::string pattern = (folder / (target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return errno;
  TempFile temp(fd, name.data());

  // The new book gets the permissions of the one it replaces.
  struct stat old {};
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);  // a failure only leaves the file private to the user

  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return errno;
  if (temp.Close() != 0) return errno;
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) return errno;
  temp.Keep();
  return 0;
}
