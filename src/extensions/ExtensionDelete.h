#pragma once
// Deleting an extension with every reference that other tables hold to it:
// user messages it left, its own items, company supervisors and operators,
// diversions and Follow me of other extensions, phone boxes, and everything
// other tables hold (trunk numbers, groups, DDI entries, Intercall: through
// the image).
#include <cstdint>
#include <functional>

class CExtensionRecords;

// What the deletion reaches of tables owned by other modules. Each module
// installs its operation; an operation returns false when a write or delete
// failed. An absent hook has nothing to clear (its table does not exist yet),
// except the companies, which are then cleared in the data memory.
struct ExtensionDeleteHooks {
  // Every company drops the key as supervisor and as operator of its modes.
  std::function<bool(std::uint16_t key)> clearCompanyReferences;
};
ExtensionDeleteHooks& TheExtensionDeleteHooks();

// Deletes the extension `key` of the table and its references. Stops at the
// first failed write or delete with false; what was done before stays done.
// The record leaves the table last, so an extension whose deletion stopped is
// still listed and a second attempt completes it.
bool DeleteExtension(CExtensionRecords& table, std::uint16_t key);

// The company items that name the key as supervisor (0x2AE0) or operator of
// a working mode (0x2AF0 | m), ids 0x600 + company: deleted. False when a
// delete failed.
bool ClearCompanyReferencesInDataMem(std::uint16_t key);
