#pragma once
// The routes, barring, DDI/POA, timeouts and user-messages pages run through
// the extension sheet, with the writes and deletes the pages send read back
// in order from a recording link.
#include <QListWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ExtensionPageFixture.h"
#include "platform/ui/ListBox.h"
#include "support/FakeLink.h"

namespace testsupport {

class CallHandlingPagesFixture : public ExtensionPageFixture {
 protected:
  // "W <token> <id> <value>" for a write, "D <token> <id>" for a delete, in
  // hexadecimal as sent; every frame the link saw, in order.
  static std::vector<std::string> Sent(const FakeLink& link) { return SentItemOps(link); }

  // The rows of a list box, as texts.
  static std::vector<std::string> ListRows(platform::Dialog& page, int id) {
    std::vector<std::string> rows;
    auto* list = page.ControlAs<platform::ListBox>(id);
    for (int i = 0; list && i < list->GetCount(); ++i) rows.push_back(list->GetText(i));
    return rows;
  }
  // Selects exactly the rows with these texts, as the user's clicks do (the
  // page hears of it).
  static void SelectRows(platform::Dialog& page, int id, const std::vector<std::string>& texts) {
    auto* list = page.ControlAs<platform::ListBox>(id);
    ASSERT_NE(list, nullptr);
    list->clearSelection();
    for (const std::string& text : texts) {
      const int row = list->FindStringExact(text);
      ASSERT_GE(row, 0) << text;
      list->item(row)->setSelected(true);
    }
  }
};

}  // namespace testsupport
