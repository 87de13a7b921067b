#include "ui_helpers/ui/LangTextCtrls.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/Prompts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QAction* FindCommand(QMenu* menu, int commandId) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) {
      if (QAction* found = FindCommand(sub, commandId)) return found;
    } else if (!action->isSeparator() && MenuCommandId(action) == commandId) {
      return action;
    }
  }
  return nullptr;
}

}  // namespace

// ---- Texts into windows, controls, menus, lists and buffers ----

std::string SetWindowTextFromId(QWidget* window, unsigned id) {
  std::string text = LoadLangString(id);
  platform::SetWidgetText(window, text);
  return text;
}

std::string SetCtrlTextFromId(QWidget* control, unsigned id, bool colon) {
  std::string text = LoadLangString(id);
  platform::SetWidgetText(control, colon ? text + ":" : text);
  return text;
}

void SetTitleFromId(QWidget* window, unsigned id) {
  if (window) window->setWindowTitle(Q(LoadLangString(id)));
}

void SetPageCaptionId(platform::PropertyPage* page, unsigned id) {
  if (page) page->SetCaption(LoadLangString(id));
}

void SetDlgTextsFromIds(platform::Dialog& dialog, std::span<const int> controlIds,
                        std::span<QWidget*> controlSlots, std::span<const unsigned> stringIds) {
  std::size_t n = std::min(controlIds.size(), stringIds.size());
  for (std::size_t i = 0; i < n; ++i) {
    QWidget* control = dialog.Control(controlIds[i]);
    if (i < controlSlots.size()) controlSlots[i] = control;
    platform::SetWidgetText(control, LoadLangString(stringIds[i]));
  }
}

void SetOkCancelTexts(QAbstractButton* first, QAbstractButton* second, bool creationMode) {
  platform::SetWidgetText(first, LoadLangString(creationMode ? 135 : 1128));   // Create / OK
  platform::SetWidgetText(second, LoadLangString(creationMode ? 136 : 384));   // Exit / Cancel
}

void AddComboStringId(QComboBox* combo, unsigned id) {
  if (combo) combo->addItem(Q(LoadLangString(id)));
}

void SetListCtrlTextId(QTreeWidget* list, int row, int column, unsigned id) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  if (QTreeWidgetItem* item = list->topLevelItem(row)) item->setText(column, Q(LoadLangString(id)));
}

void SetListCtrlTextId(QTableWidget* list, int row, int column, unsigned id) {
  if (!list || row < 0 || row >= list->rowCount() || column < 0 || column >= list->columnCount()) return;
  QTableWidgetItem* item = list->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    list->setItem(row, column, item);
  }
  item->setText(Q(LoadLangString(id)));
}

void InsertListRowId(QTreeWidget* list, int row, unsigned id) {
  if (!list) return;
  int count = list->topLevelItemCount();
  if (row < 0 || row > count) row = count;
  auto* item = new QTreeWidgetItem();
  item->setText(0, Q(LoadLangString(id)));
  list->insertTopLevelItem(row, item);
}

void InsertListRowId(QTableWidget* list, int row, unsigned id) {
  if (!list) return;
  int count = list->rowCount();
  if (row < 0 || row > count) row = count;
  list->insertRow(row);
  if (list->columnCount() > 0) list->setItem(row, 0, new QTableWidgetItem(Q(LoadLangString(id))));
}

void AppendMenuFromId(QMenu* menu, int commandId, unsigned id) {
  if (!menu) return;
  QAction* action = menu->addAction(Q(LoadLangString(id)));
  action->setData(commandId);
}

void ModifyMenuText(QMenu* menu, int commandId, unsigned id) {
  if (!menu) return;
  if (QAction* action = FindCommand(menu, commandId)) action->setText(Q(LoadLangString(id)));
}

int MenuCommandId(const QAction* action) {
  if (!action) return -1;
  bool ok = false;
  int command = action->data().toInt(&ok);
  return ok ? command : -1;
}

bool RefuseControl(platform::Dialog& dialog, unsigned stringId, int controlId) {
  MessageBoxOkId(stringId);
  dialog.FocusControl(controlId);
  return false;
}

bool RefuseUsedName(platform::Dialog& dialog, std::string_view name, const std::vector<std::string>& used,
                    unsigned labelId, int controlId) {
  std::string message;
  if (CheckNameUnique(name, used, LoadLangString(labelId), message)) return true;
  platform::ShowPrompt(message, kAppCaption, platform::MB_OK);
  dialog.FocusControl(controlId);
  return false;
}
