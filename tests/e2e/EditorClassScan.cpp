/*
 * Finds by plain text scanning, without a compiler, which classes the sources under a root declare
 * with bases, and which files include or name what. Source files are read once per root, stripped
 * of comments, literals and preprocessor lines, and kept in a cache that the class scan and the
 * name search share. The scan yields qualified class names with unqualified base names; the
 * derivation search takes that list and follows the base names to a fixed point. The include
 * search reads the raw files again, because stripping removes the very lines it needs.
 */
#include "EditorClassScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace linktest {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code without comments, string and character literals (each replaced
// by blanks of the same length, so that positions keep their meaning).
std::string CodeOnly(const std::string& text) {
  std::string code = text;
  enum { Code, Line, Block, String, Char } state = Code;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case Code:
        // The tests look only at the current and next character. A quote after a hexadecimal digit
        // counts as a digit separator, so 1'000 does not start a character literal that would
        // swallow the code behind it.
        if (c == '/' && next == '/')
          state = Line;
        else if (c == '/' && next == '*')
          state = Block;
        else if (c == '"')
          state = String;
        else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))
          state = Char;
        if (state != Code) code[i] = ' ';
        break;
      case Line:
        // The line break survives here and in block comments, because the preprocessor pass below
        // finds its lines by it.
        if (c == '\n')
          state = Code;
        else
          code[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          code[i] = code[i + 1] = ' ';
          ++i;
          state = Code;
        } else if (c != '\n')
          code[i] = ' ';
        break;
      case String:
      case Char:
        if (c == '\\') {
          code[i] = ' ';
          if (i + 1 < code.size()) code[++i] = ' ';
          break;
        }
        if (c == (state == String ? '"' : '\'')) state = Code;
        code[i] = ' ';
        break;
    }
  }
  // Preprocessor lines (includes, pragmas) hold no declarations.
  for (std::size_t line = 0; line < code.size(); line = code.find('\n', line) + 1) {
    // For a blank line this stops at its own line break, so a '#' of the next line is not taken
    // for this one.
    const std::size_t first = code.find_first_not_of(" \t", line);
    if (first != std::string::npos && code[first] == '#')
      for (std::size_t i = first; i < code.size() && code[i] != '\n'; ++i) code[i] = ' ';
    // Without this exit, npos + 1 would wrap to 0 and the loop would start over at the first line.
    if (code.find('\n', line) == std::string::npos) break;
  }
  return code;
}

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// "public platform::Dialog", "CRecordPageOf<CCompany, Find>" -> the name
// without access, template arguments or qualification.
std::string BaseName(std::string base) {
  base = Trim(base);
  for (const char* word : {"public ", "protected ", "private ", "virtual "})
    while (base.rfind(word, 0) == 0) base = Trim(base.substr(std::string(word).size()));
  // Template arguments go before the search for "::", since they may be qualified themselves:
  // "Page<store::CItem>" must give "Page", not "CItem>".
  base = base.substr(0, base.find('<'));
  const auto colon = base.rfind("::");
  return Trim(colon == std::string::npos ? base : base.substr(colon + 2));
}

