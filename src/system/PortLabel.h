#pragma once
// The label of a port as the user sees it: "3/05" for port 5 of card 3, or the
// name of a virtual port ("VPN", "INTERCALL", "AUDIO", "TEST", "PPPOE", "HDLC").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string FormatPortLabel(unsigned card, unsigned port);
void FormatPortLabel(unsigned card, unsigned port, char* buffer, std::size_t capacity);

// The card and port a label names: the virtual names first ("VPN" gives card
// 251, port 0), then "card/port" in decimal (each 0..255, nothing after the
// port). False, leaving the outputs alone, for any other text.
bool ParsePortLabel(std::string_view label, unsigned& card, unsigned& port);

// Whether two card and port pairs name the same port: equal, or both on the
// VPN card (whatever their port byte).
bool IsSamePort(unsigned cardA, unsigned portA, unsigned cardB, unsigned portB);
