#pragma once
// One running program per user: the first start listens on a local socket;
// a later start finds it there, asks it to raise its window and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class CAppInstance : public QObject {
  Q_OBJECT

 public:
  // `serverName` is a socket path or a plain name; see DefaultServerName().
  explicit CAppInstance(QString serverName, QObject* parent = nullptr);
  ~CAppInstance() override;

  // The user's own marker: a socket in the user's private runtime folder.
  static QString DefaultServerName();

  // True when a running instance answers on the name; it is asked to raise
  // its window. False when none answers.
  bool ActivateRunning(int timeoutMs = 2000);

  // Becomes the instance later starts find. False when another instance
  // already holds the name (it is left alone) or the socket cannot be made.
  bool Listen();
  bool IsListening() const { return server_ && server_->isListening(); }
  void Close();


 signals:
  // A later start asked this instance to bring its window to the front.
  void activateRequested();

 private:
  bool SomeoneAnswers(int timeoutMs, bool sendActivate);
  void OnNewConnection();

  QString name_;
  std::unique_ptr<QLocalServer> server_;
};
