// The sample office of the first try (scripts/try, the README's road): its
// file is what the program writes for it, and it holds something in every
// table a newcomer looks at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "ip/IpPhoneModels.h"
#include "kit/ConfigLifecycle.h"
#include "store/ConfigFile.h"
#include "support/ModuleFixture.h"
#include "support/SampleOffice.h"
#include "support/SourceTree.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "system/PortTypes.h"

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SampleOfficeTest : public ModuleFixture {
 protected:
  // A new configuration, as the program starts with.
  std::vector<ConfigItem> Items() const override { return {}; }
};

// The file in the repository is what the program writes for the office:
// a change of the program's writer or of the office shows here. With
// TELVANE_WRITE_SAMPLE_OFFICE=1 the test writes the file anew instead.
TEST_F(SampleOfficeTest, TheFileIsWhatTheProgramWritesForTheOffice) {
  ASSERT_TRUE(MakeSampleOffice());
  const fs::path written = TempPath("office.mem").toStdString();
  ASSERT_EQ(SaveConfigFile(written, CONFIG_FILE_ALL).status, ConfigFileStatus::Ok);
  const fs::path file = fs::path(SourceTree()) / kSampleOfficeFile;
  const char* rewrite = std::getenv("TELVANE_WRITE_SAMPLE_OFFICE");
  if (rewrite && std::string(rewrite) == "1") fs::copy_file(written, file, fs::copy_options::overwrite_existing);
  EXPECT_EQ(ReadFile(file), ReadFile(written))
      << file << " is not what the program writes for the sample office: run this test with "
      << "TELVANE_WRITE_SAMPLE_OFFICE=1 to write it anew";
}

// Read as a user reads it (File > Read file), the file fills every table.
TEST_F(SampleOfficeTest, TheFileHoldsSomethingInEveryTable) {
  const fs::path file = fs::path(SourceTree()) / kSampleOfficeFile;
  ASSERT_EQ(ReadConfigFile(file).status, ConfigFileStatus::Ok);
  FinishConfigurationLoad();
  const CConfigImage& image = TheConfigImage();

  // Extensions of every kind: analogue, digital (ISDN on the extension
  // side) and IP phones of two vendors.
  std::set<int> portTypes;
  bool panasonic = false, gigaset = false;
  for (const CExtension* ext : image.extensions.Records()) {
    const CPortInfo* port = FindPortInfo(ext->port.code >> 8, ext->port.code & 0xFF);
    if (port) portTypes.insert(port->type);
    panasonic = panasonic || IsModelOfVendor(ext->model, VENDOR_PANASONIC);
    gigaset = gigaset || IsModelOfVendor(ext->model, VENDOR_GIGASET);
  }
  EXPECT_TRUE(portTypes.count(PORT_BCA) || portTypes.count(PORT_CPU_BCA));
  EXPECT_TRUE(portTypes.count(PORT_S0));

  EXPECT_TRUE(panasonic);
  EXPECT_TRUE(gigaset);

  // Trunk lines (one IP) and numbers (one IP), routes and barring tables.
  EXPECT_GE(image.trunkLines.Count(), 3u);
  EXPECT_GE(image.trunkNumbers.Count(), 3u);
  EXPECT_GE(image.routes.Count(), 2u);
  EXPECT_GE(image.barringTables.Count(), 3u);
  // A DDI table, two call groups, two companies and the holidays.
  EXPECT_GE(image.ddiTables.Count(), 1u);
  EXPECT_GE(image.groups.Count(), 2u);
  EXPECT_EQ(image.companies.Count(), 2u);
  EXPECT_GE(image.holidays.Count(), 1u);
  EXPECT_GE(image.publicDir.Count(), 1u);
  // Least-cost routing and Intercall.
  std::string lcr, intercall;
  image.lcr.DescribeRecords(lcr);
  image.intercall.DescribeRecords(intercall);
  EXPECT_NE(lcr.find("lcrCarrier"), std::string::npos) << lcr;
  EXPECT_FALSE(intercall.empty());

  // The equipment has ISDN and analogue trunk ports.
  bool isdn = false, co = false;
  for (int pos = 0; pos < kCardPositions; ++pos)
    for (int port = 0; port < kPortsPerCard; ++port) {
      const int type = MadePortType(ConfigEquipment(), pos, port);
      isdn = isdn || type == PORT_T0;
      co = co || type == PORT_CO;
    }
  EXPECT_TRUE(isdn);
  EXPECT_TRUE(co);
}

}  // namespace
