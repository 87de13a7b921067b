#pragma once
// The program's settings, kept as keys of named values the way the program has
// always addressed them ("Software\\Gavrel Applications\\NexaloSw"). Stored in one
// INI file under the user's configuration folder; tests point it elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SettingsKey {
 public:
  // `path` uses backslashes between its parts, as a registry path does.
  explicit SettingsKey(std::string path);

  const std::string& Path() const { return path_; }

  std::optional<std::uint32_t> ReadDword(const std::string& name) const;
  // Reads a DWORD; when absent, writes `def` and returns it.
  std::uint32_t ReadDwordOrInit(const std::string& name, std::uint32_t def) const;
  void WriteDword(const std::string& name, std::uint32_t value) const;

  std::optional<std::string> ReadText(const std::string& name) const;
  void WriteText(const std::string& name, const std::string& value) const;

  // An ordered list of texts kept as one value (for lists that used to be subkey names).
  std::vector<std::string> ReadTextList(const std::string& name) const;
  void WriteTextList(const std::string& name, const std::vector<std::string>& values) const;

  bool Has(const std::string& name) const;
  void Remove(const std::string& name) const;

  // The names of the subkeys directly below this key, in stored order.
  std::vector<std::string> SubkeyNames() const;
  SettingsKey Subkey(const std::string& name) const;

 private:
  std::string path_;
};

// The INI file in use. Empty means the default file under the user's
// configuration folder. Tests set a file in a temporary folder.
void SetSettingsFile(const std::string& file);
std::string SettingsFile();
// Writes pending changes to disk.
void SyncSettings();

}  // namespace platform
