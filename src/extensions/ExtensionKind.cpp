/*
 * Builds the kind text from parts added in a fixed order, testing pre-registration before the IP
 * phone so that at most one of the two IP marks appears.
 */
#include "extensions/ExtensionKind.h"

#include <vector>

#include "extensions/Extension.h"
#include "ui_helpers/ValueLists.h"

std::string ExtensionKindText(const CExtension& ext) {
  std::vector<std::string> parts;
  if (ext.IsPreRegistered())
    parts.emplace_back("IP-P");
  else if (ext.HasIpPhone())
    parts.emplace_back("IP");
  std::string tag;
  if (ext.GetSoftPhoneTag(tag)) parts.push_back(tag);
  if (ext.options & kExtOptionTapi) parts.emplace_back("T");
  if (ext.options & kExtOptionB) parts.emplace_back("B");
  return JoinList(parts, false);
}
