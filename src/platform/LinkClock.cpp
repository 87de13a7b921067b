/*
 * Adds an offset to the steady clock and calls the registered wakes whenever it is put forward.
 * The offset is atomic, so reading the time takes no lock.
 */
#include "platform/LinkClock.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::atomic<std::chrono::steady_clock::rep> forward{0};

struct Watches {
  std::mutex mutex;
  std::map<int, std::function<void()>> wakes;
  int next = 0;
};

Watches& W() {
  static Watches watches;
  return watches;
}

}  // namespace

LinkClockTime LinkClockNow() {
  return std::chrono::steady_clock::now() + std::chrono::steady_clock::duration(forward.load());
}

void PutLinkClockForward(std::chrono::milliseconds by) {
  forward += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by).count();
  std::lock_guard lock(W().mutex);
  // The offset is already raised, so a wake sees the new time. The mutex is held: a wake must not
  // add or remove watches.
  for (const auto& [id, wake] : W().wakes) wake();
}

int WatchLinkClock(std::function<void()> wake) {
  std::lock_guard lock(W().mutex);
  const int id = ++W().next;
  W().wakes.emplace(id, std::move(wake));
  return id;
}

void StopWatchingLinkClock(int watch) {
  std::lock_guard lock(W().mutex);
  W().wakes.erase(watch);
}

}  // namespace platform
