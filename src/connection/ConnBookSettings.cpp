/*
 * Reads and writes the connection settings and settles where the book file lives. BookPathSetting
 * supplies the stored path or stores the default one, and MovedBookPathSetting takes a path, moves
 * a book lying beside the program into the user's data folder and stores the new path. Router
 * addresses pass through a byte swap on their way to and from text.
 */
#include "connection/ConnBookSettings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "connection/ConnBook.h"
#include "platform/Settings.h"

namespace {

platform::SettingsKey ConnKey() { return platform::SettingsKey(kConnSettingsKey); }

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty result makes MoveProgramFolderBook return its path unchanged.
  return ec ? std::string() : exe.parent_path().string();
}

std::string SettingsFolder() { return std::filesystem::path(platform::SettingsFile()).parent_path().string(); }

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Compares the text of the paths without touching the disk, so it also works for a missing file
  // but does not see through symbolic links.
  return a.lexically_normal() == b.lexically_normal();
}

// Moves the file, also across file systems (a copy, then the old one goes).
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  // The caller must make sure that `to` does not exist, because a rename replaces an existing
  // file.
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec) || ec) {
    std::filesystem::remove(to, ec);
    return false;
  }
  // A failure here is ignored: the copy is complete, so the move counts as done even if the old
  // file stays.
  std::filesystem::remove(from, ec);
  return true;
}

}  // namespace

std::optional<std::string> ReadConnSetting(const std::string& name) { return ConnKey().ReadText(name); }

bool WriteConnSetting(const std::string& name, const std::string& text) {
  ConnKey().WriteText(name, text);
  return true;
}

std::string UserDataFolder() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / kDataFolderName).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / kDataFolderName).string();
  return SettingsFolder();
}

std::string InitDefaultBookPath() {
  const std::string dir = UserDataFolder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a failure shows at the first save
  return (std::filesystem::path(dir) / kDefaultBookFileName).string();
}

std::string MoveProgramFolderBook(const std::string& file, const std::string& programDir,
                                  const std::string& dataDir) {
  namespace fs = std::filesystem;
  if (programDir.empty() || !SamePath(file, fs::path(programDir) / kDefaultBookFileName)) return file;
  const fs::path target = fs::path(dataDir) / kDefaultBookFileName;
  std::error_code ec;
  // Tested before the target, so with no old book the new path is given whether or not a book is
  // already there.
  if (!fs::exists(file, ec)) return target.string();
  if (fs::exists(target, ec)) return file;  // never written over: the user chooses
  fs::create_directories(dataDir, ec);
  // The folder itself is tested because create_directories also returns false when it already
  // exists.
  if (!fs::is_directory(dataDir, ec)) return file;
  return MoveFile(file, target) ? target.string() : file;
}

std::string MovedBookPathSetting(const std::string& file) {
  const std::string moved = MoveProgramFolderBook(file, ProgramFolder(), UserDataFolder());
  if (moved != file) WriteConnSetting(kSettingFile, moved);
  return moved;
}

// Only a missing "File" takes the default: a value that is there, whatever
// its length, is the user's and is never overwritten.
std::string BookPathSetting() {
  // An empty stored text counts as present and is returned as it is.
  if (std::optional<std::string> file = ReadConnSetting(kSettingFile)) return *file;
  std::string path = InitDefaultBookPath();
  WriteConnSetting(kSettingFile, path);
  return path;
}

std::string PppoePortSetting(bool writeWhenMissing) {
  if (std::optional<std::string> port = ReadConnSetting(kSettingPppoePort)) return *port;
  if (writeWhenMissing) WriteConnSetting(kSettingPppoePort, kDefaultPppoePort);
  return kDefaultPppoePort;
}

namespace {
std::uint32_t SwapBytes(std::uint32_t a) {
  return (a >> 24) | ((a >> 8) & 0xFF00) | ((a << 8) & 0xFF0000) | (a << 24);
}
}  // namespace

std::string FormatReversedAddress(std::uint32_t hostOrder) { return FormatIpv4Address(SwapBytes(hostOrder)); }

std::optional<std::uint32_t> ParseReversedAddress(std::string_view text) {
  std::optional<std::uint32_t> a = ParseIpv4Address(text);
  if (!a) return std::nullopt;
  return SwapBytes(*a);
}
