/*
 * Turns one download of the versions list into two directories for each vendor, one for fetching
 * its files and one for its phones, and stores both sets in the configuration image with a single
 * call. Both sets start from fallback addresses, and a vendor's pair is replaced only when the
 * list was read and its entry passes the checks. A failed download therefore still sets the
 * image's directories, but leaves the remembered servers alone.
 */
#include "ip/ui/ProvisioningLoad.h"

#include <algorithm>
#include <array>
#include <string>

#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "store/ProgramSettings.h"

namespace {

// Remembers a server that worked, once, as the program's text; never the
// default one.
void RememberServer(const PbxText& server) {
  // An empty localServer, which means that the phones use the versions list's server, ends here.
  const std::string address = server.ToUi();
  if (address.empty() || address == kDefaultProvisioningUrl) return;
  std::vector<std::string>& urls = theApp().ProvisioningUrls;
  if (std::find(urls.begin(), urls.end(), address) != urls.end()) return;
  urls.emplace_back(address);
  theApp().ProgramKey.WriteTextList(kProvisioningUrlsValue, urls);
}

}  // namespace

bool LoadIpPhoneProvisioning(const PbxText& versionsList, const PbxText& localServer,
                             const DownloadLimits& limits) {
  CProvisioningRecords& provisioning = TheConfigImage().provisioning;
  const PbxText stored = provisioning.Records().versionsListAddress;
  const PbxText localBase = localServer.empty() ? versionsList : localServer;
  CsvColumns columns;
  const bool loaded = DownloadCsvTable(versionsList.Bytes(), "IpPhones.csv", 1376, columns, limits);
  std::array<PbxText, kProvisioningVendors> firmware;
  std::array<PbxText, kProvisioningVendors> local;
  for (std::size_t v = 0; v < firmware.size(); ++v) {
    firmware[v] = stored;
    local[v] = localBase;
    if (!loaded) continue;
    // The file's texts are in the PBX's code page, as the directories' items hold them.
    const std::string& directory = columns[v].front();
    const PbxText remote = versionsList + PbxText::Held(directory);
    const PbxText phones = localBase + PbxText::Held(directory);
    // Both joined texts are measured, since a directory that fits behind one base can be too long
    // behind the other. If either fails, both keep their fallbacks.
    if (HasControlByte(directory) || remote.Bytes().size() > kLocationMax || phones.Bytes().size() > kLocationMax)
      continue;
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
