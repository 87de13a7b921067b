#pragma once
// Reading an address field while a page or dialog validates: the field either
// gives what the writers need or has been refused with 579 "Specify an IP
// address!" and holds the focus again, and the caller stops without writing.
// A field is an IPv4 address control or an edit holding the address as text.
#include <cstdint>
#include <optional>

#include "ui_helpers/ParamWriters.h"

namespace platform {
class Dialog;
}

// A field that takes only an address: blank, or a text that is no dotted
// address, is refused.
std::optional<std::uint32_t> ReadIpAddressField(platform::Dialog& dialog, int controlId);

// A server field (a dotted address or a host name), as ServerOfText reads it:
// below generation 4 a name is resolved here (at most 5 seconds, under the wait
// cursor), and a name that cannot be resolved, the empty text included, is
// refused. From generation 4 the text is taken as it stands; a caller that
// means "no server" by an empty field checks that first.
std::optional<ServerAddress> ResolveServerField(platform::Dialog& dialog, int controlId);
