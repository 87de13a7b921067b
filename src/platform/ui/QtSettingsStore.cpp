/*
 * Keeps strings and string lists in an INI file through one QSettings object, converting between
 * UTF-8 and QString at the border. The object is made by the first call that needs it, through
 * Settings(). Open only records another file name and drops the old object, so the next access
 * opens the new file.
 */
#include "platform/ui/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace platform {
namespace {

QString DefaultFile() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
  return dir + "/telvane/telvane.ini";
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::~QtSettingsStore() = default;

QSettings& QtSettingsStore::Settings() {
  if (!settings_) {
    QString file = file_.empty() ? DefaultFile() : ToQString(file_);
    // QSettings needs the folder to exist or be creatable when it writes, so the whole path is
    // made first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  }
  return *settings_;
}

void QtSettingsStore::Open(const std::string& file) {
  // Pending changes go to the old file before its object is dropped; an empty name then leads back
  // to the default file.
  if (settings_) settings_->sync();
  settings_.reset();
  file_ = file;
}

std::string QtSettingsStore::FileName() { return Settings().fileName().toStdString(); }

void QtSettingsStore::Sync() {
  // With no object made yet there is nothing to write, and the file is not opened for it.
  if (settings_) settings_->sync();
}

std::optional<std::string> QtSettingsStore::Value(const std::string& name) {
  QVariant v = Settings().value(ToQString(name));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

void QtSettingsStore::SetValue(const std::string& name, const std::string& value) {
  Settings().setValue(ToQString(name), ToQString(value));
}

std::vector<std::string> QtSettingsStore::List(const std::string& name) {
  std::vector<std::string> out;
  // A missing name gives an invalid QVariant, whose list is empty, so an absent list and an empty
  // one read the same.
  for (const QString& s : Settings().value(ToQString(name)).toStringList()) out.push_back(s.toStdString());
  return out;
}

void QtSettingsStore::SetList(const std::string& name, const std::vector<std::string>& values) {
  QStringList list;
  for (const auto& s : values) list << ToQString(s);
  Settings().setValue(ToQString(name), list);
}

bool QtSettingsStore::Contains(const std::string& name) { return Settings().contains(ToQString(name)); }

// QSettings also removes the keys below the name, so a group name takes its whole group away.
void QtSettingsStore::Remove(const std::string& name) { Settings().remove(ToQString(name)); }

std::vector<std::string> QtSettingsStore::ChildGroups(const std::string& group) {
  QSettings& s = Settings();
  s.beginGroup(ToQString(group));
  QStringList groups = s.childGroups();
  // The group is a prefix kept in the shared QSettings object; left open, it would be put before
  // the names of later calls.
  s.endGroup();
  std::vector<std::string> out;
  for (const QString& g : groups) out.push_back(g.toStdString());
  return out;
}

}  // namespace platform
