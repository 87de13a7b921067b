/*
 * Posts one custom Qt event for each wake-up to an object living on the application's thread, so
 * DrainPostedMessages runs there whichever thread called Wake. Without a QCoreApplication, Wake
 * does nothing.
 */
#include "platform/ui/QtMessagePump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/Messages.h"

namespace platform {
namespace {

const QEvent::Type kDrainType = static_cast<QEvent::Type>(QEvent::registerEventType());

class Pump : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kDrainType) return QObject::event(e);
    DrainPostedMessages();
    return true;
  }
};

Pump* ThePump() {
  static Pump* pump = [] {
    auto* p = new Pump;
    // Qt delivers an event on its receiver's thread, which would otherwise be the thread that
    // first called here.
    if (QCoreApplication::instance()) p->moveToThread(QCoreApplication::instance()->thread());
    return p;
  }();
  return pump;
}

void Wake() {
  if (QCoreApplication::instance()) QCoreApplication::postEvent(ThePump(), new QEvent(kDrainType));
}

}  // namespace

void InstallQtMessagePump() {
  // Made before the waker is set, so that no posting thread has to create it.
  ThePump();
  SetPostedMessageWaker(&Wake);
}

}  // namespace platform
