#pragma once
// The versions list "IpPhones.csv": where each vendor's files lie on the
// versions-list server and on the server the phones load their firmware
// from. Every vendor page loads it when it fills itself, and the LAN page
// when the provisioning server changes.
#include "ip/ProvisioningDownload.h"
#include "platform/PbxText.h"

// Downloads "IpPhones.csv" from `versionsList` and sets the seven vendors'
// directories of the image's provisioning block: on success the versions
// list and the local base followed by the vendor's column of the first data
// row; otherwise (and for a vendor whose column holds a control byte or
// makes a directory longer than kLocationMax) the stored versions-list
// address and the local base. The local base is `localServer`, or
// `versionsList` when that is empty. On success the addresses that worked
// join the program's list of provisioning servers (the default address
// never does, and none twice). True when the versions list was read.
bool LoadIpPhoneProvisioning(const PbxText& versionsList, const PbxText& localServer,
                             const DownloadLimits& limits = {});
