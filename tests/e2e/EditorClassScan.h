#pragma once
// The window classes the program's sources declare: every class derived,
// directly or through other classes of the sources, from a dialog class of
// the platform layer or of Qt. The editor catalog's test holds this list
// against the classes the nothing-before-OK walk opens.
#include <map>
#include <string>
#include <vector>

namespace linktest {

struct ScannedClass {
  std::string name;                // as the tests' ClassName prints it ("store::CReload")
  std::vector<std::string> bases;  // the bases as written, without template arguments
  std::string file;                // the file that declares it, below the clone's root
};

// Every class and struct with bases that the files below `root`/src declare.
std::vector<ScannedClass> ScanClassesWithBases(const std::string& root);

// The classes of `all` derived from one of `roots` (unqualified names),
// directly or through other classes of `all`.
std::vector<ScannedClass> DerivedFrom(const std::vector<ScannedClass>& all, const std::vector<std::string>& roots);

// The headers a class's files include: its declaring file and the source
// file of the same name beside it ("kit/ViewHooks.h", ...).
std::vector<std::string> IncludesOf(const std::string& root, const ScannedClass& c);

// The files below `root`/src, other than the class's own two, whose code
// names the class (its unqualified name as a whole word).
std::vector<std::string> FilesNaming(const std::string& root, const ScannedClass& c);

}  // namespace linktest
