#include "platform/ui/QtNameLookup.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

std::optional<std::uint32_t> QtNameLookup::LookupIpv4(const std::string& name) {
  struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  } waitCursor;
  return inner_->LookupIpv4(name);
}

}  // namespace platform
