/*
 * Keeps named settings as text or text lists in one current store, either an installed one or a
 * built-in one in memory. A SettingsKey holds only a path: each read or write joins it to the
 * value's name, takes the global lock and asks the store in force at that moment. Numbers travel
 * as text, so the number methods go through the text methods and take no lock themselves. The file
 * name is remembered apart from the store, so the store and the file can be set in either order.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <map>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// Values kept in memory: the store in force until the program installs its own.
class MemorySettingsStore : public SettingsStore {
 public:
  void Open(const std::string& file) override { file_ = file; }
  std::string FileName() override { return file_; }
  void Sync() override {}
  std::optional<std::string> Value(const std::string& name) override {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void SetValue(const std::string& name, const std::string& value) override {
    // A name holds a text or a list, not both: writing one kind drops the other, here and in
    // SetList.
    lists_.erase(name);
    values_[name] = value;
  }
  std::vector<std::string> List(const std::string& name) override {
    auto it = lists_.find(name);
    return it == lists_.end() ? std::vector<std::string>{} : it->second;
  }
  void SetList(const std::string& name, const std::vector<std::string>& values) override {
    values_.erase(name);
    lists_[name] = values;
  }
  bool Contains(const std::string& name) override { return values_.count(name) || lists_.count(name); }
  void Remove(const std::string& name) override {
    std::erase_if(values_, [&](const auto& v) { return Below(v.first, name); });
    std::erase_if(lists_, [&](const auto& v) { return Below(v.first, name); });
  }
  std::vector<std::string> ChildGroups(const std::string& group) override {
    std::vector<std::string> out;
    // The closing slash keeps a sibling out: with group "A", the key "AB/C" does not match "A/".
    const std::string prefix = group + "/";
    auto add = [&](const std::string& key) {
      if (key.compare(0, prefix.size(), prefix) != 0) return;
      // With group "A", the key "A/B/C" has its next slash at 3 and gives child "B"; "A/C" has
      // none, being a value of the group itself.
      const std::size_t slash = key.find('/', prefix.size());
      if (slash == std::string::npos) return;
      std::string child = key.substr(prefix.size(), slash - prefix.size());
      // A child with several values, or with both texts and lists, is named once.
      if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
    };
    for (const auto& v : values_) add(v.first);
    for (const auto& v : lists_) add(v.first);
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  // The value itself or anything below it, as a removed key takes its subkeys.
  static bool Below(const std::string& key, const std::string& name) {
    // Removing "A/B" takes "A/B" and "A/B/C" but leaves "A/BC", because the slash is compared too.
    return key == name || key.compare(0, name.size() + 1, name + "/") == 0;
  }
  std::string file_;
  std::map<std::string, std::string> values_;
  std::map<std::string, std::vector<std::string>> lists_;
};

// Guards the file name, the store pointer and the calls into the store. It is not recursive, so a
// method holding it must not call another that locks, nor may a store call back into these
// functions.
std::mutex g_settingsMutex;
std::string g_file;
SettingsStore* g_store = nullptr;

// Call with the lock held. The memory store outlives any replacement, so its values are there
// again once the pointer is null.
SettingsStore& Store() {
  static MemorySettingsStore memory;
  return g_store ? *g_store : memory;
}

std::string Group(std::string path) {
  // Paths are joined with backslashes by Subkey, while the stores see only slashes: "A\B" with
  // name "C" becomes "A/B/C".
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Full(const std::string& path, const std::string& name) { return Group(path) + "/" + name; }

}  // namespace

void SetSettingsStore(SettingsStore* store) {
  std::lock_guard lock(g_settingsMutex);
  // The outgoing store is synced while it is still current; the new one is then opened on the
  // remembered file. A null store brings back the one in memory.
  Store().Sync();
  g_store = store;
  Store().Open(g_file);
}

void SetSettingsFile(const std::string& file) {
  std::lock_guard lock(g_settingsMutex);
  g_file = file;
  Store().Open(file);
}

std::string SettingsFile() {
  std::lock_guard lock(g_settingsMutex);
  return Store().FileName();
}

void SyncSettings() {
  std::lock_guard lock(g_settingsMutex);
  Store().Sync();
}

SettingsKey::SettingsKey(std::string path) : path_(std::move(path)) {}

std::optional<std::uint32_t> SettingsKey::ReadDword(const std::string& name) const {
  std::optional<std::string> text = ReadText(name);
  if (!text || text->empty()) return std::nullopt;
  // Decimal, or hexadecimal with 0x, or octal with a leading 0, as the file may hold it.
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text->c_str(), &end, 0);
  // The whole text must be a number: "0x1F" gives 31 and "010" gives 8, but "12a" stops at the "a"
  // and gives nothing. The minus sign is refused because strtoull would accept it and wrap the
  // value.
  if (errno != 0 || !end || *end != '\0' || text->front() == '-') return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

std::uint32_t SettingsKey::ReadDwordOrInit(const std::string& name, std::uint32_t def) const {
  if (auto v = ReadDword(name)) return *v;
  // Also reached when the entry exists but is empty or not a number, so the default then replaces
  // it.
  WriteDword(name, def);
  return def;
}

void SettingsKey::WriteDword(const std::string& name, std::uint32_t value) const {
  // Plain decimal has no leading zero, so ReadDword does not take it for octal.
  WriteText(name, std::to_string(value));
}

std::optional<std::string> SettingsKey::ReadText(const std::string& name) const {
  std::lock_guard lock(g_settingsMutex);
  return Store().Value(Full(path_, name));
}

void SettingsKey::WriteText(const std::string& name, const std::string& value) const {
  std::lock_guard lock(g_settingsMutex);
  Store().SetValue(Full(path_, name), value);
}

std::vector<std::string> SettingsKey::ReadTextList(const std::string& name) const {
  std::lock_guard lock(g_settingsMutex);
  return Store().List(Full(path_, name));
}

void SettingsKey::WriteTextList(const std::string& name, const std::vector<std::string>& values) const {
  std::lock_guard lock(g_settingsMutex);
  Store().SetList(Full(path_, name), values);
}

bool SettingsKey::Has(const std::string& name) const {
  std::lock_guard lock(g_settingsMutex);
  return Store().Contains(Full(path_, name));
}

void SettingsKey::Remove(const std::string& name) const {
  std::lock_guard lock(g_settingsMutex);
  Store().Remove(Full(path_, name));
}

std::vector<std::string> SettingsKey::SubkeyNames() const {
  std::lock_guard lock(g_settingsMutex);
  return Store().ChildGroups(Group(path_));
}

SettingsKey SettingsKey::Subkey(const std::string& name) const { return SettingsKey(path_ + "\\" + name); }

}  // namespace platform
