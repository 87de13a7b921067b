#include "platform/ui/QtHttpClient.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/ui/WaitCursor.h"

namespace platform {

namespace {

// Network-layer errors of Qt (below 100) and the proxy's (101..199) say that
// no whole answer arrived; the content and server errors (above 200) come
// with a status, which is then the result.
int FailureOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
      return kHttpCannotConnect;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
      return kHttpTimedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
      return kHttpConnectionLost;
    default:
      return kHttpProtocolError;
  }
}

bool IsTransportError(QNetworkReply::NetworkError error) {
  return error != QNetworkReply::NoError && (error < 200 || error == QNetworkReply::ProtocolFailure ||
                                             error == QNetworkReply::ProtocolUnknownError ||
                                             error == QNetworkReply::ProtocolInvalidOperationError);
}

// The system's proxy for the address, without user name or password, so
// that no credentials are ever sent.
QNetworkProxy ProxyFor(const QUrl& url) {
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
  QNetworkProxy proxy = proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
  proxy.setUser(QString());
  proxy.setPassword(QString());
  return proxy;
}

// Runs on the worker thread, with an event loop of its own.
HttpResponse Fetch(const HttpRequest& request) {
  HttpResponse response;
  const QByteArray address = QByteArray("http://") + QByteArray::fromStdString(request.host) + ':' +
                             QByteArray::number(request.port) + QByteArray::fromStdString(request.target);
  const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) {
    response.failure = kHttpInvalidLocation;
    return response;
  }

  QNetworkAccessManager manager;
  manager.setProxy(ProxyFor(url));
  manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  QNetworkRequest get(url);
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  get.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  get.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  get.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  get.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  get.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  // The body as the server stores it: no decompression that could grow it.
  get.setRawHeader("Accept-Encoding", "identity");
  for (const auto& [name, value] : request.headers)
    get.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

  QNetworkReply* reply = manager.get(get);
  reply->setReadBufferSize(static_cast<qint64>(request.maxBody) + 1);
  QEventLoop loop;
  bool timedOut = false;
  bool complete = false;  // the body reached its cap: what follows is never read
  QTimer total;
  QTimer connecting;
  for (QTimer* timer : {&total, &connecting}) {
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [&timedOut, reply] {
      timedOut = true;
      reply->abort();
    });
  }
  QObject::connect(reply, &QNetworkReply::requestSent, &connecting, &QTimer::stop);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &connecting, &QTimer::stop);
  auto readSome = [&] {
    const qint64 room = static_cast<qint64>(request.maxBody) - static_cast<qint64>(response.body.size());
    if (room > 0) response.body += reply->read(room).toStdString();
    if (response.body.size() >= request.maxBody && !complete) {
      complete = true;
      reply->abort();
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, readSome);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  total.start(request.totalLimit);
  connecting.start(request.connectLimit);
  if (!reply->isFinished()) loop.exec();

  response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  if (complete) {
    response.failure = kHttpOk;
  } else if (timedOut) {
    response.failure = kHttpTimedOut;
  } else if (IsTransportError(error) || (error != QNetworkReply::NoError && response.status == 0)) {
    response.failure = FailureOf(error);
  } else {
    readSome();
  }
  if (response.failure != kHttpOk) response.body.clear();
  reply->deleteLater();
  return response;
}

}  // namespace

HttpResponse QtHttpClient::Get(const HttpRequest& request) {
  const WaitCursor waitCursor;
  // The worker owns what it works on, so that a worker outliving the wait
  // (it cannot: its own timers abort the request) touches nothing freed.
  struct Work {
    HttpRequest request;
    HttpResponse response;
  };
  auto work = std::make_shared<Work>();
  work->request = request;
  QThread* worker = QThread::create([work] { work->response = Fetch(work->request); });
  worker->start();
  // The request's limit, with room for the worker to end its own request.
  if (!worker->wait(QDeadlineTimer(request.totalLimit + std::chrono::seconds(5)))) {
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    HttpResponse late;
    late.failure = kHttpTimedOut;
    return late;
  }
  delete worker;
  return work->response;
}

}  // namespace platform
