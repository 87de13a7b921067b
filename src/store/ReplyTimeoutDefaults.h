#pragma once
// How long the program waits for the replies to the configuration reads and
// to the item writes and deletes (the wait's defaults, store/ReplyWait.h).
namespace store {
constexpr unsigned kReadTimeoutMs = 20000;
}  // namespace store
constexpr unsigned kWriteTimeoutMs = 4000;
constexpr unsigned kDeleteTimeoutMs = 2000;
