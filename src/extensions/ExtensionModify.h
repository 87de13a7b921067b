#pragma once
// What the modification of one extension needs of the other records: who
// else carries an Intercall channel, releasing a channel nobody carries any
// more, and whether a port already carries a local extension.
#include <cstdint>

class CExtensionRecords;
class CIntercallRecords;

// Whether an extension other than `ownKey` carries the Intercall channel.
bool IsIntercallChannelKept(const CExtensionRecords& records, std::uint16_t channel, std::uint16_t ownKey);

// After extension `ownKey` gave up `channel` (0xFFFF: none): when no other
// extension carries the channel any more, every Intercall destination of it
// goes (record and item). False when a delete failed; true when nothing had
// to go.
[[nodiscard]] bool ReleaseIntercallChannel(const CExtensionRecords& records, CIntercallRecords& intercall,
                                           std::uint16_t channel, std::uint16_t ownKey);

// Whether a local extension other than `ownKey` sits on the port (card and
// port bytes); the VPN card counts as no port here.
bool HasLocalExtensionOnPort(const CExtensionRecords& records, unsigned card, unsigned port, std::uint16_t ownKey);
