#pragma once
// The offices the nothing-before-OK walk runs on, beyond the one every link
// test reads: items the fake PBX holds before the program reads them, so
// that each office is built from the PBX's read as every other.
#include <array>
#include <cstdint>
#include <vector>

#include "support/ConfigFixture.h"
#include "support/FakePbx.h"

namespace linktest {

// An IP phone of every vendor that has a page of its own on the Ethernet
// card's sheet (the office's desk phone is of the seventh), and a phone box.
std::vector<testsupport::ConfigItem> PhonesOfEveryVendor();

// The office's plug-in carrier (position 1) with its analogue plug-in, an
// ISDN plug-in (T0 ports) and a CO plug-in: the card as configured, and as
// the PBX reports it installed.
std::vector<testsupport::ConfigItem> CarrierWithIsdnAndCo();
inline constexpr std::array<std::uint8_t, 5> kCarrierWithIsdnAndCo = {3, 2, 4, 8, 1};

// Two trunk lines and a route over them, a barring table, a second company
// and a network node: what the sweeps' main office holds beyond the one
// every link test reads.
void SeedTrunksCompanyAndNode(testsupport::FakePbx& fake);

// An IP trunk number (its proxy) with a line of its own: while it has none,
// its lines page refuses to be left and the pages after it are never shown.
void SeedIpTrunkNumberWithALine(testsupport::FakePbx& fake);

}  // namespace linktest
