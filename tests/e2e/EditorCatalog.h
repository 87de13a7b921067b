#pragma once
// Every editor the user reaches: the classes of the dialogs and of the
// sheets' pages that the nothing-before-OK walk opens, each with the part
// of the walk that must open it (that part fails when it did not, and for a
// class it opened that is missing here). The catalog's own test finds the
// dialog and page classes from the sources and fails for one that is
// neither here nor named with a checked reason (a base, a window that edits
// no configuration). The sweeps that must cover every editor (the merge of
// saves, the creations, Apply) walk this list and fail for a class without
// a case or a reason.
#include <string>
#include <vector>

namespace linktest {

// The parts of the walk.
enum class EditorWalk {
  TableMenus,             // every command of every table's menus
  MainMenu,               // the main menu's dialogs
  TreeLeaves,             // the leaves that open from the tree alone
  Drawing,                // every card, module and port of the equipment drawing
  OffLineHighestProfile,  // the office off line, at the highest profile
  ExpansionUnit,          // an expansion unit (system types 10 to 12)
  AskedAtCreate,          // the dialogs a creation asks when Create is pressed, cancelled there
};

// The class names, sorted.
const std::vector<std::string>& EditorClasses();

// Whether the class is in the catalog.
bool InEditorCatalog(const std::string& className);

// The classes that part of the walk must open, sorted.
std::vector<std::string> EditorsOpenedBy(EditorWalk walk);

}  // namespace linktest
