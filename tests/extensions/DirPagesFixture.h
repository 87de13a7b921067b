#pragma once
// The extension table with two local extensions, the directory pages as the
// program offers them, and helpers to run the property sheet on a page
// and to read lists and stored items.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ExtensionTableFixture.h"
#include "support/ConfigFixture.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ReportList.h"
#include "kit/RecordSheet.h"
#include "support/StoredItems.h"

namespace testsupport {

class DirPagesFixture : public ExtensionTableFixture {
 protected:
  static constexpr std::uint16_t kA = 0x8001;  // "201" Anna
  static constexpr std::uint16_t kB = 0x8002;  // "202" Bruno
  static constexpr unsigned kDirPage = 32801;
  static constexpr unsigned kAcdPage = 32803;
  static constexpr unsigned kSharedPage = 32865;

  void SetUp() override {
    ExtensionTableFixture::SetUp();
    SetModes(0, 2);
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    // Any dialog a test does not expect fails it instead of waiting.
    platform::Dialog::SetFallbackModalHook([](platform::Dialog& d) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return platform::IDCANCEL;
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    ExtensionTableFixture::TearDown();
  }

  // Selects the extensions and runs the sheet of the page command; `body`
  // gets the sheet with its active page initialised. The sheet ends with OK
  // unless `body` ended it.
  void RunSheet(unsigned command, const std::vector<std::uint16_t>& keys,
                const std::function<void(platform::PropertySheet&)>& body) {
    ShowView(kViewDefault);
    Select(keys);
    bool ran = false;
    platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
      ran = true;
      body(sheet);
      if (sheet.result() == 0) sheet.PressButton(platform::IDOK);
      return sheet.result();
    });
    Table().OnCommand(command);
    EXPECT_TRUE(ran) << "no sheet for " << command;
  }
  template <class Page>
  static Page& ActiveAs(platform::PropertySheet& sheet) {
    auto* page = dynamic_cast<Page*>(sheet.ActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
  }

  static std::vector<std::string> ColumnTexts(const platform::ReportList* list, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < list->RowCount(); ++r) texts.push_back(list->CellText(r, column).toStdString());
    return texts;
  }
  static std::vector<std::int64_t> SelectedRows(const platform::ReportList* list) { return list->SelectedData(); }
  // A stored value with its fields separated by "|" ("<none>" when absent).
  static std::string Fields(std::uint16_t token, std::uint16_t id) { return StoredFieldsWithoutEnd(token, id); }
};

}  // namespace testsupport
