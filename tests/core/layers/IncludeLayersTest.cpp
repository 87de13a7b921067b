// Every #include of src/ against the layers of docs/ARCHITECTURE.md: the
// table there names each layer's folders and the layers it may include; a
// second table names the includes that still cross a layer the wrong way.
// A new include that breaks the layers fails here, and so does an
// exception that is no longer needed. A function declared in a header of one
// layer and defined in a file of another (a member of a table defined with
// the rules, say) hides a dependency from the includes, and fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/SourceTree.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = testsupport::SourceTree();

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
    // The expression only on lines that can hold a directive: matched on
    // every line of every file it took seconds under the sanitizers.
    while (std::getline(in, line))
      if (line.find("include") != std::string::npos && std::regex_search(line, match, directive))
        includes.push_back({file, match[2], match[1] == "<"});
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

namespace {

// A source file below src/ with its layer and its lines.
struct SourceFile {
  std::string path;  // below src/
  std::string layer;
  bool header = false;
  std::vector<std::string> lines;
};

std::vector<SourceFile> EverySourceFile(const Layers& layers) {
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    SourceFile file;
    file.path = fs::relative(entry.path(), kRoot / "src").generic_string();
    const auto layer = layers.layerOfFolder.find(FolderOf(file.path));
    if (layer == layers.layerOfFolder.end()) continue;
    file.layer = layer->second;
    file.header = ext == ".h";
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) file.lines.push_back(line);
    files.push_back(std::move(file));
  }
  return files;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool StartsWithWord(const std::string& line, const char* word) {
  const std::size_t n = std::char_traits<char>::length(word);
  return line.compare(0, n, word) == 0 && (line.size() == n || !IsWordChar(line[n]));
}

// The name a line at the left margin declares or defines as a function:
// "bool CRouteRecords::Remove(std::uint16_t key) {" gives
// "CRouteRecords::Remove". Empty when the line is no function head: a
// comment, a directive, a variable with an initializer, a type, a macro call
// without a return type ...
std::string FunctionHead(std::string line) {
  // An attribute before the head ("[[nodiscard]] bool ...") is no part of it.
  while (line.rfind("[[", 0) == 0) {
    const std::size_t end = line.find("]]");
    if (end == std::string::npos) return {};
    line.erase(0, line.find_first_not_of(' ', end + 2));
  }
  if (line.empty() || !(IsWordChar(line[0]) || line[0] == '~')) return {};
  for (const char* word : {"class", "struct", "enum", "union", "namespace", "using", "typedef", "template",
                           "static", "static_assert", "extern", "friend", "return", "public", "private",
                           "protected", "default", "case"})
    if (StartsWithWord(line, word)) return {};
  const std::size_t paren = line.find('(');
  if (paren == std::string::npos || paren == 0) return {};
  const std::string before = line.substr(0, paren);
  if (before.find('=') != std::string::npos || before.find('"') != std::string::npos) return {};
  std::size_t start = paren;
  while (start > 0 && (IsWordChar(line[start - 1]) || line[start - 1] == ':' || line[start - 1] == '~')) --start;
  const std::string name = line.substr(start, paren - start);
  if (name.empty() || !IsWordChar(name.back())) return {};
  // A free function has a return type before its name; a constructor or a
  // destructor is qualified by its class.
  const bool qualified = name.find("::") != std::string::npos;
  if (start == 0 && !qualified) return {};
  return name;
}

std::string LastPart(const std::string& qualified) {
  const auto at = qualified.rfind("::");
  return at == std::string::npos ? qualified : qualified.substr(at + 2);
}

// Whether the function whose head starts at line `at` has its body there:
// a "{" comes before any ";".
bool IsDefinition(const std::vector<std::string>& lines, std::size_t at) {
  for (std::size_t i = at; i < lines.size() && i < at + 12; ++i) {
    const std::string& line = lines[i];
    const std::size_t from = i == at ? line.find('(') : 0;
    const std::size_t brace = line.find('{', from);
    const std::size_t semi = line.find(';', from);
    if (brace != std::string::npos || semi != std::string::npos) return brace < semi;
  }
  return false;
}

// The classes each header defines and the free functions it declares at
// the left margin, with the layers of those headers.
struct Declarations {
  std::map<std::string, std::set<std::string>> classLayers;     // class -> layers of its headers
  std::map<std::string, std::set<std::string>> functionLayers;  // free function -> layers of its headers
  std::set<std::string> sourceClasses;                          // classes a .cpp file defines
};

Declarations ReadDeclarations(const std::vector<SourceFile>& files) {
  Declarations found;
  static const std::regex classHead(R"(^\s*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{]*)?(?:\{.*|)$)");
  std::smatch match;
  for (const SourceFile& file : files) {
    for (const std::string& line : file.lines) {
      if (line.find("class") == std::string::npos && line.find("struct") == std::string::npos) continue;
      if (!std::regex_match(line, match, classHead)) continue;
      if (file.header)
        found.classLayers[match[1]].insert(file.layer);
      else
        found.sourceClasses.insert(match[1]);
    }
    if (!file.header) continue;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const std::string name = FunctionHead(file.lines[i]);
      if (!name.empty() && name.find("::") == std::string::npos) found.functionLayers[name].insert(file.layer);
    }
  }
  return found;
}

}  // namespace

