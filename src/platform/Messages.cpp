#include "platform/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

const QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::registerEventType());

std::mutex g_mutex;
std::uint64_t g_nextSerial = 1;
// Live targets by serial: a message names its target by serial, so a target
// destroyed in between is never touched.
std::unordered_map<std::uint64_t, MessageTarget*> g_targets;

struct PostedEvent : QEvent {
  PostedEvent(std::uint64_t s, unsigned m, WPARAM w, LPARAM l, bool b)
      : QEvent(kPostedType), serial(s), message(m), wParam(w), lParam(l), ownsBlock(b) {}
  ~PostedEvent() override {
    if (ownsBlock && lParam) FreePostedBlock(lParam);
  }
  std::uint64_t serial;
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  bool ownsBlock;
};

class Dispatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kPostedType) return QObject::event(e);
    auto* p = static_cast<PostedEvent*>(e);
    MessageTarget* target = nullptr;
    {
      std::lock_guard lock(g_mutex);
      auto it = g_targets.find(p->serial);
      if (it != g_targets.end()) target = it->second;
    }
    if (target) {
      p->ownsBlock = false;  // the receiver owns the block now
      target->OnMessage(p->message, p->wParam, p->lParam);
    }
    return true;
  }
};

Dispatcher* TheDispatcher() {
  static Dispatcher* d = [] {
    auto* obj = new Dispatcher;
    if (QCoreApplication::instance()) obj->moveToThread(QCoreApplication::instance()->thread());
    return obj;
  }();
  return d;
}

bool Post(MessageTarget* target, unsigned message, WPARAM wParam, LPARAM lParam, bool ownsBlock) {
  if (!target) return false;
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(g_mutex);
    serial = target->Serial();
    if (!g_targets.count(serial)) return false;
  }
  if (!QCoreApplication::instance()) return false;
  QCoreApplication::postEvent(TheDispatcher(), new PostedEvent(serial, message, wParam, lParam, ownsBlock));
  return true;
}

}  // namespace

MessageTarget::MessageTarget() {
  std::lock_guard lock(g_mutex);
  serial_ = g_nextSerial++;
  g_targets[serial_] = this;
}

MessageTarget::~MessageTarget() {
  std::lock_guard lock(g_mutex);
  g_targets.erase(serial_);
}

bool PostMessageTo(MessageTarget* target, unsigned message, WPARAM wParam, LPARAM lParam) {
  return Post(target, message, wParam, lParam, false);
}

bool PostBlockTo(MessageTarget* target, unsigned message, const void* data, std::size_t length) {
  auto* copy = new unsigned char[length ? length : 1];
  if (length) std::memcpy(copy, data, length);
  if (!Post(target, message, length, reinterpret_cast<LPARAM>(copy), true)) {
    delete[] copy;
    return false;
  }
  return true;
}

void FreePostedBlock(LPARAM block) { delete[] reinterpret_cast<unsigned char*>(block); }

void DrainPostedMessages() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents(TheDispatcher(), kPostedType);
}

}  // namespace platform
