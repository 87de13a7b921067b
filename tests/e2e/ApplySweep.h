#pragma once
// The sweep of "after Apply a page counts from what is stored": every sheet
// the user reaches is opened on the office read from the fake PBX and each
// of its pages driven field by field. A field is changed, applied, put back
// as it stood and applied again: every item reads back as before the change
// (an absent item and the value a page writes for absence, all fields 0 or
// empty, count as equal). A combo of three rows or more is changed, applied,
// changed to a third row and applied: the sheet opened again shows that row.
// Fields whose rules change other fields are checked by a coupling of their
// own instead of the round trip.
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "support/ConfigFixture.h"

namespace linktest {

// The items as they stand now: the data memory, then the fake PBX's (keys
// token << 16 | id), and the records that the program made of them.
struct ItemsNow {
  testsupport::ConfigItemMap memory, pbx;
  std::string records;
};

// The differences between two item maps; "" when none. An absent item equals
// one whose fields are all 0 or empty, and, when `absenceWritten` (the page
// shows the same for both, or the records made of both are the same), any
// value: the value a page writes for the absence it showed.
std::string ItemDifferences(const testsupport::ConfigItemMap& before, const testsupport::ConfigItemMap& after,
                            bool absenceWritten);

// A field whose rules change other fields: checked by `check` on the live
// page (which may press Apply) instead of the round trip.
struct CoupledField {
  const char* page;  // class
  int control;
  const char* rule;
  std::function<void(platform::PropertySheet&, platform::PropertyPage&)> check;
};

// A list of separate rows filled from another list by two buttons: a row
// added, applied, taken out again and applied leaves every item as it was.
struct RowList {
  const char* page;  // class
  int available, list, add, remove;
};

class ApplyEveryField {
 public:
  enum class Mode { Discover, Drive, Reopen };
  // `items` reads the items now; `coupled` lists the coupled fields.
  ApplyEveryField(std::function<ItemsNow()> items, const std::vector<CoupledField>& coupled,
                  const std::vector<RowList>& rowLists);
  ~ApplyEveryField();
  ApplyEveryField(const ApplyEveryField&) = delete;
  ApplyEveryField& operator=(const ApplyEveryField&) = delete;

  // What the next opening does: Discover shows every page untouched and
  // cancels (the dialogs that are no sheet are cancelled); Drive sweeps
  // the fields of page `page` and ends with OK; Reopen checks the combos
  // left on a third row by the Drive before it, puts them back and ends
  // with OK.
  void Next(Mode mode, int page = -1) {
    mode_ = mode;
    page_ = page;
  }

  // Drive and Reopen show the page driven alone (the sheet's first page
  // shows as it opens): Apply then applies those two pages only. By
  // default they show every page first, as Discover does, and Apply
  // applies every page.
  void ShowOnlyThePageDriven() { onlyThePage_ = true; }

  // Whether the last Drive left combos on a third row for a Reopen.
  bool NeedsReopen() const { return !leftOn_.empty(); }

  // Findings of the openings so far.
  std::set<std::string> sheetPages;  // classes of the pages of sheets shown
  std::set<std::string> driven;      // classes of the pages whose fields were driven
  std::map<std::string, int> fieldsOf;  // fields driven, by class of their page
  std::vector<std::string> pages;    // "class/caption" of the last sheet, in order
  int fields = 0, roundTrips = 0, refused = 0, unchanged = 0, threeValued = 0, coupledChecked = 0;
  // Fields that showed no choice (no radio of the group checked, no combo
  // row chosen): once chosen, the user cannot take the choice back.
  int fromNothing = 0;
  int rowRoundTrips = 0;              // rows added and taken out again
  std::set<std::string> rowListsSeen;  // "class/list" of the lists driven
  std::set<std::string> coupledSeen;  // "class/control" of the coupled fields checked

 private:
  struct LeftOn {
    int field;
    int row, original;
    std::string text;  // the row's text (an editable combo shows it typed)
  };
  int Drive(platform::Dialog& dialog);
  void DriveFields(platform::PropertySheet& sheet, platform::PropertyPage& page);
  void Reopen(platform::PropertySheet& sheet, platform::PropertyPage& page);
  void DriveRows(platform::PropertySheet& sheet, platform::PropertyPage& page, const RowList& rows);
  bool ApplyNow(platform::PropertySheet& sheet);
  // Takes into the items at the start what changed since `before` on
  // purpose (a coupling, a choice made from none, a row put back), and
  // nothing of the other fields left changed meanwhile.
  void Rebase(const ItemsNow& before);
  // `sameView`: the page shows what it showed when `before` was taken.
  void ExpectItems(const ItemsNow& before, const std::string& what, bool sameView);
  const CoupledField* Coupled(platform::PropertyPage& page, const QWidget& field) const;

  std::function<ItemsNow()> items_;
  std::vector<CoupledField> coupled_;
  std::vector<RowList> rowLists_;
  Mode mode_ = Mode::Discover;
  int page_ = -1;
  bool onlyThePage_ = false;
  int depth_ = 0;
  std::vector<LeftOn> leftOn_;
  ItemsNow atStart_;
  std::vector<std::string> atStartView_;
};

}  // namespace linktest
