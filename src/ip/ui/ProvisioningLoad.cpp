#include "ip/ui/ProvisioningLoad.h"

#include <algorithm>
#include <array>
#include <string>

#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "store/ProgramSettings.h"

namespace {

// Remembers a server that worked, once; never the default one.
void RememberServer(std::string_view address) {
  if (address.empty() || address == kDefaultProvisioningUrl) return;
  std::vector<std::string>& urls = theApp().ProvisioningUrls;
  if (std::find(urls.begin(), urls.end(), address) != urls.end()) return;
  urls.emplace_back(address);
  theApp().ProgramKey.WriteTextList(kProvisioningUrlsValue, urls);
}

}  // namespace

bool LoadIpPhoneProvisioning(std::string_view versionsList, std::string_view localServer,
                             const DownloadLimits& limits) {
  CProvisioningRecords& provisioning = TheConfigImage().provisioning;
  const std::string stored = provisioning.Records().versionsListAddress;
  const std::string localBase(localServer.empty() ? versionsList : localServer);
  CsvColumns columns;
  const bool loaded = DownloadCsvTable(versionsList, "IpPhones.csv", 1376, columns, limits);
  std::array<std::string, kProvisioningVendors> firmware;
  std::array<std::string, kProvisioningVendors> local;
  for (std::size_t v = 0; v < firmware.size(); ++v) {
    firmware[v] = stored;
    local[v] = localBase;
    if (!loaded) continue;
    const std::string& directory = columns[v].front();
    const std::string remote = std::string(versionsList) + directory;
    const std::string phones = localBase + directory;
    if (HasControlByte(directory) || remote.size() > kLocationMax || phones.size() > kLocationMax) continue;
    firmware[v] = remote;
    local[v] = phones;
  }
  provisioning.SetDirectories(firmware, local);
  if (loaded) {
    RememberServer(versionsList);
    RememberServer(localServer);
  }
  return loaded;
}
