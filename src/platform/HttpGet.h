#pragma once
// One HTTP GET, synchronous for the caller: every download of the program
// goes through one installable client. The program installs the Qt one at
// start (a worker thread does the I/O under the wait cursor while the user
// interface thread waits, handling nothing); without one, every request
// fails with kHttpNoClient. The request is built by the caller: no text of
// it is taken apart here, no redirection is followed, no credentials are
// offered, and the body is read to `maxBody` bytes at most.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Why a request got no status. Every failure is a non-zero number, shown to
// the user; a status (100..599) never collides with one of these.
enum HttpFailure : int {
  kHttpOk = 0,
  kHttpInvalidLocation = 1,  // the address was refused before any connection
  kHttpCannotConnect = 2,    // no connection to the host (refused, unreachable, unknown name)
  kHttpTimedOut = 3,         // the connection or the whole request took longer than its limit
  kHttpConnectionLost = 4,   // the connection ended before the whole answer arrived
  kHttpProtocolError = 5,    // an answer that is no HTTP, or any other failure
  kHttpNoClient = 6,         // no client installed
};

struct HttpRequest {
  std::string host;         // a host name or a dotted address
  std::uint16_t port = 80;
  std::string target;       // the path, beginning with '/', already percent-encoded
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds connectLimit{10000};
  std::chrono::milliseconds totalLimit{20000};
  std::size_t maxBody = 10000;
};

struct HttpResponse {
  int failure = kHttpOk;  // non-zero: no status was read (or the answer broke off)
  int status = 0;         // the status code when one was read
  std::string body;       // at most maxBody bytes
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse Get(const HttpRequest& request) = 0;
};

void SetHttpClient(HttpClient* client);

// Runs the request through the current client.
HttpResponse HttpGet(const HttpRequest& request);

}  // namespace platform
