#pragma once
// Numbers and ids of extensions: whether a number can be given to an
// extension, and the free ids and numbers that the creation proposes.
#include <cstdint>
#include <string_view>
#include <vector>

class CExtensionRecords;

// Whether `number` can be the number of the extension `ownKey` (0 for a new
// one): not empty and not negative (187 "Invalid number!"), no other
// extension with the same number as dialled, character for character (188
// "Number already used!"; "*1" and "*2", "0201" and "201" differ) and, with
// `prefixCheck`, no other extension's number that begins it (189). The
// string id of the refusal goes to `stringId`.
bool ValidateExtensionNumber(const CExtensionRecords& records, std::string_view number, bool prefixCheck,
                             unsigned& stringId, std::uint16_t ownKey);
// The lowest id of the node (0..1023) that no extension holds, whatever its
// port (a service port's too): 0 when 0 is free, else one above the run of
// ids used from 0; 1024, which no id can be, when all of them are used (the
// creation then refuses it as an invalid id).
int FreeIndex(const CExtensionRecords& records, int node);
// Up to `count` numbers from `start` upwards that no extension of the node
// (not on a service port, with that BRI flag) has and that can be new
// extension numbers.
std::vector<std::int32_t> FreeNumbers(const CExtensionRecords& records, int count, bool bri, int node,
                                      std::int32_t start);

// The first number from `start` upwards, not in `avoid`, that can be a new
// extension number; the search ends at 99999, the largest number a field
// holds, which is then proposed for the user to change.
std::int32_t FirstFreeExtensionNumber(const CExtensionRecords& records, std::int32_t start,
                                      const std::vector<std::int32_t>& avoid);
// The first free number from `start` past the run of `used` numbers (sorted
// descending; shortened in place) that starts there, not in `avoid`; with
// `forcedStart` >= 0 the first free number from there.
std::int32_t FirstFreeKey(const CExtensionRecords& records, const std::vector<std::int32_t>& avoid,
                          std::vector<std::int32_t>& used, std::int32_t start, std::uint32_t limit,
                          std::int32_t forcedStart);

// False when another extension (not `ownKey`) of another company uses the
// Intercall channel; extensions of one company may share a channel.
bool IsIntercallChannelFree(const CExtensionRecords& records, std::uint16_t channel, std::uint8_t company,
                            std::uint16_t ownKey);
// Every Intercall channel an extension uses, once each, ascending.
std::vector<std::uint16_t> CollectIntercallChannels(const CExtensionRecords& records);
