#include "support/SampleOffice.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "platform/PbxText.h"
#include "rules/ExtensionCreate.h"
#include "support/ConfigFixture.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"
#include "system/PortTypes.h"
#include "trunks/TrunkLine.h"

namespace testsupport {
namespace {

using namespace office;

// Port codes of the office (card << 8 | port).
constexpr std::uint16_t kEthernetPort = 0x0000;
constexpr std::uint16_t kCpuAnaloguePort = 0x0001;
constexpr std::uint16_t kAnaloguePort = 0x0100;
constexpr std::uint16_t kIsdnTrunkPort = 0x0104;
constexpr std::uint16_t kDigitalPort = 0x0106;
constexpr std::uint16_t kCoPort = 0x0108;
// Trunk-line keys (node 0).
constexpr std::uint16_t kCoLine = 0x4000;
constexpr std::uint16_t kIsdnLine = 0x4001;
constexpr std::uint16_t kIpLine = 0x4002;

// The first model of a vendor block.
int FirstModelOf(int vendor) {
  for (int model = 0; model < 72; ++model)
    if (IsModelOfVendor(model, vendor)) return model;
  return 0;
}

bool CreateExtension(std::uint16_t key, std::uint16_t port, const char* number, const char* name,
                     int phoneModel = -1, std::uint32_t phoneAddress = 0) {
  ExtensionCreateRequest request;
  request.key = key;
  request.number = number;
  request.name = PbxText::FromProgramText(name);
  request.portCode = port;
  request.notOnBri = true;
  if (phoneModel >= 0) {
    request.ipPhone = true;
    IpPhoneDialogResult phone;
    phone.accepted = true;
    phone.model = phoneModel;
    phone.ipAddress = phoneAddress;
    phone.options[0] = true;  // active
    request.phone = phone;
  }
  unsigned stringId = 0;
  std::string which;
  if (!CheckCreationRun(TheConfigImage().extensions, request, stringId, which)) return false;
  bool groupCreated = false;
  bool writeFailed = false;
  std::vector<std::uint16_t> created;
  return CreateExtensionRecords(TheConfigImage().extensions, request, groupCreated, writeFailed, created) == 1 &&
         !writeFailed;
}

void Load(const ConfigBuilder& b) {
  for (const ConfigItem& i : b.Items()) LoadItemValue(i.token, i.id, i.value);
}

}  // namespace

bool MakeSampleOffice() {
  ConfigBuilder b;
  // The system and its two companies, each with its working modes, and the
  // holidays they share.
  b.Text(0x2701, 0x0500, "Studio Bellini")
      .Text(0x7001, 0, "Studio Bellini")
      .Text(0x27A0, 0x0500, "Day")
      .Text(0x27A1, 0x0500, "Night")
      .Text(0x7001, 1, "Bellini Logistics")
      .Text(0x27A0, 0x0501, "Open")
      .Text(0x27A1, 0x0501, "Closed")
      .Number(0x2AE0, 0x0601, kReception)  // the second company's supervisor and operators
      .Number(0x2AF0, 0x0601, kReception)
      .Number(0x2AF1, 0x0601, kReception)
      .Number(0x2801, 0x0700, 0x0C19)  // 25 December
      .Number(0x2801, 0x0701, 0x0101)  // 1 January
      .Number(0x2801, 0x0702, 0x080F); // 15 August
  // A carrier of plug-in modules beside the CPU card: analogue extensions
  // (ports 0 to 3 and 12 to 15), ISDN basic rate (ports 4 and 6, the second
  // on the extension side) and an analogue trunk port (8).
  b.Card(kPlugInCard, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_CO, PLUGIN_4BCA)
      .Number(0x3301, kDigitalPort, PORT_OPT_S0_SIDE);
  Load(b);

  // Extensions of every kind, made as the program makes them.
  // Phones of two vendors without a provisioning page, so that the read's
  // configuration check finds no firmware version missing.
  const int panasonic = FirstModelOf(VENDOR_PANASONIC);
  const int gigaset = FirstModelOf(VENDOR_GIGASET);
  if (!CreateExtension(kReception, kCpuAnaloguePort, "200", "Reception") ||
      !CreateExtension(kSales, kAnaloguePort, "201", "Sales") ||
      !CreateExtension(kDigital, kDigitalPort, "202", "Meeting room") ||
      !CreateExtension(kPanasonicPhone, kEthernetPort, "203", "Manager", panasonic, 0xC0A801CB) ||
      !CreateExtension(kGigasetPhone, kEthernetPort, "204", "Accounts", gigaset, 0xC0A801CC))
    return false;

  ConfigBuilder t;
  // Trunk lines: the analogue one, the ISDN one and an IP line.
  t.Number(0x2001, kCoLine, kCoPort)
      .Number(0x2001, kIsdnLine, kIsdnTrunkPort)
      .Number(0x2001, kIpLine, kEthernetPort)
      .Number(0x2004, kIpLine, kNewIpLineOptions);
  // Trunk numbers: one on each card line (a number's lines are of one
  // kind), one IP number with its SIP account; each rings the reception.
  t.Text(0x2102, 0x0200, "0551234567")
      .Text(0x2104, 0x0200, "Main")
      .Text(0x2105, 0x0200, "ISDN")
      .Raw(0x2106, 0x0200, HexKeys({kIsdnLine}))
      .Number(0x2113, 0x0200, 0)
      .Text(0x2102, 0x0202, "0551234599")
      .Text(0x2104, 0x0202, "Fax")
      .Text(0x2105, 0x0202, "Analogue line")
      .Raw(0x2106, 0x0202, HexKeys({kCoLine}))
      .Number(0x2113, 0x0202, 0)
      .Text(0x2102, 0x0201, "0550123456")
      .Text(0x2104, 0x0201, "VoIP")
      .Text(0x2105, 0x0201, "SIP provider")
      .Raw(0x2106, 0x0201, HexKeys({kIpLine}))
      .Number(0x2107, 0x0201, 0x0A000001)
      .Text(0x210B, 0x0201, "bellini")
      .Text(0x210E, 0x0201, "sip.example.net")
      .Number(0x2113, 0x0201, 1);
  for (std::uint16_t number : {0x0200, 0x0201, 0x0202})
    t.Number(0x21E0, number, kReception).Number(0x21E1, number, kReception);  // destination in modes 0 and 1
  // Routes over them, and a barring table beside the two a new
  // configuration has.
  t.Raw(0x2301, 0x0300, HexKeys({kCoLine, kIsdnLine}))
      .Number(0x2302, 0x0300, 1)
      .Raw(0x2301, 0x0301, HexKeys({kIpLine}))
      .Number(0x2302, 0x0301, 2)
      .Text(0x2C01, 0x0802, "00,0039899\x7f" "800");
  // A DDI table, a second call group beside the operator group.
  t.Text(0x3500, 0x0E00, "Reception DDI")
      .Text(0x3501, 0x0E00, "20")
      // entry 0: incoming suffix, destination, name, outgoing suffix, duration, CTI, notice
      .Text(0x3600, 0x0E00, "200\x7f" "8000\x7fReception\x7f" "20\x7f" "0\x7f" "0\x7f" "0")
      .Text(0x2401, 0x2001, "601")
      .Text(0x2402, 0x2001, "Sales team")
      .Raw(0x2404, 0x2001, HexKeys({kSales, kPanasonicPhone, kGigasetPhone}));
  // The public directory.
  t.Number(0x2D10, 0, 3)
      .PublicDirEntry(0, 0x7FFF, 0, "0612345678", "Bank")
      .PublicDirEntry(1, 0x0300, 1, "0298765432", "Hotel Roma")
      .PublicDirEntry(2, 0x7FFF, 0, "800123123", "Assistance");
  // Least-cost routing: two dialling codes, two carriers and their scales.
  t.DialCode(0x0A00, "Mobile", "3,34,35")
      .DialCode(0x0A01, "National", "0")
      .Carrier(0x0B01, "TelA", "1055", 0x0300)
      .Carrier(0x0B02, "TelB", "", 0x0301)
      .Scale(0x0B01, 0, 0x0A01, 0x7C, 0x0800, 0x121E, 1200, 500)
      .Scale(0x0B02, 0, 0x0A00, 0xFF, 0x0000, 0x1700, 1800, 100);
  Load(t);
  return true;
}

}  // namespace testsupport
