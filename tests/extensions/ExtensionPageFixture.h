#pragma once
// The extension table's property sheet run as the menu runs it, with a test
// in place of the user: the sheet opens on the page of a command for the
// selected extensions, the test works the page's controls and presses the
// sheet's buttons.
#include <QComboBox>
#include <functional>

#include "ExtensionTableFixture.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "kit/RecordSheet.h"

namespace testsupport {

class ExtensionPageFixture : public ExtensionTableFixture {
 protected:
  // Selects the keys, runs the page command and hands the sheet and its page
  // of class Page to `drive`. Returns the sheet's result (IDOK only when OK
  // closed it).
  template <class Page>
  int RunPage(unsigned command, const std::vector<std::uint16_t>& keys,
              const std::function<void(platform::PropertySheet&, Page&)>& drive) {
    Select(keys);
    int result = -1;
    bool ran = false;
    platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
      ran = true;
      Page* page = nullptr;
      for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<Page*>(sheet.Page(i));
      EXPECT_NE(page, nullptr);
      if (page) drive(sheet, *page);
      result = sheet.result();
      return result;
    });
    Table().OnCommand(command);
    platform::Dialog::SetModalHook<CRecordSheet>({});
    EXPECT_TRUE(ran) << "no sheet for command " << command;
    return result;
  }

  // Presses the sheet's OK; true when the sheet closed with OK.
  static bool PressOk(platform::PropertySheet& sheet) {
    sheet.PressButton(platform::IDOK);
    return sheet.result() == platform::IDOK;
  }

  // Chooses a combo row as the user does; false when the combo is disabled.
  static bool Choose(platform::Dialog& dialog, int combo, int row) {
    auto* box = dialog.ControlAs<QComboBox>(combo);
    if (!box || !box->isEnabled()) return false;
    box->setCurrentIndex(row);
    emit box->activated(row);
    return true;
  }
  // Chooses the row whose text begins with `text`.
  static bool ChooseText(platform::Dialog& dialog, int combo, const std::string& text) {
    auto* box = dialog.ControlAs<QComboBox>(combo);
    if (!box) return false;
    for (int row = 0; row < box->count(); ++row)
      if (box->itemText(row).toStdString().rfind(text, 0) == 0) return Choose(dialog, combo, row);
    return false;
  }
  static std::vector<std::string> Rows(platform::Dialog& dialog, int combo) {
    std::vector<std::string> rows;
    auto* box = dialog.ControlAs<QComboBox>(combo);
    for (int row = 0; box && row < box->count(); ++row) rows.push_back(box->itemText(row).toStdString());
    return rows;
  }
  static std::string Chosen(platform::Dialog& dialog, int combo) {
    auto* box = dialog.ControlAs<QComboBox>(combo);
    return box && box->currentIndex() >= 0 ? box->currentText().toStdString() : std::string("<none>");
  }
};

}  // namespace testsupport
