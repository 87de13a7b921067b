/*
 * Builds the texts an extension's lists show from the group table and the stored system items.
 */
#include "rules/ExtensionLinks.h"

#include <algorithm>

#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "ui_helpers/ValueLists.h"
#include "system/SystemTokens.h"

std::string FormatGroupsWithMember(std::uint16_t extensionKey) {
  return JoinList(TheConfigImage().groups.GroupsWithMember(extensionKey), true);
}

std::string NoticeListText(unsigned index) {
  if (index == 0) return platform::LoadText(138);  // None
  const CDataMemRec* notices = DataMem().Lookup(TOKEN_SYSTEM_NOTICES, ID_SYSTEM);
  if (!notices || (ParseHexValue(notices->Value(), notices->ValueLength()) & 0x8) == 0) return {};
  // With the option bit clear, index 9 still gives a row and index 10 gives an empty text, which
  // marks the end.
  const unsigned count = (TheConfigImage().system.Record().options2 & 0x20000) ? 99 : 9;
  if (index > count) return {};
  return platform::LoadText(532) + " " + std::to_string(index);  // Notice n
}
