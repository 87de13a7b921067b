// telvane-fake-pbx: the test PBX as a program, so the configurator can be tried
// by hand without a PBX. It serves the items of a configuration file; the
// fake itself listens on a free loopback port, and this program relays the
// connections it accepts on the chosen address and port to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/ConfigFileScan.h"
#include "store/DataMem.h"
#include "support/FakePbx.h"

namespace {

// The item with this token under ID_SYSTEM holds the system type as hexadecimal text.
constexpr std::uint16_t kSystemTypeToken = 0x2710;
// Card records with an id of 64 or more are skipped, so the equipment reply has at most 64
// entries: the system type, then positions 1 to 63.
constexpr std::uint16_t kPositions = 64;

constexpr const char* kUsage =
    "usage: telvane-fake-pbx [--address A] [--port N] [--generation N] [--no-ack] [--delay-ms N]\n"
    "                        [--drop-after N] [--noise] [--split-frames] [--random-bytes]\n"
    "                        [--unrelated-replies] [--chatty] [--system-type N] [FILE]\n"
    "  Serves the items of FILE (a .mem, .dir or .lcr configuration file) as a PBX\n"
    "  on A:N (default 127.0.0.1:40001) until interrupted. The equipment it reports\n"
    "  is the file's: its system type, then the cards of its card positions.\n"
    "  --generation N   PBX generation to report (default: the file's, else 6)\n"
    "  --system-type N  report system type N instead of the file's, to show a\n"
    "                   Save on Pabx refused for incompatible equipment\n"
    "  --no-ack         acknowledge no write, delete or save announcement\n"
    "  --delay-ms N     wait N ms before every answer\n"
    "  --drop-after N   drop the link after N items of a full read\n"
    "  --noise          send noise bytes before every frame\n"
    "  --split-frames   send every frame one byte at a time\n"
    "  --random-bytes   stream random bytes that never make up a frame, answer nothing\n"
    "  --unrelated-replies  answer every request with a frame of code 0xFF11\n"
    "  --chatty         before each acknowledge, send items nobody asked for: new\n"
    "                   records of the request's table, new entries in its record's\n"
    "                   lists and its whole lists replaced, each key once\n";

// The optional members tell "not given" from a given 0, so that main can fall back on the file's
// value and then on 6. A dropAfter of -1 means never.
struct Options {
  std::string address = "127.0.0.1";
  unsigned port = 40001;
  std::optional<unsigned> generation;
  bool noAck = false;
  unsigned delayMs = 0;
  int dropAfter = -1;
  bool noise = false;
  bool split = false;
  bool randomBytes = false;
  bool unrelatedReplies = false;
  bool chatty = false;
  std::optional<unsigned> systemType;
  std::string file;
};

// Accepts decimal text from 0 to max and leaves out untouched on failure. strtoul reports overflow
// only through errno, hence the reset before the call. The test of *end turns down trailing
// characters, as in "12x", and the test for '-' is there because strtoul accepts a sign and wraps
// the number.
bool ParseNumber(const char* text, unsigned long max, unsigned long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long v = std::strtoul(text, &end, 10);
  if (errno || *end || v > max || text[0] == '-') return false;
  out = v;
  return true;
}

// Returns false for an unknown option, a missing or out-of-range value or a second file name; o
// may then be partly filled. The address is only stored here; Listen parses it.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    unsigned long n = 0;
    // Advances i to the value, so the loop does not take it for an option or a file name, and
    // leaves the result in n.
    auto number = [&](unsigned long max) { return i + 1 < argc && ParseNumber(argv[++i], max, n); };
    if (a == "--address" && i + 1 < argc) {
      o.address = argv[++i];
    } else if (a == "--port") {
      // With port 0 the system would pick a port, while main prints the number given here.
      if (!number(65535) || n == 0) return false;
      o.port = static_cast<unsigned>(n);
    } else if (a == "--generation") {
      if (!number(0xFFFF)) return false;
      o.generation = static_cast<unsigned>(n);
    } else if (a == "--no-ack") {
      o.noAck = true;
    } else if (a == "--delay-ms") {
      if (!number(600000)) return false;
      o.delayMs = static_cast<unsigned>(n);
    } else if (a == "--drop-after") {
      // The limit keeps the cast to int from yielding a negative count, since -1 stands for never.
      if (!number(0x7FFFFFFF)) return false;
      o.dropAfter = static_cast<int>(n);
    } else if (a == "--noise") {
      o.noise = true;
    } else if (a == "--split-frames") {
      o.split = true;
    } else if (a == "--random-bytes") {
      o.randomBytes = true;
    } else if (a == "--unrelated-replies") {
      o.unrelatedReplies = true;
    } else if (a == "--chatty") {
      o.chatty = true;
    } else if (a == "--system-type") {
      if (!number(0xFF)) return false;
      o.systemType = static_cast<unsigned>(n);
    } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
      o.file = a;
    } else {
      return false;
    }
  }
  return true;
}

