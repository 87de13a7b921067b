/*
 * Runs a test's code inside a modal sheet: the hook is set before the menu command opens the sheet
 * and removed once the command returns.
 */
#include "support/IpPhonePageDriving.h"

#include <gtest/gtest.h>

#include "ip/ui/IpPhone.h"
#include "kit/RecordSheet.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "shell/Tree.h"
#include "support/TreeDriving.h"

namespace testsupport {

void RunIpPhonePage(CTree& tree, std::uint16_t extension,
                    const std::function<void(platform::PropertySheet&, CIpPhone&)>& drive) {
  // Assigning to every leaf also clears an earlier selection.
  for (auto& leaf : tree.Root(TK_EXTENSIONS).leaves) leaf->selected = leaf->key == extension;
  bool ran = false;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    ran = true;
    auto* page = dynamic_cast<CIpPhone*>(sheet.ActivePage());
    EXPECT_NE(page, nullptr);
    // EXPECT_NE does not stop the function, so null is checked again.
    if (page) drive(sheet, *page);
    if (sheet.result() != platform::IDOK) sheet.PressButton(platform::IDCANCEL);
    return sheet.result();
  });
  EXPECT_TRUE(RunTreeMenuCommand(tree, TK_EXTENSIONS, CIpPhone::kCommand));
  platform::Dialog::SetModalHook<CRecordSheet>({});
  platform::DrainPostedMessages();
  // Catches a command that succeeds without opening a record sheet.
  EXPECT_TRUE(ran);
}

}  // namespace testsupport
