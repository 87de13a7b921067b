#pragma once
// The voice mail of a call group: the one of its first member.
#include <cstdint>

#include "extensions/Extension.h"

class CCallGroup;

// The first value of the voice-mail item (0x0116) of the group's first
// member; unset when the group has no member, the member no extension or the
// extension no such item.
CPair<std::int32_t> GroupVoiceMail(const CCallGroup& group);
