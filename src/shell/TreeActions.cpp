// The navigation tree's actions on the selection: open, context menus, the
// profile rule that holds them, erase, the list's column sort, the rebuild
// after a change of language, and the tree's posted messages that run them.

#include <QScrollBar>

#include "connection/LinkState.h"
#include "image/ConfigImage.h"
#include "system/EquipmentModel.h"
#include "platform/Texts.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/Tab.h"
#include "kit/ViewHooks.h"
#include "shell/Tree.h"
#include "kit/ViewModeMenus.h"
#include "ui_helpers/ui/PageHelpers.h"

bool CTree::IsHeldByProfile(int kind, bool open, bool isLeaf) const {
  if (!connection::IsConnected() || IsProfileAboveUser()) return false;
  const TableKindInfo& info = Module(kind)->Info();
  if (!info.asksProfile) return false;
  if (!open && isLeaf && !info.leafMenuAsksProfile) return false;
  return true;
}

void CTree::OpenItem(int kind, int leafIndex) {
  CTableModule* module = Module(kind);
  if (!module) return;
  HidePopups();
  if (IsHeldByProfile(kind, true, true)) {
    // The leaf is found again by its key: the records may be sorted anew
    // while the profile is asked for.
    const auto& leaves = Root(kind).leaves;
    held.key = leafIndex >= 0 && leafIndex < static_cast<int>(leaves.size())
                   ? static_cast<std::uint16_t>(leaves[static_cast<std::size_t>(leafIndex)]->key)
                   : 0;
    held.index = leafIndex;
    platform::PostMessageTo(AppMessageTarget(), platform::WM_ASK_PROFILE, static_cast<platform::WPARAM>(kind), 1);
    return;
  }
  if (!module->Info().opensLeaves) return;
  module->OnOpenItem(leafIndex);
}

void CTree::ShowContextMenu(int kind, bool isLeaf, int x, int y) {
  CTableModule* module = Module(kind);
  if (!module) return;
  if (IsHeldByProfile(kind, false, isLeaf)) {
    held.index = isLeaf ? 1 : 0;
    held.x = x;
    held.y = y;
    platform::PostMessageTo(AppMessageTarget(), platform::WM_ASK_PROFILE, static_cast<platform::WPARAM>(kind), 0);
    return;
  }
  if (!module->Info().hasMenus) return;
  module->TrackMenu(isLeaf, x, y);
}

void CTree::OnProfileGranted(int kind, bool open) {
  // A kind without a root (Intercall when not enabled) has nothing to continue.
  if (!IsTableKind(kind) || !Root(kind).rootItem) return;
  if (!open) {
    ShowContextMenu(kind, held.index != 0, held.x, held.y);
    return;
  }
  CTreeRoot& root = Root(kind);
  int index = held.index;
  // The records may have been sorted anew while the prompt was open.
  for (std::size_t i = 0; i < root.leaves.size(); ++i) {
    if (static_cast<std::uint16_t>(root.leaves[i]->key) == held.key) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0 || index >= static_cast<int>(root.leaves.size())) return;
  CTreeLeaf& leaf = *root.leaves[static_cast<std::size_t>(index)];
  leaf.selected = 1;
  root.anchorItem = leaf.item;
  Redraw();
  OpenItem(kind, index);  // asks again when the profile is still User
}

bool CTree::EraseSelected() {
  const int kind = theApp().SelectedTableKind;
  if (!IsTableKind(kind) || Module(kind)->Info().eraseTitleId == 0) return false;
  // The table's Erase decides, with the same rule as its menu item.
  Module(kind)->OnCommand(ID_ERASE);
  return true;
}

void CTree::SortShownTable(int column) {
  const int kind = theApp().TableFamily;
  CTab* tab = TheTab();
  if (!IsTableKind(kind) || !tab || column < 0) return;
  const int scroll = tab->horizontalScrollBar()->value();
  const TableSortState& state = tab->SortState(kind, tab->CurrentViewOf(kind));
  const ListSort sort = ClickedListSort(state.sort, column);
  tab->SetSortMark(kind, sort.column, sort.direction);
  if (Module(kind)->Info().hasList) Module(kind)->SortRows(sort.column, sort.Ascending());
  // The refill may have rebuilt the columns: lay them out before scrolling back.
  tab->doItemsLayout();
  tab->horizontalScrollBar()->setValue(scroll);
  Redraw();
}

void CTree::OnLanguageChanged() {
  CNexaloApp& app = theApp();
  // Card and port names, and the echo entries' names, in the new language.
  ReloadEquipmentNames();
  TheConfigImage().system.ReloadEchoNames();

  // Every leaf and item goes; the modules build their menus, view-mode
  // submenus included, anew in Init.
  for (int kind = 0; kind < kTableKindCount; ++kind) {
    DeleteLeaves(kind);
    CTreeRoot& root = Root(kind);
    root.rootItem = nullptr;
    root.textRect = QRect();
    root.rootSelected = 0;
  }
  clear();

  InitTables();
  RebuildAll(false);

  for (int kind = 0; kind < kTableKindCount; ++kind) Root(kind).rootSelected = kind == TK_EXTENSIONS ? 1 : 0;
  app.SelectedTableKind = TK_EXTENSIONS;
  app.TableFamily = TK_EXTENSIONS;
  UncheckTableMenus(true);

  if (CSplitterFrame* frame = CSplitterFrame::Instance())
    frame->LoadLangMenu(platform::UiLanguage() == platform::kLangEnglish);
  ShowEquipment();
  platform::PostMessageTo(ViewHooks().equipmentView, platform::WM_REDRAW_EQUIPMENT, 0, 0);
  Redraw();
}

void CTree::OnTargetMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_REFRESH_TABLE: {
      if (wParam >= static_cast<platform::WPARAM>(kTableKindCount)) return;
      const int kind = static_cast<int>(wParam);
      // A kind without rows is the shown table too, though the list keeps
      // the rows it holds.
      NoteListShows(kind);
      RefreshTable(kind, lParam == 1);
      return;
    }
    case platform::WM_REBUILD_TREE:
      RebuildAll(wParam != 0);
      return;
    case platform::WM_SORT_TABLE:
      SortShownTable(static_cast<int>(wParam));
      return;
    case platform::WM_CONTINUE_AFTER_PROFILE:
      if (wParam < static_cast<platform::WPARAM>(kTableKindCount)) OnProfileGranted(static_cast<int>(wParam), lParam == 1);
      return;
    case platform::WM_LANGUAGE_CHANGED:
      OnLanguageChanged();
      return;
    default:
      return;
  }
}
