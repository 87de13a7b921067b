/*
 * Renders the configuration image as text twice, as it stands and after a rebuild from the stored
 * items, so that a test only has to compare two strings. ShownTables puts one table kind after
 * another into the program's single list and reads it there, while EditorTexts reads a modal
 * dialog from inside a hook; ImageAgainstDataMemory joins both with the record description. The
 * code works on the program's global tree, list and data memory and replaces modal hooks set
 * earlier, so a test that needs its own hooks sets them again afterwards.
 */
#include "support/ImageOracle.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <algorithm>
#include <sstream>
#include <vector>

#include "groups/ui/CpChoo.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "kit/ViewModeMenus.h"
#include "platform/Messages.h"
#include "platform/ui/Dialog.h"
#include "shell/AppViews.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"

namespace testsupport {
namespace {

// The kinds that have a list.
constexpr int kListedKinds[] = {TK_EXTENSIONS,   TK_GROUPS,         TK_TRUNK_LINES,    TK_TRUNK_NUMBERS,
                                TK_ROUTES,       TK_SYSTEM_TIMEOUTS, TK_NUMBERING_PLAN, TK_COMPANIES,
                                TK_PUBLIC_DIRECTORY, TK_BARRING_TABLES, TK_DDI,         TK_LEAST_COST_ROUTING,
                                TK_VPN,          TK_EXPANSIONS,     TK_WEB_RELAY};

// Reads the list's model. Each row becomes one string before the sort, so a row of 21 and Anna
// reads "   | 21 | Anna" below the unsorted headings.
std::string ShownList() {
  const CTab* tab = TheTab();
  const QAbstractItemModel* model = tab->model();
  std::ostringstream out;
  const int columns = model->columnCount();
  for (int c = 0; c < columns; ++c)
    out << " | " << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  out << "\n";
  std::vector<std::string> rows;
  for (int r = 0; r < model->rowCount(); ++r) {
    std::string row = "  ";
    for (int c = 0; c < columns; ++c) row += " | " + model->index(r, c).data(Qt::DisplayRole).toString().toStdString();
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  for (const std::string& row : rows) out << row << "\n";
  return out.str();
}

// The first matching cast decides how a control is written: a combo box showing Auto among three
// entries gives "combo Auto of 3". The search is recursive, so the line edit inside an editable
// combo box is listed as well.
void WidgetTexts(const QWidget& root, std::ostringstream& out) {
  for (const QWidget* w : root.findChildren<QWidget*>()) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      out << "edit " << edit->text().toStdString() << "\n";
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      out << "combo " << combo->currentText().toStdString() << " of " << combo->count() << "\n";
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      // Plain push buttons hold no state and are left out; a ticked box ends in 1, an unticked one
      // in 0.
      if (button->isCheckable()) out << "check " << button->text().toStdString() << " " << button->isChecked() << "\n";
    } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
      out << "text " << text->toPlainText().toStdString() << "\n";
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      const QAbstractItemModel* model = view->model();
      if (!model) continue;
      out << "list";
      for (int r = 0; r < model->rowCount(); ++r) {
        out << "\n ";
        for (int c = 0; c < model->columnCount(); ++c)
          out << " | " << model->index(r, c).data(Qt::DisplayRole).toString().toStdString();
      }
      out << "\n";
    }
  }
}

}  // namespace

std::string ShownTables() {
  std::ostringstream out;
  // The loop overwrites this global, so the number is kept here and put back at the end;
  // ShowTableFamily is not called again for it.
  const int shown = theApp().SelectedTableKind;
  // With several companies some views first ask for one: the current one
  // stays chosen, as the user closing the chooser leaves it.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
  for (int kind : kListedKinds) {
    theApp().SelectedTableKind = kind;
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
    const std::span<const unsigned> views = ViewModeItems(kind);
    // A kind without view modes is listed once, with no view number in its heading.
    if (views.empty()) {
      out << "== kind " << kind << "\n" << ShownList();
      continue;
    }
    for (unsigned command : views) {
      TheTree()->OnCommand(command, 0);
      platform::DrainPostedMessages();
      out << "== kind " << kind << " view " << command << "\n" << ShownList();
    }
    // Back to the first view mode, so that a later pass does not start from the last one the loop
    // chose.
    TheTree()->OnCommand(views.front(), 0);
    platform::DrainPostedMessages();
  }
  platform::Dialog::SetModalHookFor(typeid(CCpChoo), {});
  theApp().SelectedTableKind = shown;
  return out.str();
}

std::string EditorTexts(const std::function<void()>& open) {
  std::ostringstream out;
  platform::Dialog::ClearModalHooks();
  platform::Dialog::SetFallbackModalHook([&out](platform::Dialog& d) {
    if (auto* sheet = dynamic_cast<CRecordSheet*>(&d)) {
      for (int i = 0; i < sheet->PageCount(); ++i) {
        sheet->SetActivePage(i);
        out << "page " << i << "\n";
        WidgetTexts(*sheet->Page(i), out);
      }
    } else {
      WidgetTexts(d, out);
    }
    return platform::IDCANCEL;
  });
  open();
  // The hook refers to the local stream, so it must be gone before this function returns.
  platform::Dialog::SetFallbackModalHook({});
  platform::DrainPostedMessages();
  return out.str();
}

ImageAndStored ImageAgainstDataMemory(const std::function<void()>& openEditor) {
  ImageAndStored texts;
  // Every record field an item feeds, as the tables describe them, then
  // what the lists and the editor show.
  texts.image = TheConfigImage().DescribeRecords() + ShownTables();
  if (openEditor) texts.image += EditorTexts(openEditor);
  // The image anew from the items alone, as a read builds it.
  std::vector<ConfigItem> items;
  // Each value is copied into a string of its own, embedded NULs included, because the records it
  // comes from are cleared below.
  DataMem().ForEach([&items](const CDataMemRec& rec) {
    items.push_back({rec.Token(), rec.Id(), std::string(rec.ValueView())});
  });
  // The steps depend on their order: the tables go before the data they were built from, LoadItems
  // fills both memory and image, and the tree is rebuilt only once the load is finished.
  TheTree()->DestroyTables();
  DataMem().Clear();
  LoadItems(items);
  TheConfigImage().FinishLoad();
  TheTree()->RebuildAll(false);
  platform::DrainPostedMessages();
  texts.stored = TheConfigImage().DescribeRecords() + ShownTables();
  // The action runs a second time, now on rebuilt tables, so it has to find its leaf or record
  // anew and not keep a pointer from the first run.
  if (openEditor) texts.stored += EditorTexts(openEditor);
  return texts;
}

}  // namespace testsupport
