#include "extensions/ui/ExtensionColumnSets.h"

#include "extensions/ui/ExtensionViews.h"
#include "kit/TableModule.h"

std::vector<TabColumnSet> ExtensionColumnSets() {
  std::vector<TabColumnSet> sets;
  for (int view = 0; view < static_cast<int>(kExtensionViewCount); ++view) {
    TabColumnSet set{TK_EXTENSIONS, view, 1, platform::kSortAscending, {}};
    // The fixed columns of the view (the maker's profile shows them all).
    for (const ExtensionColumn& column : ExtensionViewColumns(view, {}, 3))
      set.columns.push_back({column.stringId, column.width, column.leftAligned});
    // Room for the working modes' columns, whose headings the table writes.
    if (view == EV_ROUTES) {
      set.columns.insert(set.columns.end(), 10, {kModuleHeading, 120, kLeftAligned});
    } else if (view == EV_BARRING) {
      for (int group = 0; group < 3; ++group) {
        set.columns.push_back({kModuleHeadingBarring, 150, kLeftAligned});
        set.columns.insert(set.columns.end(), 9, {kModuleHeadingBarring, 60, kLeftAligned});
      }
    }
    if (view == EV_DEFAULT) set.sortColumn = 4;  // "Number"
    if (view == EV_IP_PHONES) {
      set.sortColumn = 5;
      set.direction = platform::kSortDescending;
    }
    sets.push_back(std::move(set));
  }
  return sets;
}
