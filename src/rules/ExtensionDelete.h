#pragma once
// Deleting an extension with every reference that other tables hold to it:
// user messages it left, its own items, company supervisors and operators,
// diversions, Follow me, associated extension, IP-phone pairing and
// wrong-dialling destination of other extensions, phone boxes, and everything
// other tables hold (trunk numbers, groups, DDI entries, Intercall: through
// the image).
#include <cstdint>

class CExtensionRecords;

// Deletes the extension `key` of the table and its references. Stops at the
// first failed write or delete with false; what was done before stays done.
// The record leaves the table last, so an extension whose deletion stopped is
// still listed and a second attempt completes it.
[[nodiscard]] bool DeleteExtension(CExtensionRecords& table, std::uint16_t key);

