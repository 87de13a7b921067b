#pragma once
// The sweep of "nothing reaches the PBX before OK": every sheet and record
// dialog the user reaches (the tables' menus, the System node's leaves, the
// equipment drawing) is opened on the office read from the fake PBX, each
// page visited untouched, then each field changed in turn and its page left,
// every question answered Yes, then every button pressed with every question
// answered No or Cancel, and the editor cancelled: the PBX got no write and
// no delete, and the data memory is as it was.
#include <QPointer>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "platform/ui/Dialog.h"

namespace linktest {

// The fields a user changes on a page or dialog (an edit's text, a combo's
// row, a box or a radio button), in the order the window holds them.
std::vector<QPointer<QWidget>> FieldsOf(QWidget& page);

// Drives every modal dialog that opens while it is installed: the first one
// as above, the ones that open from it have their fields changed (a dialog,
// not a sheet) and are cancelled, and anything deeper is cancelled. A
// sheet's pages are all shown untouched (`changedPage` -1); or the fields of
// the one page `changedPage` are changed in turn, the page left after each (a changed
// field may make the page refuse to be left, so each page is changed in a
// sheet of its own). A dialog that is not a sheet has its fields changed
// when `changedPage` is 0.
// Every push button of the page or dialog is pressed (a list's Add, Modify
// and Erase with the first row of every list selected, a button that opens
// a further editor, one that generates or resets): those that show as it
// opens first, one that a changed field shows when it shows; each question
// a button asks is answered No or Cancel.
class CancelAfterEveryField {
 public:
  explicit CancelAfterEveryField(int changedPage);
  ~CancelAfterEveryField();
  CancelAfterEveryField(const CancelAfterEveryField&) = delete;
  CancelAfterEveryField& operator=(const CancelAfterEveryField&) = delete;

  // The classes of the dialogs that opened, in order (nested ones too).
  const std::vector<std::string>& Opened() const { return opened_; }
  // The sheets' tabs visited, "class/caption".
  const std::vector<std::string>& Pages() const { return pages_; }
  // How many fields were changed.
  int Changed() const { return changed_; }
  // How many buttons were pressed.
  int Pressed() const { return pressed_; }
  // The number of pages of the sheet that opened first (0: not a sheet).
  int PageCount() const { return pageCount_; }

 private:
  int Drive(platform::Dialog& dialog);
  void ChangeEveryField(platform::Dialog& page, const std::function<void()>& leave);
  void PressButtons(platform::Dialog& page, const std::function<bool()>& stopped, const std::set<QWidget*>& skipped,
                    std::set<QWidget*>& pressed);
  void ChangeAndPress(platform::Dialog& page, const std::function<void()>& leave, const std::function<bool()>& stopped);

  std::vector<std::string> opened_;
  std::vector<std::string> pages_;
  int changedPage_;
  int depth_ = 0;
  int changed_ = 0;
  int pressed_ = 0;
  int pageCount_ = 0;
  bool pressing_ = false;
};

}  // namespace linktest
