#pragma once
// The sample office that the fake PBX serves for a first try of the program
// (scripts/try): a small office with something in every table. Its file,
// scripts/sample-office.mem, is what the program writes after it has made a
// new configuration and taken in these items (tests/shell/SampleOfficeTest.cpp
// checks that, and writes the file anew with TELVANE_WRITE_SAMPLE_OFFICE=1).
#include <cstdint>
#include <string>

namespace testsupport {

// The file, relative to the source tree.
inline constexpr char kSampleOfficeFile[] = "scripts/sample-office.mem";

// Keys the tests and the README's road refer to.
namespace office {
constexpr std::uint16_t kReception = 0x8000;  // "200", analogue, CPU card port
constexpr std::uint16_t kSales = 0x8001;      // "201", analogue, plug-in card
constexpr std::uint16_t kDigital = 0x8002;    // "202", ISDN basic-rate port on the extension side
constexpr std::uint16_t kPanasonicPhone = 0x8003;  // "203", IP phone
constexpr std::uint16_t kGigasetPhone = 0x8004;    // "204", IP phone of another vendor
constexpr std::uint16_t kPlugInCard = 1;      // card position of the plug-in carrier
}  // namespace office

// Makes the sample office in the program, over a new configuration (the
// caller has made one): equipment, extensions through the program's own
// creation, then the other tables item by item as the PBX stores them.
// False when the program refused a creation.
bool MakeSampleOffice();

}  // namespace testsupport
