#pragma once
// An HTTP server for tests: a loopback server on its own thread that serves
// bodies by path with a status, and records each request line with its
// headers. Switches: a redirection, an answer slower than any limit, a
// connection dropped in the middle of the body, and any body (one longer
// than 10000 bytes included). Its constructor clears the proxy variables of
// the environment, so that the program reaches it directly. One connection
// at a time; each answer closes its connection. The destructor stops it.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequestSeen {
  std::string requestLine;                                  // "GET /dir/GS.csv HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order
  std::string Header(const std::string& name) const;          // case-insensitive; "" when absent
};

class FakeHttpServer {
 public:
  FakeHttpServer();
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // "127.0.0.1:<port>/" followed by `directory`: a location the program takes.
  std::string Location(const std::string& directory = {}) const;

  // The answer to a path ("/dir/GS.csv"); any other path gets 404.
  void Serve(const std::string& path, const std::string& body, int status = 200);
  // The path answers 302 with a Location header to `to`.
  void Redirect(const std::string& path, const std::string& to);
  // The answer waits this long before its first byte.
  void SetDelay(std::chrono::milliseconds delay);
  // The answer announces its whole body but the connection closes after this
  // many bytes of it (-1: never).
  void DropAfterBodyBytes(int bytes);

  std::vector<HttpRequestSeen> Requests() const;
  int ConnectionCount() const;

 private:
  void Run();
  void Answer(int client);

  struct Reply {
    int status = 200;
    std::string body;
    std::string location;
  };
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::chrono::milliseconds delay_{0};
  int dropAfter_ = -1;
  std::vector<HttpRequestSeen> requests_;
  int connections_ = 0;
};

}  // namespace testsupport
