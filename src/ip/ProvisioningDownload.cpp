/*
 * Turns a location and a file name into one HTTP GET and passes the body to the CSV parser,
 * telling the user about a failure. DownloadCsvTable first has DownloadTargetOf split the
 * location, check host and port and encode the path; a location it refuses never becomes a
 * request. An empty location is the one failure that ends without a message.
 */
#include "ip/ProvisioningDownload.h"

#include <algorithm>

#include "platform/PbxText.h"
#include "platform/HttpGet.h"
#include "platform/Prompts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

bool IsHostNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// '/' counts as unreserved so that the directories of a path stay separate. '%' does not, so text
// that is already encoded is encoded again: "%2F" becomes "%252F".
bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// A host name, or a dotted address the strict parser takes (a name of digits
// and dots alone must be one).
bool IsSafeHost(std::string_view host) {
  if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostNameChar)) return false;
  if (host.front() == '-' || host.front() == '.') return false;
  const bool numeric =
      std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  std::uint32_t address = 0;
  return !numeric || ParseDottedIp(host, address);
}

std::optional<std::uint16_t> PortOf(std::string_view text) {
  // Five digits keep the sum at 99999 or less, so it cannot overflow; the range test below then
  // refuses 65536 to 99999 and 0. Leading zeros count as digits: "00080" is 80, "000080" is
  // refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + static_cast<unsigned>(c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (IsUnreserved(c)) {
      out += c;
    } else {
      // A plain char may be signed, and a negative value would index outside kHex. As an unsigned
      // byte, 0xE9 gives "%E9".
      const auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

// "%s\n\n(%s %d '%s/%s')" with 1267 and 1270: the texts are arguments only,
// the location's in the PBX's code page as its item holds it.
void ShowHttpError(int code, std::string_view host, std::string_view object) {
  const std::string text = LoadLangString(1267) + "\n\n(" + LoadLangString(1270) + " " + std::to_string(code) +
                           " '" + PbxText::Held(host).ToUi() + "/" + PbxText::Held(object).ToUi() + "')";
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
}

}  // namespace

std::optional<DownloadTarget> DownloadTargetOf(std::string_view location, std::string_view file) {
  if (location.empty() || location.size() > kLocationMax) return std::nullopt;
  const std::size_t slash = location.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  DownloadTarget t;
  t.hostText = std::string(location.substr(0, slash));
  // A view into t.hostText, which must stay unchanged until t.host is copied from it.
  std::string_view host = t.hostText;
  // The first colon splits the host, so "a:1:2" leaves "1:2" as the port, which PortOf refuses, as
  // it does the empty port of "a:/dir/".
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    const std::optional<std::uint16_t> port = PortOf(host.substr(colon + 1));
    if (!port) return std::nullopt;
    t.port = *port;
    host = host.substr(0, colon);
  }
  if (!IsSafeHost(host)) return std::nullopt;
  t.host = std::string(host);
  // No separator is added: "host/dir/" with "a.csv" gives "dir/a.csv", but "host/dir" gives
  // "dira.csv".
  t.object = std::string(location.substr(slash + 1)) + std::string(file);
  t.target = "/" + PercentEncoded(t.object);
  return t;
}

bool DownloadCsvTable(std::string_view location, std::string_view file, unsigned formatErrorId, CsvColumns& columns,
                      const DownloadLimits& limits) {
  if (location.empty()) return false;
  const std::optional<DownloadTarget> target = DownloadTargetOf(location, file);
  if (!target) {
    // What the message names: the text before the first '/' and the rest.
    const std::string_view cut = location.substr(0, kLocationMax);
    const std::size_t slash = cut.find('/');
    // Without a slash the count is npos, and the whole cut text is named as the host.
    const std::string_view host = cut.substr(0, slash);
    const std::string object =
        (slash == std::string_view::npos ? std::string() : std::string(cut.substr(slash + 1))) + std::string(file);
    ShowHttpError(platform::kHttpInvalidLocation, host, object);
    return false;
  }
  platform::HttpRequest request;
  request.host = target->host;
  request.port = target->port;
  request.target = target->target;
  request.headers = {{"User-Agent", "My Session"}, {"Cache-Control", "no-cache"}};
  request.connectLimit = limits.connect;
  request.totalLimit = limits.total;
  request.maxBody = kCsvMaxBytes;
  const platform::HttpResponse response = platform::HttpGet(request);
  if (response.failure != platform::kHttpOk || response.status != 200) {
    // A transport failure comes before the status. No failure but status 0 is reported as a
    // protocol error, so that the message does not show 0 as its code.
    const int code = response.failure != platform::kHttpOk ? response.failure
                     : response.status != 0          ? response.status
                                                     : platform::kHttpProtocolError;
    ShowHttpError(code, target->hostText, target->object);
    return false;
  }
  if (!ParseCsvTable(response.body, columns)) {
    MessageBoxOkId(formatErrorId);
    return false;
  }
  return true;
}
