// Every #include of src/ against the layers of docs/ARCHITECTURE.md: the
// table there names each layer's folders and the layers it may include; a
// second table names the includes that still cross a layer the wrong way.
// A new include that breaks the layers fails here, and so does an
// exception that is no longer needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TELVANE_SOURCE_DIR;

struct Layers {
  std::map<std::string, std::string> layerOfFolder;         // folder -> layer
  std::map<std::string, std::set<std::string>> mayInclude;  // layer -> layers (itself included)
  std::set<std::pair<std::string, std::string>> exceptions;  // (file, included header)
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cells of a Markdown table row, trimmed.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? std::string() : cell.substr(first, last - first + 1));
  }
  if (!cells.empty() && cells.front().empty()) cells.erase(cells.begin());
  return cells;
}

// Every text between backticks in a cell.
std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> names;
  static const std::regex quoted("`([^`]+)`");
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// The rows of the table that follows the marker comment.
std::vector<std::vector<std::string>> TableAfter(const std::string& doc, const std::string& marker) {
  std::vector<std::vector<std::string>> rows;
  const auto at = doc.find(marker);
  if (at == std::string::npos) return rows;
  std::istringstream in(doc.substr(at + marker.size()));
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    if (line.find("---") != std::string::npos) continue;
    rows.push_back(Cells(line));
  }
  if (!rows.empty()) rows.erase(rows.begin());  // the heading
  return rows;
}

Layers ReadLayers() {
  Layers layers;
  const std::string doc = ReadFile(kRoot / "docs" / "ARCHITECTURE.md");
  for (const auto& row : TableAfter(doc, "<!-- layers -->")) {
    if (row.size() < 3) continue;
    const std::string layer = row[0];
    for (const std::string& folder : Quoted(row[1])) layers.layerOfFolder[folder] = layer;
    auto& allowed = layers.mayInclude[layer];
    allowed.insert(layer);
    for (const std::string& lower : Quoted(row[2])) allowed.insert(lower);
  }
  for (const auto& row : TableAfter(doc, "<!-- include exceptions -->")) {
    if (row.size() < 2) continue;
    const auto files = Quoted(row[0]);
    const auto headers = Quoted(row[1]);
    if (!files.empty() && !headers.empty()) layers.exceptions.insert({files[0], headers[0]});
  }
  return layers;
}

// The folder of a path below src/: "kit", "extensions/ui", "main.cpp" ...
std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return path;
  const std::string top = path.substr(0, slash);
  const std::string rest = path.substr(slash + 1);
  if (rest.rfind("ui/", 0) == 0) return top + "/ui";
  return top;
}

struct Include {
  std::string file;    // below src/
  std::string header;  // as written
  bool system = false;
};

std::vector<Include> EveryInclude() {
  std::vector<Include> includes;
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), kRoot / "src").generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, directive)) includes.push_back({file, match[2], match[1] == "<"});
  }
  return includes;
}

}  // namespace

TEST(IncludeLayersTest, EveryFolderOfSrcHasALayer) {
  const Layers layers = ReadLayers();
  ASSERT_FALSE(layers.layerOfFolder.empty()) << "no layer table in docs/ARCHITECTURE.md";
  std::set<std::string> missing;
  for (const Include& include : EveryInclude())
    if (!layers.layerOfFolder.count(FolderOf(include.file))) missing.insert(FolderOf(include.file));
  for (const std::string& folder : missing) ADD_FAILURE() << "src/" << folder << " is in no layer";
}

TEST(IncludeLayersTest, EveryIncludeGoesToItsOwnLayerOrOneBelow) {
  const Layers layers = ReadLayers();
  std::set<std::pair<std::string, std::string>> used;
  for (const Include& include : EveryInclude()) {
    const auto from = layers.layerOfFolder.find(FolderOf(include.file));
    if (from == layers.layerOfFolder.end()) continue;
    if (include.system) {
      // The core (every layer named core-...) builds without Qt.
      if (from->second.rfind("core", 0) == 0 && include.header.size() > 1 && include.header[0] == 'Q')
        ADD_FAILURE() << "src/" << include.file << " includes <" << include.header << ">";
      continue;
    }
    if (!fs::exists(kRoot / "src" / include.header)) continue;  // a generated or a local file
    const auto to = layers.layerOfFolder.find(FolderOf(include.header));
    if (to == layers.layerOfFolder.end()) continue;
    if (layers.mayInclude.at(from->second).count(to->second)) continue;
    if (layers.exceptions.count({include.file, include.header})) {
      used.insert({include.file, include.header});
      continue;
    }
    ADD_FAILURE() << "src/" << include.file << " (" << from->second << ") includes " << include.header << " ("
                  << to->second << ")";
  }
  for (const auto& exception : layers.exceptions)
    if (!used.count(exception))
      ADD_FAILURE() << "the exception " << exception.first << " -> " << exception.second
                    << " is no longer needed: take it out of docs/ARCHITECTURE.md";
}
