/*
 * Answers HTTP requests with replies that a test has set by path, handling one connection after
 * another on a background thread. Run() accepts a client and Answer() reads its request head,
 * records it, looks up the reply and sends it. The test's thread and the server's thread share the
 * replies, switches and records under mutex_; Answer() copies what it needs and releases the lock
 * before it waits or sends. Replies and switches therefore have to be set before the request they
 * are meant for arrives.
 */
#include "support/FakeHttpServer.h"

#include "support/Loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

// The longest single poll; between polls the loops look at stop_, so this bounds how late an idle
// wait notices the destructor.
constexpr int kSliceMs = 20;

std::string Lower(std::string text) {
  // tolower() is undefined for negative values, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send() may take only part of the data, so the loop goes on from there. Without MSG_NOSIGNAL
    // a client that has hung up would end the test process with SIGPIPE.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

std::string HttpRequestSeen::Header(const std::string& name) const {
  // The first match in sent order wins. A header with an empty value looks the same as an absent
  // one.
  for (const auto& [key, value] : headers)
    if (Lower(key) == Lower(name)) return value;
  return {};
}

FakeHttpServer::FakeHttpServer() {
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                           "no_proxy", "NO_PROXY"})
    ::unsetenv(name);
  listenFd_ = ListenOnLoopback(port_, "fake HTTP server");
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Started last, because Run() uses both descriptors at once.
  thread_ = std::thread([this] { Run(); });
}

FakeHttpServer::~FakeHttpServer() {
  // Set before the wake-up, so that the woken thread finds it true. The descriptors are closed
  // only after the join, as the thread may still be polling them.
  stop_ = true;
  // An eventfd takes writes of eight bytes, hence the type.
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
}

std::string FakeHttpServer::Location(const std::string& directory) const {
  // The slash is already here, so `directory` should not begin with one: "dir/" ends the location
  // in "/dir/".
  return "127.0.0.1:" + std::to_string(port_) + "/" + directory;
}

void FakeHttpServer::Serve(const std::string& path, const std::string& body, int status) {
  std::lock_guard lock(mutex_);
  // Replaces any earlier reply for the path, a redirection included. The path must match the
  // request exactly, leading slash and query too.
  replies_[path] = Reply{status, body, {}};
}

void FakeHttpServer::Redirect(const std::string& path, const std::string& to) {
  std::lock_guard lock(mutex_);
  replies_[path] = Reply{302, "moved", to};
}

void FakeHttpServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

void FakeHttpServer::DropAfterBodyBytes(int bytes) {
  std::lock_guard lock(mutex_);
  dropAfter_ = bytes;
}

std::vector<HttpRequestSeen> FakeHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  // A copy, so the caller can go through it while the server adds more.
  return requests_;
}

int FakeHttpServer::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

void FakeHttpServer::Run() {
  while (!stop_) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
    // A timeout or a wake-up alone goes back to the test of stop_.
    if (::poll(fds, 2, kSliceMs) <= 0 || !(fds[1].revents & POLLIN)) continue;
    const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    {
      std::lock_guard lock(mutex_);
      // Counted on accept, so a client that leaves before finishing its head raises this count but
      // adds no request.
      ++connections_;
    }
    Answer(client);
    ::close(client);
  }
}

void FakeHttpServer::Answer(int client) {
  // The request head, up to its empty line.
  std::string head;
  // The size limit ends the reading of a head that never reaches its empty line.
  while (!stop_ && head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) continue;
    char buffer[1024];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  if (stop_) return;
  HttpRequestSeen seen;
  std::size_t start = 0;
  // Stops at the empty line, where end equals start. For "GET /a HTTP/1.1" end is 15 and the next
  // line starts at 17.
  for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos && end != start; start = end + 2) {
    const std::string line = head.substr(start, end - start);
    if (seen.requestLine.empty()) {
      seen.requestLine = line;
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      // Splits at the first colon, so a value such as "localhost:80" keeps its own. Lines without
      // a colon are dropped.
      std::size_t value = colon + 1;
      while (value < line.size() && line[value] == ' ') ++value;
      seen.headers.emplace_back(line.substr(0, colon), line.substr(value));
    }
  }
  // The text between the first and last space: in "GET /dir/GS.csv HTTP/1.1" these are at 3 and
  // 15, which gives 11 characters from position 4.
  const std::string path = seen.requestLine.substr(seen.requestLine.find(' ') + 1,
                                                   seen.requestLine.rfind(' ') - seen.requestLine.find(' ') - 1);
  Reply reply{404, "not found", {}};
  std::chrono::milliseconds delay{0};
  int dropAfter = -1;
  {
    std::lock_guard lock(mutex_);
    // Recorded before anything is sent, so a test that has its answer finds the request in
    // Requests().
    requests_.push_back(seen);
    if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
    delay = delay_;
    dropAfter = dropAfter_;
  }
  // A slow answer, ended early when the client gives up or the server stops.
  for (auto until = std::chrono::steady_clock::now() + delay; !stop_ && std::chrono::steady_clock::now() < until;) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) > 0) {
      char b;
      // Peeking leaves data in place; only a closed or failed connection gives up the answer.
      if (::recv(client, &b, 1, MSG_PEEK) <= 0) return;
    }
  }
  std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  if (!reply.location.empty()) answer += "Location: " + reply.location + "\r\n";
  answer += "Content-Type: text/csv\r\nContent-Length: " + std::to_string(reply.body.size()) +
            "\r\nConnection: close\r\n\r\n";
  // The head has announced the full length: with a body of 100 bytes and a limit of 40, the client
  // waits for 60 that never come. 0 sends the head alone; a limit at or above the body's size has
  // no effect.
  if (dropAfter >= 0 && static_cast<std::size_t>(dropAfter) < reply.body.size()) {
    SendAll(client, answer + reply.body.substr(0, static_cast<std::size_t>(dropAfter)));
    ::shutdown(client, SHUT_RDWR);
    return;
  }
  SendAll(client, answer + reply.body);
  ::shutdown(client, SHUT_WR);
  // Let the client read to the end before the socket closes.
  for (int i = 0; i < 50 && !stop_; ++i) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kSliceMs) > 0) {
      char buffer[256];
      // 0 means the client has closed. Closing first with unread input could reset the connection
      // and lose the end of the answer; the wait is limited to 50 slices, about a second.
      if (::recv(client, buffer, sizeof buffer, 0) <= 0) break;
    }
  }
}

}  // namespace testsupport
