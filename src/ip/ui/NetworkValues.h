#pragma once
// Values shared by the Ethernet card sheet's pages: addresses joined as the
// fields of one item.
#include <cstdint>
#include <initializer_list>
#include <string>

// Each address as lowercase hexadecimal text, joined by FIELD_SEP
// ("c0a80500" FIELD_SEP "ffffff00").
std::string JoinAddressFields(std::initializer_list<std::uint32_t> addresses);
