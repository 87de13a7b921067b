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
class IpAddressCtrl;
}

// A field that takes only an address: blank, or a text that is no dotted
// address, is refused; so is part of an address (66050), never read with
// zeros filled in.
std::optional<std::uint32_t> ReadIpAddressField(platform::Dialog& dialog, int controlId);

// Incomplete IP address: type all four numbers!
inline constexpr unsigned kIncompleteAddressId = 66050;

// Every address control of the dialog that the user can type into holds a
// whole address or none: the first one holding part of an address ("10.1")
// is refused with 66050 "Incomplete IP address..." and takes the focus.
// False then, and the caller stops without writing.
bool RefuseIncompleteAddresses(platform::Dialog& dialog);
// Whether the control holds part of an address: not blank, not all four numbers.
bool IsPartialAddress(const platform::IpAddressCtrl& control);

// A server field (a dotted address or a host name), as ServerOfText reads it:
// below generation 4 a name is resolved here (at most 5 seconds, under the wait
// cursor), and a name that cannot be resolved, the empty text included, is
// refused (579); so is a text of digits and dots that is no whole address
// (66054 "Invalid IP address!"). From generation 4 the text is taken as it stands; a caller that
// means "no server" by an empty field checks that first.
// From generation 4 a name holding a letter the PBX's code page lacks is
// refused by name (66230) before anything else; below, the name is looked up
// as typed, so it need not fit the code page.
std::optional<ServerAddress> ResolveServerField(platform::Dialog& dialog, int controlId);
// Below generation 4, where a server field's name is only looked up, the
// dialog's check of the typed texts (OK, Apply, leaving a page) leaves the
// field to ResolveServerField. Called once the field is made.
void TakeServerFieldAsTyped(platform::Dialog& dialog, int controlId);