// What the file configures of the equipment.
struct FileEquipment {
  std::optional<unsigned> systemType;
  std::map<std::uint16_t, std::array<std::uint8_t, 5>> cards;  // by card position
};

// The equipment reply (0xFF13) of a PBX holding what the file configures:
// the system type first (the program reads a type below 6 as 9, and none as
// 6), then each card position's five bytes up to the last one configured.
std::vector<std::array<std::uint8_t, 5>> EquipmentReply(const FileEquipment& e, std::optional<unsigned> systemType) {
  // A type given on the command line is sent as it stands, even below 6. Otherwise a file type of
  // 4 becomes 9, and a file without a type gives 6.
  unsigned type = systemType.value_or(e.systemType.value_or(6));
  if (!systemType && type < 6) type = 9;
  std::vector<std::array<std::uint8_t, 5>> entries{{static_cast<std::uint8_t>(type), 0, 0, 0, 0}};
  // The map is ordered, so its last key is the highest position. With cards at 1 and 3 the count
  // is 4: entry 0 is the system type and entry 2 is all zeros for the empty position. A card at
  // position 0 is left out, as entry 0 is taken.
  const std::size_t count = e.cards.empty() ? 1 : e.cards.rbegin()->first + 1u;
  for (std::size_t position = 1; position < count; ++position) {
    const auto card = e.cards.find(static_cast<std::uint16_t>(position));
    entries.push_back(card != e.cards.end() ? card->second : std::array<std::uint8_t, 5>{});
  }
  return entries;
}

// A directory or routing file holds no equipment: the configuration part of a
// Save on Pabx will be refused.
bool HoldsNoEquipment(const std::string& file) {
  const std::size_t point = file.rfind('.');
  if (point == std::string::npos) return false;
  std::string extension = file.substr(point + 1);
  // tolower is undefined for negative char values, hence the cast. Case is ignored, so "X.DIR"
  // counts as a directory file.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "dir" || extension == "lcr";
}

