// The erase entry of the extensions: the selected rows in list order, each
// deleted with every reference to it, then the tree rebuilt.
#include "extensions/ExtensionDelete.h"
#include "extensions/ui/ExtensionTable.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/AppViews.h"
#include "ip/ui/PhoneResets.h"
#include "shell/Tree.h"
#include "store/ConfigImage.h"

// Completes the general erase template with the steps particular to extensions. The selection and
// list box steps capture this table, so the returned kind must not be used after the table is
// gone.
std::optional<EraseKind> CExtensionTable::EraseEntry() {
  EraseKind kind = EraseKindTemplate(TK_EXTENSIONS);
  kind.selectedKeys = [this] {
    std::vector<std::uint16_t> keys;
    // Without a tree the indices read earlier stay in use. The selection is adjusted before the
    // keys are taken from it.
    if (CTree* tree = TheTree()) selectedIndices = tree->GetSelectedIndices(TK_EXTENSIONS);
    hasSelectedIndices = true;
    AdjustSelection();
    SelectedKeys(keys);
    return keys;
  };
  kind.fill = [this](QListWidget* list) { FillSelectedListBox(list); };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    if (!ext) return std::nullopt;
    return platform::Cp1252ToUtf8(ext->GetLabel());
  };
  kind.eraseOne = [](std::uint16_t key, EraseOutcome& outcome) {
    CExtensionRecords& records = TheConfigImage().extensions;
    const CExtension* ext = records.FindByKey(key);
    // Read before the deletion, since the record may not be touched once DeleteExtension has run.
    const bool ipPhone = ext && ext->HasIpPhone();
    RemovePhoneReset(key);
    if (!DeleteExtension(records, key)) return false;
    if (ipPhone) outcome.resetNeeded = true;
    return true;
  };
  kind.afterwards = [](const EraseOutcome& outcome) {
    // Posted rather than called, so the tree is rebuilt after the current handler has returned.
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 0, 0);
    NoteResetAfterErase(outcome);
  };
  return kind;
}
