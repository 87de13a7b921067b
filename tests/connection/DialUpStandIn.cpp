/*
 * Plays the dial-up command with a generated shell script and reads back how it was called. Each
 * rule set becomes one case statement; every run first appends its arguments to a log in the same
 * temporary folder, which Calls parses. New rules leave the log alone, so calls add up until a
 * test removes it.
 */
#include "DialUpStandIn.h"

#include <QFile>
#include <fstream>

#include "platform/ui/DialUp.h"

namespace testsupport {
namespace {

// Inside single quotes sh expands nothing. A quote in the text closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

DialUpStandIn::DialUpStandIn() { SetRules({}); }

std::string DialUpStandIn::Dir() const { return dir_.path().toStdString(); }
std::string DialUpStandIn::LogPath() const { return Dir() + "/calls.log"; }

void DialUpStandIn::SetRules(const std::vector<DialUpRule>& rules) {
  const std::string script = Dir() + "/nmcli-stand-in";
  std::ofstream out(script, std::ios::binary | std::ios::trunc);
  // One line per call: each argument between two 0x1F bytes.
  out << "#!/bin/sh\n"
      << "log=" << Quote(LogPath()) << "\n"
      << "{ for a in \"$@\"; do printf '\\037%s\\037' \"$a\"; done; printf '\\n'; } >> \"$log\"\n"
      << "case \"$*\" in\n";
  // The pattern goes in unquoted so that its wildcards work, which is why blanks in it need a
  // backslash.
  for (const DialUpRule& r : rules) {
    out << "  " << r.pattern << ")\n";
    if (!r.extraShell.empty()) out << "    " << r.extraShell << "\n";
    if (!r.output.empty()) out << "    printf '%s\\n' " << Quote(r.output) << "\n";
    out << "    exit " << r.exitCode << ";;\n";
  }
  out << "esac\nexit 0\n";
  // Flushes the script before it is used; Linux also refuses to execute a file still open for
  // writing.
  out.close();
  QFile::setPermissions(QString::fromStdString(script),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  platform::SetDialUpCommand(script);
}

std::vector<std::vector<std::string>> DialUpStandIn::Calls() const {
  std::vector<std::vector<std::string>> calls;
  std::ifstream in(LogPath(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> args;
    std::size_t pos = 0;
    // Bytes are taken in pairs, so an empty argument, two adjacent 0x1F bytes, still yields an
    // entry.
    while ((pos = line.find('\x1f', pos)) != std::string::npos) {
      std::size_t end = line.find('\x1f', pos + 1);
      if (end == std::string::npos) break;
      args.push_back(line.substr(pos + 1, end - pos - 1));
      pos = end + 1;
    }
    calls.push_back(std::move(args));
  }
  return calls;
}

std::vector<DialUpRule> WorkingModemRules() {
  return {
      {"*connection.type*", "gsm"},
      {"connection\\ modify*", ""},
      {"*connection\\ up*",
       "Connection successfully activated (D-Bus active path: /org/freedesktop/NetworkManager/ActiveConnection/7)"},
      {"*IP4.GATEWAY*", "10.64.64.64"},
      {"*connection\\ down*", "Connection 'Modem A' successfully deactivated"},
      {"*GENERAL.STATE*", "", 10},
  };
}

}  // namespace testsupport
