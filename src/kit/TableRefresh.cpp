/*
 * Builds a callback that stores the written keys before posting the refresh that selects them; the
 * module must outlive it.
 */
#include "kit/TableRefresh.h"

#include "kit/TableModule.h"
#include "platform/Messages.h"

RecordRefresh TableRefresh(CTableModule* module, platform::MessageTarget* tree) {
  if (!module) return {};
  return [module, tree](const std::vector<std::uint32_t>& keys) {
    module->keysToSelect = keys;
    platform::PostMessageTo(tree, platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(module->Kind()), 1);
  };
}
