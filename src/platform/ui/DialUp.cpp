#include "platform/ui/DialUp.h"

#include <signal.h>
#include <algorithm>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
std::string g_command = "nmcli";
DialUpTimeLimits g_limits;

// Pause between two questions about a link being taken down.
constexpr int kHangUpPollMs = 50;
// Time given to a killed command to be reaped.
constexpr int kReapMs = 2000;

struct RunResult {
  int error = 0;
  QString out;
};

// Runs the client with `args` (no shell) and waits at most `limitMs`.
RunResult Run(const QStringList& args, int limitMs) {
  QProcess p;
  p.setProgram(QString::fromStdString(DialUpCommand()));
  p.setArguments(args);
  // Untranslated output, which is what the parsing below expects.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  env.insert("LANG", "C");
  p.setProcessEnvironment(env);
  p.setStandardInputFile(QProcess::nullDevice());
  // Its own process group, so a command stopped at its limit takes along
  // whatever it started.
  p.setChildProcessModifier([] { ::setpgid(0, 0); });

  QElapsedTimer clock;
  clock.start();
  p.start();
  if (!p.waitForStarted(std::max(1, limitMs))) {
    bool running = p.state() != QProcess::NotRunning;
    if (running) p.kill();
    p.waitForFinished(kReapMs);
    return {running ? kDialUpTimedOut : kDialUpNotStarted, {}};
  }
  const qint64 pid = p.processId();
  int left = limitMs - static_cast<int>(clock.elapsed());
  if (!p.waitForFinished(std::max(1, left))) {
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    p.kill();
    p.waitForFinished(kReapMs);
    return {kDialUpTimedOut, {}};
  }
  if (p.exitStatus() != QProcess::NormalExit) return {kDialUpCrashed, {}};
  if (p.exitCode() != 0) return {p.exitCode(), {}};
  return {0, QString::fromUtf8(p.readAllStandardOutput())};
}

int QueryMs() { return GetDialUpTimeLimits().queryMs; }

// The client's own wait in whole seconds, a little inside our limit so that it
// normally gives up and reports first.
QString ClientWaitSeconds(int limitMs) { return QString::number(std::max(1, (limitMs - 1000) / 1000)); }

// How a link is named to the client: by its active path when known.
QStringList LinkSelector(const DialUpLink& link) {
  if (!link.activePath.empty()) return {"apath", QString::fromStdString(link.activePath)};
  return {"id", QString::fromStdString(link.profile)};
}

std::vector<std::string> TypesOf(DialUpKind kind) {
  switch (kind) {
    case DialUpKind::Pppoe:
      return {"pppoe"};
    case DialUpKind::Modem:
      return {"gsm", "cdma"};
    case DialUpKind::Isdn:
      break;
  }
  return {};
}

// One line of terse output, split at the field separators that are not
// escaped; escapes are removed.
QStringList SplitTerse(const QString& line) {
  QStringList fields;
  QString cur;
  for (qsizetype i = 0; i < line.size(); ++i) {
    QChar c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      cur += line[++i];
    } else if (c == ':') {
      fields << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  fields << cur;
  return fields;
}

std::optional<std::uint32_t> ParseDotted(const QString& text) {
  QStringList parts = text.trimmed().split('.');
  if (parts.size() != 4) return std::nullopt;
  std::uint32_t value = 0;
  for (const QString& part : parts) {
    bool ok = false;
    uint n = part.toUInt(&ok, 10);
    if (!ok || n > 255 || part.isEmpty()) return std::nullopt;
    value = value << 8 | n;
  }
  if (value == 0) return std::nullopt;
  return value;
}

bool ValidName(const std::string& profile) {
  return !profile.empty() && profile.size() <= kDialUpMaxNameLength;
}

}  // namespace

void SetDialUpCommand(const std::string& path) {
  std::lock_guard lock(g_mutex);
  g_command = path;
}

std::string DialUpCommand() {
  std::lock_guard lock(g_mutex);
  return g_command;
}

void SetDialUpTimeLimits(const DialUpTimeLimits& limits) {
  std::lock_guard lock(g_mutex);
  g_limits = limits;
}

DialUpTimeLimits GetDialUpTimeLimits() {
  std::lock_guard lock(g_mutex);
  return g_limits;
}

void ResetDialUpService() {
  std::lock_guard lock(g_mutex);
  g_command = "nmcli";
  g_limits = DialUpTimeLimits{};
}

bool IsDialUpType(DialUpKind kind, const std::string& type) {
  std::vector<std::string> types = TypesOf(kind);
  return std::find(types.begin(), types.end(), type) != types.end();
}

int ListDialUpProfiles(DialUpKind kind, std::vector<std::string>& names) {
  names.clear();
  if (kind == DialUpKind::Isdn) return kDialUpNotAvailable;
  RunResult r = Run({"--terse", "--escape", "yes", "--fields", "NAME,TYPE", "connection", "show"}, QueryMs());
  if (r.error) return r.error;
  for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
    QStringList f = SplitTerse(line);
    if (f.size() != 2 || f[0].isEmpty()) continue;
    if (IsDialUpType(kind, f[1].trimmed().toStdString())) names.push_back(f[0].toStdString());
  }
  return 0;
}