TEST(IncludeLayersTest, EveryFunctionIsDefinedInTheLayerOfItsDeclaration) {
  const Layers layers = ReadLayers();
  const std::vector<SourceFile> files = EverySourceFile(layers);
  const Declarations declared = ReadDeclarations(files);
  ASSERT_TRUE(declared.classLayers.count("CConfigTable")) << "no class found in the headers";
  ASSERT_TRUE(declared.functionLayers.count("DeleteParam")) << "no free function found in the headers";
  int definitions = 0;
  for (const SourceFile& file : files) {
    if (file.header) continue;
    // Each open namespace, true when it is anonymous (file-local).
    std::vector<bool> namespaces;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const std::string& line = file.lines[i];
      if (StartsWithWord(line, "namespace") && line.find('{') != std::string::npos &&
          line.find('}') == std::string::npos) {
        namespaces.push_back(line.find_first_not_of(' ', 9) == line.find('{'));
        continue;
      }
      if (line.rfind('}', 0) == 0 && line.find("namespace") != std::string::npos) {
        if (!namespaces.empty()) namespaces.pop_back();
        continue;
      }
      if (std::find(namespaces.begin(), namespaces.end(), true) != namespaces.end()) continue;
      const std::string name = FunctionHead(line);
      if (name.empty() || !IsDefinition(file.lines, i)) continue;
      ++definitions;
      const auto at = name.rfind("::");
      std::set<std::string> where;
      std::string what;
      if (at != std::string::npos && (declared.classLayers.count(LastPart(name.substr(0, at))) ||
                                      declared.sourceClasses.count(LastPart(name.substr(0, at))))) {
        const auto cls = declared.classLayers.find(LastPart(name.substr(0, at)));
        if (cls == declared.classLayers.end()) continue;  // a class of a .cpp file
        where = cls->second;
        what = "a member of a class";
      } else {
        const auto fn = declared.functionLayers.find(LastPart(name));
        if (fn == declared.functionLayers.end()) continue;
        where = fn->second;
        what = "a function";
      }
      if (where.count(file.layer)) continue;
      std::string layersText;
      for (const std::string& layer : where) layersText += (layersText.empty() ? "" : ", ") + layer;
      ADD_FAILURE() << "src/" << file.path << ":" << i + 1 << " (" << file.layer << ") defines " << name << ", "
                    << what << " declared in a header of " << layersText
                    << ": declare it in a header of its own layer, or define it in the layer of its header";
    }
  }
  EXPECT_GT(definitions, 1000) << "the scan found too few definitions in src/";
}

// Item tokens are named once: each value has one constant, defined in a core
// header of its domain, so that a search for the name finds every reader and
// writer of the item. A dialog, the kit or the shell that needs a token
// includes that header instead of naming the value again.
TEST(IncludeLayersTest, EveryTokenValueIsNamedOnceInACoreHeader) {
  static const std::regex definition(
      R"(constexpr std::uint16_t (TOKEN_[A-Z0-9_]+|k[A-Za-z0-9]*Token[A-Za-z0-9]*) = 0x([0-9A-Fa-f]+);)");
  std::map<unsigned long, std::vector<std::string>> namesOfValue;
  std::map<std::string, std::vector<std::string>> placesOfName;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), kRoot / "src").generic_string();
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::istringstream in(ReadFile(entry.path()));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (line.find("constexpr std::uint16_t") == std::string::npos) continue;
      if (!std::regex_search(line, m, definition)) continue;
      const std::string place = "src/" + path + ":" + std::to_string(number);
      const std::string name = m[1];
      namesOfValue[std::stoul(m[2], nullptr, 16)].push_back(name + " (" + place + ")");
      placesOfName[name].push_back(place);
      const bool uiSide = path.find("/ui/") != std::string::npos || path.rfind("kit/", 0) == 0 ||
                          path.rfind("shell/", 0) == 0 || path.rfind("platform/", 0) == 0;
      EXPECT_TRUE(ext == ".h" && !uiSide && name.rfind("TOKEN_", 0) == 0)
          << place << " defines " << name << ": a token is a TOKEN_ constant of a core header of its domain";
    }
  }
  for (const auto& [value, names] : namesOfValue) {
    if (names.size() < 2) continue;
    std::string list;
    for (const std::string& name : names) list += "\n  " + name;
    ADD_FAILURE() << "token 0x" << std::hex << value << " is named " << std::dec << names.size() << " times:" << list;
  }
  for (const auto& [name, places] : placesOfName)
    EXPECT_EQ(places.size(), 1U) << name << " is defined " << places.size() << " times";
  EXPECT_GT(namesOfValue.size(), 200U) << "the scan found too few tokens in src/";
}