// The bases' list split at the commas outside template arguments.
std::vector<std::string> SplitBases(const std::string& list) {
  std::vector<std::string> bases;
  std::string current;
  int depth = 0;
  for (char c : list) {
    // Commas count only at depth 0: "public A<B, C>, public D" gives "A" and "D", not three
    // pieces.
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (c == ',' && depth == 0) {
      bases.push_back(BaseName(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!Trim(current).empty()) bases.push_back(BaseName(current));
  return bases;
}

// Whether the statement before an opening brace opens a namespace; its
// name then ("" for an anonymous one).
bool OpensNamespace(const std::string& statement, std::string& name) {
  std::istringstream words(statement);
  std::string word;
  // The statement must be the word namespace plus at most one more word. "namespace a::b" passes
  // with the name "a::b", which later adds both levels to the path.
  if (!(words >> word) || word != "namespace") return false;
  name.clear();
  words >> name;
  std::string more;
  return !(words >> more);
}

// The namespace path ("store::") at each of `positions` (ascending) of the
// code: named namespaces add their name, anonymous ones the name the
// demangler gives them.
std::vector<std::string> NamespacesAt(const std::string& code, const std::vector<std::size_t>& positions) {
  // Every opening brace pushes an entry, so each closing brace pops its own. The empty entries of
  // classes and functions add nothing to the path, so a nested class is listed without its
  // enclosing class.
  std::vector<std::string> stack;  // "" for a brace that is no namespace
  std::vector<std::string> paths;
  std::size_t statementStart = 0;
  // The scan index, the stack and the statement start carry over from one position to the next,
  // which makes this a single pass. That is why the positions must ascend: the scan can't go back.
  std::size_t i = 0;
  for (std::size_t position : positions) {
    for (; i < position; ++i) {
      const char c = code[i];
      if (c == '{') {
        std::string name;
        if (OpensNamespace(code.substr(statementStart, i - statementStart), name))
          stack.push_back(name.empty() ? "(anonymous namespace)" : name);
        else
          stack.push_back("");
        statementStart = i + 1;
      } else if (c == '}') {
        if (!stack.empty()) stack.pop_back();
        statementStart = i + 1;
      } else if (c == ';') {
        statementStart = i + 1;
      }
    }
    std::string path;
    for (const std::string& name : stack)
      if (!name.empty()) path += name + "::";
    paths.push_back(path);
  }
  return paths;
}

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

struct SourceFile {
  fs::path path;
  std::string code;  // without comments and literals
};

// The sources below `root`/src, in path order, read once.
const std::vector<SourceFile>& Sources(const std::string& root) {
  // Lives as long as the process, so later changes on disk are not seen for a root already read.
  // Map nodes don't move, so a returned reference stays valid when another root is added.
  static std::map<std::string, std::vector<SourceFile>> read;
  auto [it, added] = read.try_emplace(root);
  if (added) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "src"))
      if (entry.is_regular_file() && IsSource(entry.path())) it->second.push_back({entry.path(), {}});
    // Directory iteration has no defined order; sorting makes the order of the results repeatable.
    std::sort(it->second.begin(), it->second.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    for (SourceFile& file : it->second) file.code = CodeOnly(ReadFile(file.path));
  }
  return it->second;
}

}  // namespace

std::vector<ScannedClass> ScanClassesWithBases(const std::string& root) {
  // A declaration with bases, from its keyword to its opening brace.
  static const std::regex kClass(R"((?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?:([^:][\s\S]*))");
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::vector<ScannedClass> classes;
  for (const SourceFile& file : Sources(root)) {
    const std::string& code = file.code;
    std::vector<std::pair<std::string, std::string>> found;  // name, bases
    std::vector<std::size_t> positions;
    for (const char* keyword : {"class", "struct"}) {
      const std::size_t length = std::string(keyword).size();
      for (std::size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + 1)) {
        // Skips the keyword inside a longer word, such as "subclass" or "classes".
        if ((at > 0 && isWordChar(code[at - 1])) || (at + length < code.size() && isWordChar(code[at + length])))
          continue;
        // A declaration counts only if a brace comes first: a semicolon means a forward
        // declaration, a parenthesis a parameter or call. A template parameter such as "class T>"
        // may get past this, but the regex then rejects it.
        const std::size_t end = code.find_first_of(";{}()", at);
        if (end == std::string::npos || code[end] != '{') continue;
        std::smatch m;
        const std::string head = code.substr(at, end - at);
        if (!std::regex_match(head, m, kClass)) continue;
        found.emplace_back(m[1].str(), m[2].str());
        positions.push_back(at);
      }
    }
    // The namespaces are found in one pass, in the order of the code.
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The keywords are searched one after the other, so the hits are not in text order. With a
    // class at 50 and a struct at 20, order is {1, 0} and the sorted positions are {20, 50};
    // namespaces[0] then belongs to found[1], hence the lookups through order[k] below.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    std::vector<std::size_t> sorted;
    for (std::size_t i : order) sorted.push_back(positions[i]);
    const std::vector<std::string> namespaces = NamespacesAt(code, sorted);
    for (std::size_t k = 0; k < order.size(); ++k) {
      ScannedClass c;
      c.name = namespaces[k] + found[order[k]].first;
      c.bases = SplitBases(found[order[k]].second);
      c.file = fs::relative(file.path, root).generic_string();
      classes.push_back(std::move(c));
    }
  }
  return classes;
}