int ReadDialUpProfileType(const std::string& profile, std::string& type) {
  type.clear();
  if (!ValidName(profile)) return kDialUpBadName;
  RunResult r = Run({"--get-values", "connection.type", "connection", "show", "id", QString::fromStdString(profile)},
                    QueryMs());
  if (r.error) return r.error;
  type = r.out.trimmed().toStdString();
  return 0;
}

int PrepareDialUpProfile(const std::string& profile, const std::string& type,
                         const std::optional<std::string>& number) {
  if (!ValidName(profile)) return kDialUpBadName;
  QStringList args{"connection", "modify", "id", QString::fromStdString(profile), "ipv4.never-default", "yes"};
  // PPPoE profiles have no number of their own to replace.
  if (number && (type == "gsm" || type == "cdma")) {
    if (number->empty() || number->size() > kDialUpMaxNumberLength) return kDialUpBadNumber;
    args << QString::fromStdString(type + ".number") << QString::fromStdString(*number);
  }
  return Run(args, QueryMs()).error;
}

int ActivateDialUpProfile(const std::string& profile, DialUpLink& link) {
  link = DialUpLink{profile, {}};
  if (!ValidName(profile)) return kDialUpBadName;
  int limit = GetDialUpTimeLimits().dialMs;
  RunResult r = Run({"--wait", ClientWaitSeconds(limit), "connection", "up", "id", QString::fromStdString(profile)},
                    limit);
  if (r.error) return r.error;
  static const QRegularExpression activePath(R"(active path:\s*(\S+?)\))");
  QRegularExpressionMatch m = activePath.match(r.out);
  if (m.hasMatch()) link.activePath = m.captured(1).toStdString();
  return 0;
}

int ReadDialUpPeerAddress(const DialUpLink& link, std::uint32_t& address) {
  address = 0;
  // The gateway of a point-to-point link is its far end.
  RunResult r = Run(QStringList{"--get-values", "IP4.GATEWAY", "connection", "show"} + LinkSelector(link), QueryMs());
  if (r.error) return r.error;
  if (auto a = ParseDotted(r.out)) {
    address = *a;
    return 0;
  }
  // A link without a gateway still has its host route to the far end.
  r = Run(QStringList{"--get-values", "IP4.ROUTE", "connection", "show"} + LinkSelector(link), QueryMs());
  if (r.error) return r.error;
  static const QRegularExpression hostRoute(R"(dst\s*=\s*([0-9.]+)/32)");
  for (const QString& route : r.out.split('|')) {
    QRegularExpressionMatch m = hostRoute.match(route);
    if (!m.hasMatch()) continue;
    if (auto a = ParseDotted(m.captured(1))) {
      address = *a;
      return 0;
    }
  }
  return kDialUpNoAddress;
}

int HangUpDialUp(const DialUpLink& link) {
  int limit = GetDialUpTimeLimits().hangUpMs;
  QElapsedTimer clock;
  clock.start();
  RunResult r = Run(QStringList{"--wait", ClientWaitSeconds(limit), "connection", "down"} + LinkSelector(link), limit);
  if (r.error == kDialUpNotFound) return 0;  // already gone
  if (r.error) return r.error;
  // Ask until the service no longer knows the link; stop on any other error
  // and at the time limit.
  while (true) {
    int left = limit - static_cast<int>(clock.elapsed());
    if (left <= 0) return kDialUpTimedOut;
    r = Run(QStringList{"--get-values", "GENERAL.STATE", "connection", "show", "--active"} + LinkSelector(link), left);
    if (r.error == kDialUpNotFound) return 0;
    if (r.error) return r.error;
    QString state = r.out.trimmed();
    if (state.isEmpty() || state == "deactivated") return 0;
    // Never negative: a status query that ran past the limit would otherwise
    // turn into a sleep without end.
    qint64 pause = std::clamp<qint64>(limit - clock.elapsed(), 0, kHangUpPollMs);
    QThread::msleep(static_cast<unsigned long>(pause));
  }
}

std::string DialUpErrorText(int error) {
  switch (error) {
    case 0:
      return "Nessun errore";
    case 1:
      return "Errore non specificato del servizio di connessione remota";
    case 2:
      return "Argomenti non validi per il servizio di connessione remota";
    case 3:
      return "Tempo scaduto nel servizio di connessione remota";
    case 4:
      return "Attivazione della connessione non riuscita";
    case 5:
      return "Disattivazione della connessione non riuscita";
    case 6:
      return "Disconnessione del dispositivo non riuscita";
    case 8:
      return "NetworkManager non è in esecuzione";
    case kDialUpNotFound:
      return "Connessione inesistente";
    case kDialUpNotStarted:
      return "Impossibile avviare il servizio di connessione remota (" + DialUpCommand() + ")";
    case kDialUpTimedOut:
      return "Il servizio di connessione remota non ha risposto entro il tempo limite";
    case kDialUpCrashed:
      return "Il servizio di connessione remota si è interrotto in modo anomalo";
    case kDialUpNotAvailable:
      return "Accesso remoto ISDN non disponibile su questo sistema";
    case kDialUpBadName:
      return "Nome della connessione remota non valido";
    case kDialUpWrongType:
      return "La connessione indicata non è una connessione remota del tipo richiesto";
    case kDialUpNoAddress:
      return "Indirizzo del sistema remoto non disponibile";
    case kDialUpBadNumber:
      return "Numero di telefono non valido";
  }
  return "Errore " + std::to_string(error) + " del servizio di connessione remota";
}

}  // namespace platform
