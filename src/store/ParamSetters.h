#pragma once
// Writing and deleting configuration items. Every change lands in the data
// memory; while the link is up it is also sent to the PBX at once, otherwise
// the configuration is marked modified for a later upload.
//
// Every setter returns true unless the user, asked after an unacknowledged
// write or delete, chose to stop and be disconnected: the caller then stops
// writing its remaining fields.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::uint16_t CMD_WRITE_ITEM = 0xFF02;
constexpr std::uint16_t CMD_DELETE_ITEM = 0xFF03;
constexpr unsigned kWriteTimeoutMs = 4000;
constexpr unsigned kDeleteTimeoutMs = 2000;

[[nodiscard]] bool WriteParam(std::uint16_t token, std::uint16_t id, const void* value, std::size_t length, bool send);
// Stores `value` as lowercase hexadecimal text, sent when `send` is set; the
// modified flag is left to the caller.
[[nodiscard]] bool WriteNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value, bool send);
// Stores `text` with each field separator turned into NUL, plus a final NUL.
[[nodiscard]] bool SetTextParam(std::uint16_t token, std::uint16_t id, std::string text);
[[nodiscard]] bool SetTextParamOrDelete(std::uint16_t token, std::uint16_t id, std::string text);
// Stores `value` as lowercase hexadecimal text.
[[nodiscard]] bool SetNumberParam(std::uint16_t token, std::uint16_t id, std::uint32_t value);
[[nodiscard]] bool SetNumberParamOrDelete(std::uint16_t token, std::uint16_t id, std::uint32_t value);
[[nodiscard]] bool SetNumberParamIf(std::uint16_t token, std::uint16_t id, int flag, std::uint32_t value);
[[nodiscard]] bool DeleteParam(std::uint16_t token, std::uint16_t id);
// Deletes every item whose token & mask equals pattern and whose id is listed.
[[nodiscard]] bool DeleteParamsOfIds(const std::uint16_t* ids, std::size_t count, std::uint16_t pattern, std::uint16_t mask);
