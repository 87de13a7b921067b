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

// Where the values are kept. Names are "Group/Sub/name" with '/' between the
// parts. The program installs its INI-file store at start; until then (and in
// the core's own tests) the values live in memory only.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Uses that file from now on (empty: the default file).
  virtual void Open(const std::string& file) = 0;
  virtual std::string FileName() = 0;
  virtual void Sync() = 0;
  virtual std::optional<std::string> Value(const std::string& name) = 0;
  virtual void SetValue(const std::string& name, const std::string& value) = 0;
  virtual std::vector<std::string> List(const std::string& name) = 0;
  virtual void SetList(const std::string& name, const std::vector<std::string>& values) = 0;
  virtual bool Contains(const std::string& name) = 0;
  virtual void Remove(const std::string& name) = 0;
  // The names of the groups directly below `group`.
  virtual std::vector<std::string> ChildGroups(const std::string& group) = 0;
};
// Installs the store (null: back to the one in memory). The file set so far is
// opened in it.
void SetSettingsStore(SettingsStore* store);

// The INI file in use. Empty means the default file under the user's
// configuration folder. Test seam: tests set a file in a temporary folder.
void SetSettingsFile(const std::string& file);
std::string SettingsFile();
// Writes pending changes to disk.
void SyncSettings();

}  // namespace platform
