#pragma once
// The program's settings store: one INI file under the user's configuration
// folder (or the file tests name), through QSettings.
#include <memory>

#include "platform/Settings.h"

class QSettings;

namespace platform {

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  ~QtSettingsStore() override;
  void Open(const std::string& file) override;
  std::string FileName() override;
  void Sync() override;
  std::optional<std::string> Value(const std::string& name) override;
  void SetValue(const std::string& name, const std::string& value) override;
  std::vector<std::string> List(const std::string& name) override;
  void SetList(const std::string& name, const std::vector<std::string>& values) override;
  bool Contains(const std::string& name) override;
  void Remove(const std::string& name) override;
  std::vector<std::string> ChildGroups(const std::string& group) override;

 private:
  QSettings& Settings();
  std::string file_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace platform
