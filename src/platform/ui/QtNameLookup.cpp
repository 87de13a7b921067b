/*
 * Converts a host name to ASCII and passes it to the inner resolver, with the wait cursor up only
 * for that call.
 */
#include "platform/ui/QtNameLookup.h"

#include <QString>
#include <QUrl>
#include <algorithm>

#include "platform/ui/WaitCursor.h"

namespace platform {

std::string AsciiHostName(const std::string& name) {
  // Where char is signed, a UTF-8 byte from 0x80 up is negative and would pass as ASCII without
  // the cast.
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return name;
  return QUrl::toAce(QString::fromStdString(name)).toStdString();
}

std::optional<std::uint32_t> QtNameLookup::LookupIpv4(const std::string& name) {
  const std::string ascii = AsciiHostName(name);
  if (ascii.empty()) return std::nullopt;  // no name the resolver takes
  const WaitCursor waitCursor;
  return inner_->LookupIpv4(ascii);
}

}  // namespace platform