// Returns a listening descriptor that the caller closes, or -1 after printing the reason. The
// address must be numeric, as inet_pton resolves no names.
int Listen(const Options& o) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(o.port));
  if (::inet_pton(AF_INET, o.address.c_str(), &addr.sin_addr) != 1) {
    std::fprintf(stderr, "telvane-fake-pbx: not an IPv4 address: %s\n", o.address.c_str());
    return -1;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  // Lets a restarted program bind the port while connections of the previous run are still in
  // TIME_WAIT.
  if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || ::listen(fd, 4) < 0) {
    std::fprintf(stderr, "telvane-fake-pbx: cannot listen on %s:%u: %s\n", o.address.c_str(), o.port,
                 std::strerror(errno));
    // Closed after the message, because close could change the errno that the message prints.
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

// Returns a connected descriptor that the caller closes, or -1. kAddress is in host order, hence
// the htonl.
int ConnectToFake(std::uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(testsupport::FakePbx::kAddress);
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Turns off Nagle's algorithm. Otherwise the kernel could hold back small sends to join them,
// which would blur the single bytes of --split-frames and add delay to short replies.
void NoDelay(int fd) {
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Loops because send may take only part of the data. It blocks while the receiver is slow, and a
// closed receiver gives false instead of SIGPIPE.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Moves bytes both ways until either side closes or a stop signal comes.
// False when the program should stop.
bool Relay(int client, int fake, int signals) {
  char buffer[16384];
  for (;;) {
    // The first two entries are the two ends of the relay, so 1 - side below is the opposite end.
    pollfd fds[3] = {{client, POLLIN, 0}, {fake, POLLIN, 0}, {signals, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Checked before the data, so a busy connection cannot put off the stop.
    if (fds[2].revents) return false;
    for (int side = 0; side < 2; ++side) {
      // A hang-up or an error also sets revents, even though only POLLIN was asked for; recv then
      // returns 0 or -1 and the relay ends.
      if (!fds[side].revents) continue;
      ssize_t n = ::recv(fds[side].fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      // The end of one side ends both directions. True sends main back to wait for the next
      // client.
      if (n <= 0 || !SendAll(fds[1 - side].fd, buffer, static_cast<std::size_t>(n))) return true;
    }
  }
}

}  // namespace

// Exits with 2 for bad usage, 1 when the start fails and 0 once the serving loop has ended.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // Stop signals are taken through a descriptor; every thread (the fake's
  // included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a closed connection then returns an error instead of ending the process, for sends
  // that lack MSG_NOSIGNAL too.
  std::signal(SIGPIPE, SIG_IGN);
  // Makes the blocked signals readable from a descriptor, so the same poll calls can wait for a
  // signal and for sockets.
  int signals = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (signals < 0) {
    std::perror("telvane-fake-pbx: signalfd");
    return 1;
  }

  // Must come after the signal mask is set: a thread with SIGINT unblocked could receive it, and
  // its default action would end the process before the signal descriptor showed it.
  testsupport::FakePbx pbx;
  std::optional<unsigned> fileGeneration;
  FileEquipment equipment;
  if (!options.file.empty()) {
    // Only the file's records are to be served. Without a FILE the fake keeps the items it starts
    // with.
    pbx.ClearItems();
    ConfigFileResult read = ScanConfigFile(options.file, [&](const ConfigFileRecord& r) {
      pbx.SetItem(r.token, r.id, testsupport::Bytes(r.value, r.value + r.valueLength));
      if (r.token == TOKEN_PBX_GENERATION && r.id == ID_SYSTEM)
        fileGeneration = ParseHexValue(r.value, r.valueLength);
      if (r.token == kSystemTypeToken && r.id == ID_SYSTEM) equipment.systemType = ParseHexValue(r.value, r.valueLength);
      if (r.token == TOKEN_CARD_POSITION && r.id < kPositions) {
        std::array<std::uint8_t, 5> card{};  // missing bytes count as 0
        // A value of three bytes fills the first three and leaves two zeros; of a longer value
        // only the first five bytes count.
        std::copy_n(r.value, std::min<std::size_t>(r.valueLength, card.size()), card.begin());
        equipment.cards[r.id] = card;
      }
    });
    // Only a file that cannot be opened ends the program. After another scan error the records
    // already passed to the callback stay in the fake and are served.
    if (read.status == ConfigFileStatus::CannotOpen) {
      std::fprintf(stderr, "telvane-fake-pbx: %s: %s\n", options.file.c_str(), std::strerror(read.errorNumber));
      return 1;
    }
    if (!read.Ok())
      std::fprintf(stderr, "telvane-fake-pbx: %s: %s; serving the records before it\n", options.file.c_str(),
                   DescribeConfigFileResult(read).c_str());
  }
  if (HoldsNoEquipment(options.file))
    std::fprintf(stderr,
                 "telvane-fake-pbx: warning: %s is a directory or routing file, without equipment: Save on "
                 "Pabx will refuse its configuration part\n",
                 options.file.c_str());
  pbx.SetEquipment(EquipmentReply(equipment, options.systemType));
  // The generation always goes into the item (0x2718, 0x0500) as well.
  pbx.SetGeneration(options.generation.value_or(fileGeneration.value_or(6)));
  pbx.SetAcknowledge(!options.noAck);
  pbx.SetReplyDelay(std::chrono::milliseconds(options.delayMs));
  pbx.DropLinkAfterItems(options.dropAfter);
  pbx.SetNoise(options.noise);
  pbx.SetSplitFrames(options.split);
  pbx.StreamRandomBytes(options.randomBytes);
  // 0xFF11 is a reply that no request awaits.
  if (options.unrelatedReplies) pbx.AnswerEveryRequestWith(0xFF11);
  if (options.chatty) pbx.SetChatter(pbx.ChattyPeer());

  // The port opens only after the items and switches are set, so the first client already meets
  // the configured behaviour.
  int listener = Listen(options);
  if (listener < 0) return 1;
  std::printf("telvane-fake-pbx: listening on %s:%u, %zu items, generation %u\n", options.address.c_str(),
              options.port, pbx.Items().size(), pbx.Generation());
  // Output to a pipe is buffered in blocks; without the flush a script waiting for this line would
  // not see it.
  std::fflush(stdout);

  for (bool running = true; running;) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {signals, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents) break;
    int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Each client gets its own connection to the fake. Closing it after the relay frees the fake,
    // which serves one client at a time, for the next one.
    int fake = ConnectToFake(pbx.Port());
    if (fake < 0) {
      std::fprintf(stderr, "telvane-fake-pbx: the fake PBX does not answer\n");
      ::close(client);
      continue;
    }
    NoDelay(client);
    NoDelay(fake);
    std::printf("telvane-fake-pbx: client connected\n");
    std::fflush(stdout);
    // Runs until this connection ends, so later clients wait in the listen queue. When it returns
    // false, both descriptors are still closed before the loop ends.
    running = Relay(client, fake, signals);
    ::close(fake);
    ::close(client);
    std::printf("telvane-fake-pbx: client gone\n");
    std::fflush(stdout);
  }
  ::close(listener);
  ::close(signals);
  std::printf("telvane-fake-pbx: stopped\n");
  return 0;
}
