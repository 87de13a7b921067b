/*
 * Fills Qt menus from row tables and finds their actions again by command number. The builders
 * store each command as a dynamic property on its action, and the lookup reads that same property.
 */
#include "kit/PopupMenus.h"

#include <QMenu>

#include "ui_helpers/LangTexts.h"

namespace {
constexpr const char* kCommandProperty = "command";
}

QAction* FindMenuCommand(QMenu* menu, unsigned command) {
  if (!menu) return nullptr;
  for (QAction* action : menu->actions()) {
    // An entry that opens a submenu is searched inside and its own property is never compared; the
    // search goes on with the next entry when nothing matches there.
    if (action->menu()) {
      if (QAction* inner = FindMenuCommand(action->menu(), command)) return inner;
    } else if (!action->isSeparator() && action->property(kCommandProperty).toUInt() == command) {
      return action;
    }
  }
  return nullptr;
}

void RebuildPopupMenu(QMenu* menu, std::span<const PopupMenuItem> rows) {
  if (!menu) return;
  menu->clear();
  for (const PopupMenuItem& row : rows) {
    if (row.separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(LoadLangString(row.stringId)));
    action->setProperty(kCommandProperty, row.command);
  }
}

unsigned BuildCheckedPopupMenu(QMenu* menu, std::span<const MenuCommandItem> rows, int marked) {
  if (!menu) return 0;
  menu->clear();
  unsigned markedCommand = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QAction* action = menu->addAction(QString::fromStdString(LoadLangString(rows[i].stringId)));
    action->setProperty(kCommandProperty, rows[i].command);
    action->setCheckable(true);
    // A negative or too large index matches no row, so the result stays 0.
    if (static_cast<int>(i) == marked) {
      action->setChecked(true);
      markedCommand = rows[i].command;
    }
  }
  return markedCommand;
}

// Call this after a rebuild of the parent menu, because the rebuild clears its entries.
void AppendViewModeMenu(QMenu* menu, QMenu* submenu) {
  if (!menu || !submenu) return;
  submenu->setTitle(QString::fromStdString(LoadLangString(IDS_VIEW_MODE)));
  menu->addMenu(submenu);
}
