#pragma once
// The download of one provisioning file from an HTTP server into columns
// (ip/ProvisioningCsv.h), with the user's messages.
//
// A location is a host, '/', and a directory path ("host/dir/"): the host is
// a host name (letters, digits, '-', '.') or a dotted address, optionally
// followed by ":port" (1..65535; otherwise port 80). Anything else (a
// scheme, a user part, brackets, no '/', more than kLocationMax characters)
// makes no request. The request path is the rest of the location and the
// file name, every byte but A-Z a-z 0-9 - . _ ~ / percent-encoded. Requests
// are GET only, with "User-Agent: My Session" and "Cache-Control: no-cache".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ip/ProvisioningCsv.h"

inline constexpr std::size_t kLocationMax = 259;

// The program's limits of a download.
inline constexpr std::chrono::milliseconds kDownloadConnectLimit{10000};
inline constexpr std::chrono::milliseconds kDownloadTotalLimit{20000};

struct DownloadTarget {
  std::string hostText;  // the host as written, with its port (for the message)
  std::string host;
  std::uint16_t port = 80;
  std::string object;  // the rest of the location and the file name, as written
  std::string target;  // '/' and the object, percent-encoded
};

// The request for `file` at `location`; none when the location is not safe.
std::optional<DownloadTarget> DownloadTargetOf(std::string_view location, std::string_view file);

// The limits of a download; tests of the HTTP layer give short ones.
struct DownloadLimits {
  std::chrono::milliseconds connect = kDownloadConnectLimit;
  std::chrono::milliseconds total = kDownloadTotalLimit;
};

// Downloads `file` from `location` into `columns` (replaced only on
// success). An empty location: false, no request and no message. A refused
// location, a failed request or a status other than 200: the HTTP error
// message (with the status or a non-zero failure number, the host and the
// object), false. A file without a data row: the message `formatErrorId`,
// false. Texts from the file or the location are only ever arguments of the
// message, never its format.
bool DownloadCsvTable(std::string_view location, std::string_view file, unsigned formatErrorId, CsvColumns& columns,
                      const DownloadLimits& limits = {});
