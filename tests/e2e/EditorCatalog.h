#pragma once
// Every editor the user reaches: the classes of the dialogs and of the
// sheets' pages that the nothing-before-OK walk opens from the menus, the
// tree and the equipment drawing. That walk fails for a class missing here,
// so a new editor is named here first; the sweeps that must cover every
// editor (the merge of saves, the creations) walk this list and fail for a
// class without a case or a reason. An editor reached only through a button
// of another one (which the walk does not press) may be named here too.
#include <string>
#include <vector>

namespace linktest {

// The class names, sorted.
const std::vector<std::string>& EditorClasses();

// Whether the class is in the catalog.
bool InEditorCatalog(const std::string& className);

}  // namespace linktest
