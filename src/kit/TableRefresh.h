#pragma once
// What follows a successful write of records: the view that lists them is
// refreshed with the written records selected. Whoever opens a record dialog
// gives it the refresh of its view: a table in the tree, or a page's list.
#include <cstdint>
#include <functional>
#include <vector>

class CTableModule;
namespace platform {
class MessageTarget;
}

// Refreshes the view with the records of these keys selected.
using RecordRefresh = std::function<void(const std::vector<std::uint32_t>& keys)>;

// The refresh of a table in the navigation tree: the keys become the
// module's keys to select and the tree is sent WM_REFRESH_TABLE (the
// module's kind, 1: new records only), which refills the list and the
// leaves and selects those keys. Without a module there is nothing to
// refresh (an empty function).
RecordRefresh TableRefresh(CTableModule* module, platform::MessageTarget* tree);
