#pragma once
// What the user arranged on a property page beside its values: the rows
// selected in its lists and the one scrolled to, and the tab shown in its tab
// widgets. A page filled again from the stored items after a save gets them
// back, so that it stays as the user left it.
#include <QPointer>
#include <QStringList>
#include <string>
#include <vector>

class QTabWidget;
class QTreeWidget;
class QWidget;

namespace platform {

class ListBox;

class PropertyPageView {
 public:
  // Takes the view of the page's lists and tab widgets as they are now.
  explicit PropertyPageView(const QWidget& page);

  // Selects again, in each list that still holds them, the rows that were
  // selected (found by their texts), each list in the order the page made
  // them. A list whose selection changes announces it as a click does, so
  // that what the page shows for the selected row (a mode's routes) follows
  // before the lists after it are restored.
  void Restore() const;

 private:
  struct ListRows {
    QPointer<ListBox> list;
    std::vector<std::string> selected;
    int scrolled = 0;
  };
  struct ReportRows {
    QPointer<QTreeWidget> list;
    std::vector<QStringList> selected;
    QStringList current;
    int scrolled = 0;
  };
  struct Tab {
    QPointer<QTabWidget> tabs;
    int index = -1;
  };
  std::vector<ListRows> lists_;
  std::vector<ReportRows> reports_;
  std::vector<Tab> tabs_;
};

}  // namespace platform
