/*
 * Resolves a host name to an IPv4 address in host byte order while bounding the caller's wait.
 * LookupIpv4 wraps the blocking query in a closure, and RunTimeBounded runs it on a detached
 * thread. Both sides meet in one reference-counted Answer, whose mutex guards the result and the
 * done flag.
 */
#include "platform/SystemNameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {
namespace {

// The first IPv4 address getaddrinfo gives for `name`; blocks as long as the
// name service takes.
std::optional<std::uint32_t> GetFirstIpv4(const std::string& name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<std::uint32_t> address;
  for (const addrinfo* entry = found; entry && !address; entry = entry->ai_next)
    if (entry->ai_family == AF_INET && entry->ai_addr)
      address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
  // The address has been copied out by now; the entries die with the list.
  freeaddrinfo(found);
  return address;
}

}  // namespace

std::optional<std::uint32_t> RunTimeBounded(std::function<std::optional<std::uint32_t>()> lookup,
                                            std::chrono::milliseconds limit) {
  // Shared with the worker, which may outlive this call.
  struct Answer {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    std::optional<std::uint32_t> address;
  };
  auto answer = std::make_shared<Answer>();
  try {
    std::thread([answer, lookup = std::move(lookup)] {
      // Runs before the mutex is taken: wait_for must re-acquire that mutex to return, so holding
      // it here would stretch the caller's wait past the limit.
      std::optional<std::uint32_t> address = lookup();
      std::lock_guard<std::mutex> lock(answer->mutex);
      answer->address = address;
      answer->done = true;
      answer->ready.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  std::unique_lock<std::mutex> lock(answer->mutex);
  // The predicate also covers an answer stored before the wait began, whose notification nobody
  // heard.
  if (!answer->ready.wait_for(lock, limit, [&] { return answer->done; })) return std::nullopt;
  return answer->address;
}

std::optional<std::uint32_t> SystemNameLookup::LookupIpv4(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // Captures the name by value, since the thread may still read it after the caller's string is
  // gone.
  return RunTimeBounded([name] { return GetFirstIpv4(name); }, limit_);
}

}  // namespace platform
