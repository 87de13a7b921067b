#pragma once
// The file dialog for configuration files: open or save, with the three kinds
// (whole configuration, public directory, least-cost routing) as its filter
// entries. The chosen filter entry is the file kind, whatever the name's
// extension. The folder of the last choice is kept in the setting "Directory".
//
// The dialog itself sits behind a hook, so tests can answer it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the dialog's filter: the text shown and its pattern ("*.mem").
struct ConfigFileFilter {
  std::string description;
  std::string pattern;
};

// What the dialog is opened with (texts in UTF-8).
struct ConfigFileDialogRequest {
  bool open = true;              // open an existing file, else save
  std::string title;             // 900 "Load" or 901 "Save"
  std::string defaultName;       // initial file name (may be empty)
  std::string defaultExtension;  // without the point: "mem", "dir", "lcr", ...
  std::string initialFolder;     // empty: the dialog's own choice
  std::vector<ConfigFileFilter> filters;
  int filterIndex = 1;           // 1-based entry selected at first
};

// What the user chose.
struct ConfigFileDialogChoice {
  std::string path;     // the whole path
  int filterIndex = 1;  // 1-based filter entry chosen
};

// Shows the dialog; nullopt when the user cancelled.
using ConfigFileDialogHook = std::function<std::optional<ConfigFileDialogChoice>(const ConfigFileDialogRequest&)>;
// Installs the dialog used by ChooseConfigFile (empty: the Qt file dialog).
// Returns the one it replaces.
ConfigFileDialogHook SetConfigFileDialogHook(ConfigFileDialogHook hook);

// Asks for a configuration file. Returns the file kind 1..3 (the filter entry
// chosen) and sets `path`, or 0 when cancelled (`path` untouched). On a
// choice, the chosen file's folder becomes the setting "Directory".
int ChooseConfigFile(std::string& path, bool open, const std::string& defaultName);

// The entries of a filter text "text|pattern|text|pattern||...": pairs up to
// the first empty entry; what follows the double bar is ignored.
std::vector<ConfigFileFilter> ParseFileFilter(std::string_view text);

// The filter entry a default name starts the dialog on: the extension is the
// text after the name's first point ("mem" without one); "mem" gives 1, "dir"
// 2, "lcr" 3, anything else 1.
int FilterIndexOfName(const std::string& name, std::string* defaultExtension = nullptr);

// `name` (a file name or a path) ending in "." + `extension`, compared
// regardless of case: a name without it gets it; an empty extension or a
// name ending in '/' leaves the name as it is.
std::string WithFilterExtension(const std::string& name, const std::string& extension);

// A file name made from configuration text: every character that is unsafe in
// a file name (path separators, control characters, characters that shells or
// other systems treat specially) becomes '_'; a name of points alone (".",
// "..") becomes empty; leading and trailing blanks are dropped.
std::string SafeFileName(std::string_view text);

// The Qt file dialog (what ChooseConfigFile shows without a hook).
std::optional<ConfigFileDialogChoice> RunQtConfigFileDialog(const ConfigFileDialogRequest& request);
