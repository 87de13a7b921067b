#include "connection/ConnBookSettings.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "connection/ConnBook.h"
#include "platform/Settings.h"

namespace {

platform::SettingsKey ConnKey() { return platform::SettingsKey(kConnSettingsKey); }

bool IsWritableFolder(const std::string& dir) { return !dir.empty() && ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string SettingsFolder() { return std::filesystem::path(platform::SettingsFile()).parent_path().string(); }

}  // namespace

std::optional<std::string> ReadConnSetting(const std::string& name) { return ConnKey().ReadText(name); }

bool WriteConnSetting(const std::string& name, const std::string& text) {
  ConnKey().WriteText(name, text);
  return true;
}

std::string DefaultBookPathFor(const std::string& programDir, const std::string& dataDir) {
  const std::string& dir = IsWritableFolder(programDir) ? programDir : dataDir;
  return (std::filesystem::path(dir) / kDefaultBookFileName).string();
}

std::string InitDefaultBookPath() { return DefaultBookPathFor(ProgramFolder(), SettingsFolder()); }

// Only a missing "File" takes the default: a value that is there, whatever
// its length, is the user's and is never overwritten.
std::string BookPathSetting() {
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
