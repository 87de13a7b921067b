/*
 * Takes a group's voice mail from its first member's extension record; later members are not
 * consulted.
 */
#include "rules/GroupVoiceMail.h"

#include "groups/CallGroup.h"
#include "image/ConfigImage.h"

CPair<std::int32_t> GroupVoiceMail(const CCallGroup& group) {
  if (!group.members.empty())
    if (const CExtension* first = TheConfigImage().extensions.FindByKey(group.members.front()))
      return first->voiceMailRefs[0];
  return {};
}
