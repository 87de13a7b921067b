/*
 * Keeps a map from table kind to an EraseKind, the texts and callbacks that say how rows of that
 * kind are erased. Extensions are built in and other kinds are added by registration. An
 * EraseOutcome carries the need for a reset from eraseOne to afterwards.
 */
#include "shell/EraseTable.h"

#include <map>

#include "extensions/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "shell/DialogCommands.h"
#include "shell/NexaloApp.h"
#include "shell/PhoneResets.h"
#include "shell/Tree.h"
#include "store/PbxLink.h"
#include "ui_helpers/PageHelpers.h"

namespace {

std::map<int, EraseKind> BuiltInKinds() { return {{TK_EXTENSIONS, ExtensionEraseKind()}}; }

// Built on first use, so a kind can be registered before any lookup has taken place.
std::map<int, EraseKind>& Kinds() {
  static std::map<int, EraseKind> kinds = BuiltInKinds();
  return kinds;
}

// An IP phone of a PBX before generation 5 loads its settings only at a restart.
void NoteResetAfterErase(const EraseOutcome& outcome) {
  CNexaloApp& app = theApp();
  // Generation 4 while connected notes the reset; generation 5, or any generation off line, does
  // not.
  if (outcome.resetNeeded && app.PbxGeneration < 5 && PbxLink().IsConnected())
    NoteResetRequired(1201, app.ResetPending);  // The new setting will be effective only after pabx's reset
}

}  // namespace

// Registering a kind again replaces its entry, the built-in one included.
void RegisterEraseKind(int kind, EraseKind entry) { Kinds()[kind] = std::move(entry); }

// The pointer leads into the map: adding other kinds leaves it valid, but ResetEraseKinds does
// not.
const EraseKind* FindEraseKind(int kind) {
  auto it = Kinds().find(kind);
  return it == Kinds().end() ? nullptr : &it->second;
}

void ResetEraseKinds() { Kinds() = BuiltInKinds(); }

EraseKind ExtensionEraseKind() {
  EraseKind kind;
  kind.titleId = 215;     // Extensions erase
  kind.questionId = 214;  // Are you sure you want to erase the following extension?
  kind.selectedKeys = [] {
    std::vector<std::uint16_t> keys;
    CTree* tree = TheTree();
    if (!tree) return keys;
    CExtensionTable& table = tree->extensions;
    // The tree's selection must be stored, flagged and adjusted before SelectedKeys turns it into
    // keys.
    table.selectedIndices = tree->GetSelectedIndices(TK_EXTENSIONS);
    table.hasSelectedIndices = true;
    table.AdjustSelection();
    table.SelectedKeys(keys);
    return keys;
  };
  kind.fill = [](QListWidget* list) {
    if (CExtensionTable* table = ConfigExtensionTable()) table->FillSelectedListBox(list);
  };
  kind.label = [](std::uint16_t key) -> std::optional<std::string> {
    CExtensionTable* table = ConfigExtensionTable();
    const CExtension* ext = table ? table->FindByKey(key) : nullptr;
    if (!ext) return std::nullopt;
    return platform::Cp1252ToUtf8(ext->GetLabel());
  };
  kind.lastToFirst = false;
  kind.eraseOne = [](std::uint16_t key, EraseOutcome& outcome) {
    CExtensionTable* table = ConfigExtensionTable();
    if (!table) return false;
    const CExtension* ext = table->FindByKey(key);
    // Noted before the deletion, because ext must not be used once its record is gone.
    const bool ipPhone = ext && ext->HasIpPhone();
    RemovePhoneReset(key);
    if (!DeleteExtension(*table, key)) return false;
    // Set only after a successful deletion, so a failed one asks for no reset.
    if (ipPhone) outcome.resetNeeded = true;
    return true;
  };
  kind.referenceType = kKeyTypeObject;
  kind.afterwards = [](const EraseOutcome& outcome) {
    platform::PostMessageTo(DialogTreeTarget(), platform::WM_REBUILD_TREE, 0, 0);
    NoteResetAfterErase(outcome);
  };
  return kind;
}
