#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::string g_file;
std::unique_ptr<QSettings> g_settings;

QString DefaultFile() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
  return dir + "/telvane/telvane.ini";
}

QSettings& Store() {
  if (!g_settings) {
    QString file = g_file.empty() ? DefaultFile() : QString::fromStdString(g_file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    g_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  }
  return *g_settings;
}

QString Group(const std::string& path) {
  QString g = QString::fromStdString(path);
  g.replace('\\', '/');
  return g;
}

QString Full(const std::string& path, const std::string& name) {
  return Group(path) + "/" + QString::fromStdString(name);
}

}  // namespace

void SetSettingsFile(const std::string& file) {
  std::lock_guard lock(g_mutex);
  if (g_settings) g_settings->sync();
  g_settings.reset();
  g_file = file;
}

std::string SettingsFile() {
  std::lock_guard lock(g_mutex);
  return Store().fileName().toStdString();
}

void SyncSettings() {
  std::lock_guard lock(g_mutex);
  Store().sync();
}

SettingsKey::SettingsKey(std::string path) : path_(std::move(path)) {}

std::optional<std::uint32_t> SettingsKey::ReadDword(const std::string& name) const {
  std::lock_guard lock(g_mutex);
  QVariant v = Store().value(Full(path_, name));
  if (!v.isValid()) return std::nullopt;
  bool ok = false;
  qulonglong n = v.toString().toULongLong(&ok, 0);
  if (!ok) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

std::uint32_t SettingsKey::ReadDwordOrInit(const std::string& name, std::uint32_t def) const {
  if (auto v = ReadDword(name)) return *v;
  WriteDword(name, def);
  return def;
}

void SettingsKey::WriteDword(const std::string& name, std::uint32_t value) const {
  std::lock_guard lock(g_mutex);
  Store().setValue(Full(path_, name), QString::number(value));
}

std::optional<std::string> SettingsKey::ReadText(const std::string& name) const {
  std::lock_guard lock(g_mutex);
  QVariant v = Store().value(Full(path_, name));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

void SettingsKey::WriteText(const std::string& name, const std::string& value) const {
  std::lock_guard lock(g_mutex);
  Store().setValue(Full(path_, name), QString::fromStdString(value));
}

std::vector<std::string> SettingsKey::ReadTextList(const std::string& name) const {
  std::lock_guard lock(g_mutex);
  std::vector<std::string> out;
  for (const QString& s : Store().value(Full(path_, name)).toStringList()) out.push_back(s.toStdString());
  return out;
}

void SettingsKey::WriteTextList(const std::string& name, const std::vector<std::string>& values) const {
  std::lock_guard lock(g_mutex);
  QStringList list;
  for (const auto& s : values) list << QString::fromStdString(s);
  Store().setValue(Full(path_, name), list);
}

bool SettingsKey::Has(const std::string& name) const {
  std::lock_guard lock(g_mutex);
  return Store().contains(Full(path_, name));
}

void SettingsKey::Remove(const std::string& name) const {
  std::lock_guard lock(g_mutex);
  Store().remove(Full(path_, name));
}

std::vector<std::string> SettingsKey::SubkeyNames() const {
  std::lock_guard lock(g_mutex);
  QSettings& s = Store();
  s.beginGroup(Group(path_));
  QStringList groups = s.childGroups();
  s.endGroup();
  std::vector<std::string> out;
  for (const QString& g : groups) out.push_back(g.toStdString());
  return out;
}

SettingsKey SettingsKey::Subkey(const std::string& name) const { return SettingsKey(path_ + "\\" + name); }

}  // namespace platform
