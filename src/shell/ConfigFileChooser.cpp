#include "shell/ConfigFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <functional>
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

// The extension of a filter entry ("mem" for "*.mem"); empty for any other
// pattern.
std::string ExtensionOf(const ConfigFileFilter& filter) {
  return filter.pattern.starts_with("*.") ? filter.pattern.substr(2) : std::string();
}

// The program's file dialog: when saving, a name accepted without the extension of
// the chosen entry gets it before the dialog's own checks, so that the
// overwrite question is about the file really written. (Qt's default suffix
// is added only to a name without any point: "Hotel 2.0" would stay bare.)
class ConfigFileDialog : public QFileDialog {
 public:
  // `extension` gives the extension of a filter entry ("" for none).
  ConfigFileDialog(const QString& title, std::function<QString(const QString&)> extension)
      : QFileDialog(nullptr, title), extension_(std::move(extension)) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files[0]).isDir()) {
      const std::string named = WithFilterExtension(files[0].toStdString(), extension_(selectedNameFilter()).toStdString());
      if (named != files[0].toStdString()) selectFile(QString::fromStdString(named));
    }
    QFileDialog::accept();
  }

 private:
  std::function<QString(const QString&)> extension_;
};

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

std::string WithFilterExtension(const std::string& name, const std::string& extension) {
  if (extension.empty()) return name;
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (start >= name.size()) return name;  // a folder, no file name
  const std::string suffix = "." + extension;
  const QString file = QString::fromStdString(name.substr(start));
  if (file.endsWith(QString::fromStdString(suffix), Qt::CaseInsensitive)) return name;
  // A final point is the extension's own ("Alfa s.r.l." gives "Alfa s.r.l.mem").
  return name + (name.back() == '.' ? extension : suffix);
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
  // A name offered for saving carries the extension of the entry it starts on.
  if (!open && !defaultName.empty() && request.filterIndex <= static_cast<int>(request.filters.size()))
    request.defaultName = WithFilterExtension(defaultName, ExtensionOf(request.filters[request.filterIndex - 1]));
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
  QStringList filters;
  for (const ConfigFileFilter& filter : request.filters) filters << QtFilterOf(filter);
  // A name typed without extension gets the one of the filter entry chosen.
  auto suffixOf = [&request](int index) -> QString {
    if (index < 1 || index > static_cast<int>(request.filters.size())) {
      return QString::fromStdString(request.defaultExtension);
    }
    return QString::fromStdString(ExtensionOf(request.filters[index - 1]));
  };
  ConfigFileDialog dialog(QString::fromStdString(request.title), [&](const QString& filter) {
    return request.open ? QString() : suffixOf(static_cast<int>(filters.indexOf(filter)) + 1);
  });
  // The dialog's own widgets: the platform's dialog would save a typed name
  // as it stands, past the check above.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  if (!request.initialFolder.empty() && QDir(QString::fromStdString(request.initialFolder)).exists()) {
    dialog.setDirectory(QString::fromStdString(request.initialFolder));
  }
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