// Repeats passes over the list until one adds nothing, so a class may stand before its base. With
// B : A listed ahead of A : Dialog and the root Dialog, the first pass finds A, the second B, the
// third ends the loop. Names are compared unqualified, as the bases are stored, so equal names in
// different namespaces count as one. The result keeps the order of the input.
std::vector<ScannedClass> DerivedFrom(const std::vector<ScannedClass>& all, const std::vector<std::string>& roots) {
  auto unqualified = [](const std::string& name) {
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  };
  std::set<std::string> reached(roots.begin(), roots.end());
  // Holds addresses of elements of the caller's list, so two classes with the same name stay
  // separate entries.
  std::set<const ScannedClass*> found;
  for (bool grew = true; grew;) {
    grew = false;
    for (const ScannedClass& c : all) {
      if (found.count(&c)) continue;
      if (std::any_of(c.bases.begin(), c.bases.end(), [&](const std::string& b) { return reached.count(b) > 0; })) {
        found.insert(&c);
        reached.insert(unqualified(c.name));
        grew = true;
      }
    }
  }
  std::vector<ScannedClass> derived;
  for (const ScannedClass& c : all)
    if (found.count(&c)) derived.push_back(c);
  return derived;
}

namespace {

// A class declared in a .cpp file has just that one, as replacing the extension changes nothing; a
// header adds its .cpp only if that exists.
std::vector<fs::path> OwnFiles(const std::string& root, const ScannedClass& c) {
  fs::path declaring = fs::path(root) / c.file;
  std::vector<fs::path> own{declaring};
  fs::path source = declaring;
  source.replace_extension(".cpp");
  if (source != declaring && fs::exists(source)) own.push_back(source);
  return own;
}

}  // namespace

std::vector<std::string> IncludesOf(const std::string& root, const ScannedClass& c) {
  // Matches quoted includes only; those in angle brackets are left out. An include found in both
  // files is listed twice.
  static const std::regex kInclude(R"re(#include\s*"([^"]+)")re");
  std::vector<std::string> includes;
  for (const fs::path& file : OwnFiles(root, c)) {
    const std::string text = ReadFile(file);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kInclude); it != std::sregex_iterator(); ++it)
      includes.push_back((*it)[1].str());
  }
  return includes;
}

std::vector<std::string> FilesNaming(const std::string& root, const ScannedClass& c) {
  const auto colon = c.name.rfind("::");
  const std::string name = colon == std::string::npos ? c.name : c.name.substr(colon + 2);
  // The name can go into the pattern unescaped, because the scan accepts only letters, digits and
  // underscores in it.
  const std::regex word("\\b" + name + "\\b");
  const std::vector<fs::path> own = OwnFiles(root, c);
  std::vector<std::string> naming;
  for (const SourceFile& file : Sources(root)) {
    // Paths are compared as written, without resolving them, so the root must be spelled as it was
    // for the scan's file names to join up with the cached paths.
    if (std::find(own.begin(), own.end(), file.path) != own.end()) continue;
    // The plain search comes first as a cheap filter, so the slower regex runs only on files that
    // contain the name at all.
    if (file.code.find(name) != std::string::npos && std::regex_search(file.code, word))
      naming.push_back(fs::relative(file.path, root).generic_string());
  }
  return naming;
}

}  // namespace linktest
