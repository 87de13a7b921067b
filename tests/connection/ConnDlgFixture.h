#pragma once
// Shared set-up of the connection dialog tests: a fresh application, a book
// file in a temporary folder named by the "File" setting, a stand-in for the
// dial-up client (no test ever runs the real one), and no link, hook or
// saved error left over from another test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DialUpStandIn.h"
#include "connection/ConnBookSettings.h"
#include "connection/ui/ConnDlg.h"
#include "connection/ui/ConnMode.h"
#include "connection/ui/ConnsetDlg.h"
#include "connection/LinkState.h"
#include "connection/ui/RasDial.h"
#include "platform/ui/DialUp.h"
#include "platform/ui/Dialog.h"
#include "platform/Settings.h"
#include "support/AppFixture.h"

namespace conntest {

inline void ResetConnectionState() {
  connection::ResetLinks();
  connection::ResetConnModeState();
  ResetRasState();
  platform::Dialog::ClearModalHooks();
  SetBookFileChooser(nullptr);
  SetDialUpEditorLauncher(nullptr);
}

// One rule of the dial-up stand-in.
inline testsupport::DialUpRule Rule(std::string pattern, std::string output, int exitCode = 0) {
  testsupport::DialUpRule rule;
  rule.pattern = std::move(pattern);
  rule.output = std::move(output);
  rule.exitCode = exitCode;
  return rule;
}

// A loopback port that nobody listens on.
inline std::uint16_t ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// While it lives, files of the process cannot grow past `bytes` (so a save of
// a larger book fails even for root, who may write into any folder).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

class ConnDlgFixture : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ResetConnectionState();
    platform::SetDialUpTimeLimits({5000, 5000, 5000});
    bookPath_ = TempPath("book.csv").toStdString();
    WriteConnSetting(kSettingFile, bookPath_);
  }
  void TearDown() override {
    connection::Disconnect();
    ResetConnectionState();
    platform::ResetDialUpService();
    AppFixture::TearDown();
  }

  // Writes the book file, one line per entry (CR LF added).
  void WriteBook(const std::vector<std::string>& lines) const {
    std::ofstream out(bookPath_, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  std::string ReadBook() const {
    std::ifstream in(bookPath_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Opens the connect dialog with `test` as the user; returns DoModal's result.
  int RunConnDlg(const std::function<void(CConnDlg&)>& test, platform::MessageTarget* target = nullptr,
                 unsigned linkType = 1) {
    platform::Dialog::SetModalHook<CConnDlg>([&](CConnDlg& d) {
      test(d);
      return d.result();
    });
    CConnDlg dlg;
    dlg.SetParams(target, platform::WM_LINK_DATA, platform::WM_LINK_TIMEOUT, linkType);
    return dlg.DoModal();
  }

  std::string bookPath_;
  testsupport::DialUpStandIn standIn_;
};

}  // namespace conntest
