/*
 * Opens loopback listening sockets on ports that the system picks.
 */
#include "support/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace testsupport {

int ListenOnLoopback(std::uint16_t& port, const char* who) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string(who) + ": no socket");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The zeroed address leaves the port at 0, which asks bind for any free one; getsockname then
  // writes the chosen number into the same structure.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(fd, 8) < 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    ::close(fd);
    throw std::runtime_error(std::string(who) + ": cannot listen on 127.0.0.1");
  }
  // Set only on success; a failure throws earlier and leaves the caller's value.
  port = ntohs(addr.sin_port);
  return fd;
}

std::uint16_t FreeLoopbackPort() {
  std::uint16_t port = 0;
  try {
    ::close(ListenOnLoopback(port, "a free port"));
  } catch (const std::runtime_error&) {
    // No listener ever gets port 0, so it can stand for failure.
    return 0;
  }
  return port;
}

}  // namespace testsupport
