#include "shell/AppInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray kActivate = "activate\n";

// Serialises the look-up and the listen of two programs starting together,
// so neither removes the other's fresh socket as stale.
QString LockPath(const QString& serverName) {
  QString base = serverName.contains('/') ? serverName : QDir::tempPath() + '/' + serverName;
  return base + ".lock";
}

}  // namespace

CAppInstance::CAppInstance(QString serverName, QObject* parent) : QObject(parent), name_(std::move(serverName)) {}

CAppInstance::~CAppInstance() { Close(); }

QString CAppInstance::DefaultServerName() {
  // The runtime folder belongs to the user alone (mode 0700), so no other
  // user can hold or impersonate the marker.
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + "/telvane.instance";
}

bool CAppInstance::SomeoneAnswers(int timeoutMs, bool sendActivate) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  if (sendActivate) {
    socket.write(kActivate);
    socket.waitForBytesWritten(timeoutMs);
  }
  socket.disconnectFromServer();
  return true;
}

bool CAppInstance::ActivateRunning(int timeoutMs) { return SomeoneAnswers(timeoutMs, true); }

bool CAppInstance::Listen() {
  if (IsListening()) return true;
  QLockFile lock(LockPath(name_));
  lock.tryLock(2000);  // without the lock the check below is still right but for a race
  if (SomeoneAnswers(500, false)) return false;
  QLocalServer::removeServer(name_);  // a socket left by a program that crashed
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_.get(), &QLocalServer::newConnection, this, &CAppInstance::OnNewConnection);
  if (!server_->listen(name_)) {
    server_.reset();
    return false;
  }
  return true;
}

void CAppInstance::Close() {
  if (server_) {
    server_->close();
    server_.reset();
  }
}

void CAppInstance::OnNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // Only the one request is understood; anything else is ignored.
    auto read = [this, socket] {
      while (socket->canReadLine()) {
        if (socket->readLine(64) == kActivate) emit activateRequested();
      }
      if (socket->bytesAvailable() > 64) socket->abort();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [socket, read] {
      read();
      socket->deleteLater();
    });
    read();  // what arrived before the connections were made
  }
}
