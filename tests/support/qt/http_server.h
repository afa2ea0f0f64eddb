// A small HTTP/1.1 server on loopback for pages that real web views load.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <vector>

namespace pavolin::testing {

class LocalHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Response {
    int status = 200;
    QByteArray content_type = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray extra_headers;  // "Name: value\r\n" lines
  };

  LocalHttpServer();
  // A page or resource at this path ("/index.html").
  void Serve(const QString& path, const QByteArray& body,
             const QByteArray& content_type = "text/html; charset=utf-8",
             const QByteArray& extra_headers = {});
  // "http://127.0.0.1:PORT" + path
  QString Url(const QString& path) const;
  // "127.0.0.1:PORT" + path, with no scheme: what a bare host looks like.
  QString BareUrl(const QString& path) const;
  int Requests(const QString& path) const { return requests_.value(path); }
  quint16 port() const { return server_.serverPort(); }

 private:
  void OnConnection();
  QTcpServer server_;
  QHash<QString, Response> routes_;
  QHash<QString, int> requests_;
};

// Keeps web views on the machine: a request for any host but the local page's
// own (or "localhost") is noted and answered by that page instead.
class ToLocalPage : public QWebEngineUrlRequestInterceptor {
 public:
  explicit ToLocalPage(QUrl page) : page_(std::move(page)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString host = info.requestUrl().host();
    if (host == page_.host() || host == QLatin1String("localhost")) return;
    asked.push_back(info.requestUrl());
    info.redirect(page_);
  }
  // The addresses that were redirected, in order.
  std::vector<QUrl> asked;

 private:
  QUrl page_;
};

}  // namespace pavolin::testing
