/*
 * A group's voice mail is the first reference of its first member, or {} without one.
 */
#include "groups/GroupVoiceMail.h"

#include "groups/CallGroup.h"
#include "store/ConfigImage.h"

CPair<std::int32_t> GroupVoiceMail(const CCallGroup& group) {
  if (!group.members.empty())
    if (const CExtension* first = TheConfigImage().extensions.FindByKey(group.members.front()))
      return first->voiceMailRefs[0];
  return {};
}