namespace {

// A component is a header and its source, named by its path without the
// extension (below src/). One component depends on another when its header
// or its source includes the other's header.
std::map<fs::path, std::set<fs::path>> ComponentDependencies() {
  const fs::path src = kRoot / "src";
  const auto componentOf = [](const fs::path& path) { return path.parent_path() / path.stem(); };
  std::set<fs::path> components;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
      components.insert(componentOf(fs::relative(entry.path(), src)));
  }
  std::map<fs::path, std::set<fs::path>> dependsOn;
  for (const Include& include : EveryInclude()) {
    if (include.system) continue;
    const fs::path file = fs::path(include.file);
    const fs::path from = componentOf(file);
    // A header is found beside the file first, then below src/.
    for (const fs::path& candidate : {(file.parent_path() / include.header).lexically_normal(),
                                      fs::path(include.header).lexically_normal()}) {
      const fs::path to = componentOf(candidate);
      if (!components.count(to)) continue;
      if (to != from) dependsOn[from].insert(to);
      break;
    }
  }
  return dependsOn;
}

// The loops of the dependencies: each set of two or more components that
// all depend on each other, directly or through the others of the set (the
// strongly connected components of the graph, found by Tarjan's walk).
std::set<std::set<std::string>> ComponentLoops(const std::map<fs::path, std::set<fs::path>>& dependsOn) {
  struct Walk {
    const std::map<fs::path, std::set<fs::path>>& edges;
    std::map<fs::path, int> index, low;
    std::vector<fs::path> stack;
    std::set<fs::path> onStack;
    std::set<std::set<std::string>> loops;
    int next = 0;

    void Visit(const fs::path& v) {
      index[v] = low[v] = next++;
      stack.push_back(v);
      onStack.insert(v);
      if (const auto out = edges.find(v); out != edges.end())
        for (const fs::path& w : out->second) {
          if (!index.count(w)) {
            Visit(w);
            low[v] = std::min(low[v], low[w]);
          } else if (onStack.count(w)) {
            low[v] = std::min(low[v], index[w]);
          }
        }
      if (low[v] != index[v]) return;
      std::set<std::string> loop;
      fs::path w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack.erase(w);
        loop.insert(w.generic_string());
      } while (w != v);
      if (loop.size() > 1) loops.insert(loop);
    }
  } walk{dependsOn, {}, {}, {}, {}, {}};
  for (const auto& [from, targets] : dependsOn)
    if (!walk.index.count(from)) walk.Visit(from);
  return walk.loops;
}

std::string Names(const std::set<std::string>& components) {
  std::string text;
  for (const std::string& name : components) text += "\n  src/" + name;
  return text;
}

}  // namespace

// When one component includes the other's header and the other includes the
// first's, neither can be read, built or tested without the other: what both
// need belongs in a lower file, or one side is told what it needs through a
// parameter.
TEST(IncludeLayersTest, NoTwoComponentsIncludeEachOther) {
  const auto dependsOn = ComponentDependencies();
  ASSERT_GT(dependsOn.size(), 100U) << "the scan found too few includes in src/";
  for (const auto& [from, targets] : dependsOn)
    for (const fs::path& to : targets) {
      if (!(from < to)) continue;
      const auto back = dependsOn.find(to);
      if (back != dependsOn.end() && back->second.count(from))
        ADD_FAILURE() << "src/" << from.generic_string() << " and src/" << to.generic_string()
                      << " include each other";
    }
}

// The same through any number of components: A includes B's header, B
// includes C's and C includes A's. Each loop is named with all of its
// components, so that one edge that runs the wrong way can be found among
// them.
TEST(IncludeLayersTest, NoComponentsDependOnEachOtherThroughALoop) {
  const auto dependsOn = ComponentDependencies();
  ASSERT_GT(dependsOn.size(), 100U) << "the scan found too few includes in src/";
  for (const auto& loop : ComponentLoops(dependsOn))
    ADD_FAILURE() << "these " << loop.size() << " components depend on each other through a loop of includes:"
                  << Names(loop)
                  << "\nwhat they share belongs in a lower file, or one side is told what it needs through a "
                     "parameter";
}

// The scan itself on a small graph: a loop of three with a tail, a pair, and
// a chain without a loop.
TEST(IncludeLayersTest, LoopScanFindsEveryLoopAndNothingElse) {
  const std::map<fs::path, std::set<fs::path>> graph = {
      {"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "d"}}, {"d", {"e"}}, {"x", {"y"}}, {"y", {"x"}}, {"p", {"q"}},
  };
  const std::set<std::set<std::string>> expected = {{"a", "b", "c"}, {"x", "y"}};
  EXPECT_EQ(ComponentLoops(graph), expected);
}
