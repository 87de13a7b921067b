#include "shell/ConfigFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "kit/NexaloApp.h"
#include "platform/IdleWork.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kFilterTextId = 899;  // File *.mem (full configuration)|*.mem|...
constexpr unsigned kLoadTitleId = 900;   // Load
constexpr unsigned kSaveTitleId = 901;   // Save
// The stored folder is used only when it fits the buffer it always had.
constexpr std::size_t kMaxFolderLength = 260;

ConfigFileDialogHook& DialogHook() {
  static ConfigFileDialogHook hook;
  return hook;
}

// The folder of a chosen path ("" when the path names no folder).
std::string FolderOf(const std::string& path) {
  if (path.find('/') == std::string::npos) return {};
  return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

QString QtFilterOf(const ConfigFileFilter& filter) {
  return QString::fromStdString(filter.description + " (" + filter.pattern + ")");
}

}  // namespace

ConfigFileDialogHook SetConfigFileDialogHook(ConfigFileDialogHook hook) {
  return std::exchange(DialogHook(), std::move(hook));
}

std::vector<ConfigFileFilter> ParseFileFilter(std::string_view text) {
  std::vector<ConfigFileFilter> filters;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t bar = text.find('|', pos);
    if (bar == std::string_view::npos || bar == pos) break;  // an empty entry ends the list
    std::size_t next = text.find('|', bar + 1);
    if (next == std::string_view::npos || next == bar + 1) break;  // a text without its pattern
    filters.push_back({std::string(text.substr(pos, bar - pos)), std::string(text.substr(bar + 1, next - bar - 1))});
    pos = next + 1;
  }
  return filters;
}

int FilterIndexOfName(const std::string& name, std::string* defaultExtension) {
  std::string extension = "mem";
  std::size_t point = name.find('.');
  if (point != std::string::npos) extension = name.substr(point + 1);
  if (defaultExtension) *defaultExtension = extension;
  if (extension == "dir") return 2;
  if (extension == "lcr") return 3;
  return 1;
}

std::string SafeFileName(std::string_view text) {
  std::string name;
  name.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    bool unsafe = byte < 0x20 || byte == 0x7F;
    switch (c) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        unsafe = true;
        break;
      default:
        break;
    }
    name += unsafe ? '_' : c;
  }
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name.find_first_not_of('.') == std::string::npos) return {};
  return name;
}

int ChooseConfigFile(std::string& path, bool open, const std::string& defaultName) {
  ConfigFileDialogRequest request;
  request.open = open;
  request.title = LoadLangString(open ? kLoadTitleId : kSaveTitleId);
  request.defaultName = defaultName;
  request.filterIndex = FilterIndexOfName(defaultName, &request.defaultExtension);
  request.filters = ParseFileFilter(LoadLangString(kFilterTextId));
  if (auto folder = theApp().ProgramKey.ReadText(kDirectoryValue); folder && folder->size() <= kMaxFolderLength) {
    request.initialFolder = *folder;
  }

  std::optional<ConfigFileDialogChoice> choice;
  {
    platform::BusyScope busy(platform::BusyKind::Modal);  // the file dialog's own event loop
    const platform::LinkFreeWindowScope file;  // a file needs no link
    choice = DialogHook() ? DialogHook()(request) : RunQtConfigFileDialog(request);
  }
  if (!choice || choice->path.empty()) return 0;
  // The kind is the filter entry; a dialog that reports none counts as the first.
  int kind = choice->filterIndex;
  if (kind < 1 || kind > 3) kind = 1;
  path = choice->path;
  theApp().ProgramKey.WriteText(kDirectoryValue, FolderOf(path));
  return kind;
}

std::optional<ConfigFileDialogChoice> RunQtConfigFileDialog(const ConfigFileDialogRequest& request) {
  QFileDialog dialog(nullptr, QString::fromStdString(request.title));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  QStringList filters;
  for (const ConfigFileFilter& filter : request.filters) filters << QtFilterOf(filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  if (!request.initialFolder.empty() && QDir(QString::fromStdString(request.initialFolder)).exists()) {
    dialog.setDirectory(QString::fromStdString(request.initialFolder));
  }
  // A name typed without extension gets the one of the filter entry chosen.
  auto suffixOf = [&request](int index) -> QString {
    if (index < 1 || index > static_cast<int>(request.filters.size())) {
      return QString::fromStdString(request.defaultExtension);
    }
    QString pattern = QString::fromStdString(request.filters[index - 1].pattern);
    return pattern.startsWith("*.") ? pattern.mid(2) : QString();
  };
  dialog.setDefaultSuffix(suffixOf(request.filterIndex));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, &filters, suffixOf](const QString& filter) {
                     dialog.setDefaultSuffix(suffixOf(static_cast<int>(filters.indexOf(filter)) + 1));
                   });
  if (!request.defaultName.empty()) dialog.selectFile(QString::fromStdString(request.defaultName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  ConfigFileDialogChoice choice;
  choice.path = dialog.selectedFiles().first().toStdString();
  choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (choice.filterIndex < 1) choice.filterIndex = request.filterIndex;
  return choice;
}
