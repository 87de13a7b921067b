// The PBX's texts cross into the program and back through PbxText alone
// (PbxText::FromUi and PbxText::ToUi). The code-page conversions beneath it,
// platform::Utf8ToCp1252 (and its lossy form) and platform::Cp1252ToUtf8, are called in src/ only
// by the platform layer and by the files listed here: those that read or
// write a file format of their own in Windows-1252, whose texts are not the
// PBX's. A call in any other file fails, and so does an entry of the list
// whose file no longer calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../../support/SourceTree.h"

namespace fs = std::filesystem;

namespace {

// Files that convert the texts of a file format of their own, kept in
// Windows-1252, that never reach the PBX.
const std::set<std::string> kFileFormats = {
    // The configuration document: the program's words into its Windows-1252
    // file (the PBX's texts go in as they are held).
    "document/DocumentWriter.cpp",
    "document/DocumentRows.cpp",
    // The connection book: its file holds the names and numbers of the
    // book's entries in Windows-1252; the dialogs show and take them, the
    // dial-up command gets a number.
    "connection/ui/ConnDlg.cpp",
    "connection/ui/ConnEdit.cpp",
    "connection/ui/RasDial.cpp",
};

// The files below src/ (outside src/platform/) that call a code-page
// conversion, each with the line of its first call. Comments are left out.
std::map<std::string, int> ScanFiles() {
  static const std::regex call(R"(\b(Utf8ToCp1252|Utf8ToCp1252Lossy|Cp1252ToUtf8)\s*\()");
  std::map<std::string, int> files;
  const fs::path src = fs::path(testsupport::SourceTree()) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    if (file.rfind("platform/", 0) == 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    bool inBlockComment = false;
    for (int number = 1; std::getline(in, line); ++number) {
      // Most lines neither call nor open or close a comment.
      if (line.find("Cp1252") == std::string::npos && line.find("/*") == std::string::npos &&
          line.find("*/") == std::string::npos)
        continue;
      std::string code;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (inBlockComment) {
          if (line.compare(i, 2, "*/") == 0) {
            inBlockComment = false;
            ++i;
          }
          continue;
        }
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
          inBlockComment = true;
          ++i;
          continue;
        }
        code.push_back(line[i]);
      }
      if (std::regex_search(code, call)) {
        files.emplace(file, number);
        break;
      }
    }
  }
  return files;
}

const std::map<std::string, int>& FilesThatConvert() {
  static const std::map<std::string, int> files = ScanFiles();
  return files;
}

TEST(TextConversionCallersTest, OnlyPbxTextAndTheListedFileFormatsConvertTexts) {
  const std::map<std::string, int>& files = FilesThatConvert();
  // The file formats call them: a scan that finds nothing read no source.
  ASSERT_FALSE(files.empty()) << "no source read under " << testsupport::SourceTree();
  for (const auto& [file, line] : files)
    if (!kFileFormats.count(file))
      ADD_FAILURE() << "src/" << file << ":" << line
                    << " converts a text by hand: a PBX text goes through PbxText (FromUi, ToUi)";
}

TEST(TextConversionCallersTest, EveryListedFileStillConverts) {
  const std::map<std::string, int>& files = FilesThatConvert();
  for (const std::string& file : kFileFormats)
    if (!files.count(file))
      ADD_FAILURE() << "src/" << file << " no longer converts texts by hand: take it off the list";
}

}  // namespace
