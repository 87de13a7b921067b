#pragma once
// Writes a file so that it is either wholly replaced or left as it was: the
// bytes go to a new temporary file in the target's folder; every write, the
// flush to disk and the close are checked; only then is the temporary file
// renamed over the target. Any failure removes the temporary file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

class ConfigFileWriter {
 public:
  ConfigFileWriter() = default;
  ~ConfigFileWriter();  // abandons an uncommitted file
  ConfigFileWriter(const ConfigFileWriter&) = delete;
  ConfigFileWriter& operator=(const ConfigFileWriter&) = delete;

  // Creates the temporary file next to `target`. False (with `Error()`) when
  // the target is a folder or the folder does not take a new file.
  bool Open(const std::filesystem::path& target);
  // Buffered; false once any write has failed.
  bool Write(const void* data, std::size_t size);
  // Flushes, syncs and closes the temporary file, then renames it over the
  // target. False (with `Error()`) when any step failed; the target is then
  // unchanged.
  bool Commit();
  // Removes the temporary file; the target is unchanged.
  void Abandon();

  int Error() const { return error_; }

 private:
  bool Flush();
  bool Fail(int error);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  int error_ = 0;
  std::vector<std::uint8_t> buffer_;
};
