#pragma once
// A stand-in for the dial-up service's client: a small sh script that logs
// every call's arguments and answers from canned rules. Rules match the
// call's arguments joined by blanks against a shell pattern; the first rule
// that matches answers; a call that no rule matches exits with 0 and no output.
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace testsupport {

struct DialUpRule {
  std::string pattern;      // shell case pattern over "$*", e.g. "*connection up*"
  std::string output;       // printed on standard output
  int exitCode = 0;
  std::string extraShell = {};  // shell run before the output (e.g. "sleep 30")
};

class DialUpStandIn {
 public:
  DialUpStandIn();
  // Writes the script with these rules (replacing earlier ones) and makes it
  // the dial-up command.
  void SetRules(const std::vector<DialUpRule>& rules);
  // Each call as its list of arguments, in call order.
  std::vector<std::vector<std::string>> Calls() const;
  std::string Dir() const;
  std::string LogPath() const;

 private:
  QTemporaryDir dir_;
};

// Rules of a modem profile "Modem A" (type gsm) that dials and reports the far
// end 10.64.64.64 on active path /org/freedesktop/NetworkManager/ActiveConnection/7.
std::vector<DialUpRule> WorkingModemRules();

}  // namespace testsupport
