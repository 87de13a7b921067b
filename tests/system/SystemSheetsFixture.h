#pragma once
// The System node's sheets and dialogs as the program opens them: a double
// click on the node's leaf, with a test in place of the user working the
// pages of the sheet; the writes and deletes the pages send are read back in
// order from a recording link (the connection itself stays off line unless a
// test says otherwise).
//
// The configuration: system type 6, a CPU card in position 0 with 15 trunk
// lines on its primary-rate port 0/02, and in positions 1 to 3 a plug-in
// card whose first module is a 4BCA with an extension on each port
// (numbers 200 up).
#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ModuleFixture.h"
#include "system/SystemTokens.h"

namespace systemtest {

class SystemSheetsFixture : public testsupport::ModuleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<testsupport::ConfigItem> Items() const override;

  // The leaf keys of the System node.
  static constexpr std::uint32_t kParameters = 0;
  static constexpr std::uint32_t kOptions = 1;
  static constexpr std::uint32_t kCharges = 2;
  static constexpr std::uint32_t kErrorMessages = 7;

  // Double-clicks the leaf; the sheet it opens is handed to `drive`, which
  // works it and presses its buttons. Returns the sheet's result, or -1 when
  // no sheet was shown.
  int RunSheet(std::uint32_t leafKey, const std::function<void(platform::PropertySheet&)>& drive);
  // The same, handing `drive` the sheet's page of class Page (made active
  // first, as a click on its tab does).
  template <class Page>
  int RunPage(std::uint32_t leafKey, const std::function<void(platform::PropertySheet&, Page&)>& drive) {
    return RunSheet(leafKey, [&](platform::PropertySheet& sheet) {
      Page* page = nullptr;
      for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<Page*>(sheet.Page(i));
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(page)));
      drive(sheet, *page);
    });
  }
  // The captions of the sheet's pages, in order.
  static std::vector<std::string> Captions(const platform::PropertySheet& sheet);

  // Presses OK; true when the sheet closed with OK.
  static bool PressOk(platform::PropertySheet& sheet) {
    sheet.PressButton(platform::IDOK);
    return sheet.result() == platform::IDOK;
  }
  // Chooses a combo row as the user does.
  static void Choose(platform::Dialog& dialog, int combo, int row);
  // Chooses the combo row of that text.
  static void ChooseText(platform::Dialog& dialog, int combo, const std::string& text);
  // The text of the chosen row, "<none>" without one.
  static std::string Chosen(const platform::Dialog& dialog, int combo);
  // Clicks a box or radio as the user does.
  static void Click(platform::Dialog& dialog, int id) { dialog.PressButton(id); }

  // The system record of the configuration image.
  static const CSystemRecord& Record() { return TheConfigImage().system.Record(); }
  // A system number as the PBX holds it: stored and applied as a read does.
  static void StoreSystemNumber(std::uint16_t token, std::uint32_t value) {
    testsupport::LoadItems(testsupport::ConfigBuilder().Number(token, 0x0500, value).Items());
  }
  static void StoreSystemText(std::uint16_t token, const std::string& text) {
    testsupport::LoadItems(testsupport::ConfigBuilder().Text(token, 0x0500, text).Items());
  }
  // A system item the PBX does not hold: removed and forgotten, as a read
  // without it gives.
  static void RemoveSystemItem(std::uint16_t token);
  // Every write and delete sent since the last call (the NULs between the
  // fields of a value as "|").
  std::vector<std::string> TakeSent();
  // The stored value of a system item as text (NULs as "|"), or "<absent>".
  static std::string Stored(std::uint16_t token, std::uint16_t id = 0x0500);

  testsupport::FakeLink link;
};

}  // namespace systemtest
