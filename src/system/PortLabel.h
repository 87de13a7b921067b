#pragma once
// The label of a port as the user sees it: "3/05" for port 5 of card 3, or the
// name of a virtual port ("VPN", "INTERCALL", "AUDIO", "TEST", "PPPOE", "HDLC").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string FormatPortLabel(unsigned card, unsigned port);
std::string FormatPortLabel(std::uint16_t code);
void FormatPortLabel(unsigned card, unsigned port, char* buffer, std::size_t capacity);

// The code of the row that stands for the port in a list of ports: the code
// itself, except that every port of the VPN card is the one VPN row (port 0).
std::uint16_t PortRowCode(std::uint16_t code);

// Whether two card and port pairs name the same port: equal, or both on the
// VPN card (whatever their port byte).
bool IsSamePort(unsigned cardA, unsigned portA, unsigned cardB, unsigned portB);
