/*
 * Serves fixed responses over loopback HTTP: Serve registers a body per path, and each connection
 * is read until the blank line that ends the headers, then answered from that table or with 404
 * and closed. Requests are counted per path with the query removed, so Requests("/a") also counts
 * "/a?x=1".
 */
#include "tests/support/qt/http_server.h"

#include <QTcpSocket>

namespace pavolin::testing {

LocalHttpServer::LocalHttpServer() {
  // Port 0 lets the system choose a free port; Url and BareUrl read it back.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::OnConnection);
}

void LocalHttpServer::Serve(const QString& path, const QByteArray& body,
                            const QByteArray& content_type, const QByteArray& extra_headers) {
  routes_[path] = Response{200, content_type, body, extra_headers};
}

QString LocalHttpServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QString LocalHttpServer::BareUrl(const QString& path) const {
  return QStringLiteral("127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalHttpServer::OnConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto* buffer = new QByteArray;
    // The buffer lives as long as its socket and is freed when either side disconnects.
    connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
      delete buffer;
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const int end = buffer->indexOf("\r\n\r\n");
      // Headers may arrive in pieces; nothing is answered until the blank line has been read.
      if (end < 0) return;
      const QList<QByteArray> request_line = buffer->left(buffer->indexOf("\r\n")).split(' ');
      buffer->remove(0, end + 4);
      // The path is the second word of the request line, or "/" when the line has fewer words.
      QString path = request_line.size() > 1 ? QString::fromLatin1(request_line[1]) : "/";
      const int query = path.indexOf('?');
      if (query >= 0) path.truncate(query);
      requests_[path] += 1;
      Response response;
      auto it = routes_.constFind(path);
      if (it != routes_.constEnd()) {
        response = *it;
      } else {
        response.status = 404;
        response.body = "not found";
      }
      QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                        (response.status == 200 ? " OK" : " Not Found") + "\r\n";
      head += "Content-Type: " + response.content_type + "\r\n";
      head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
      head += response.extra_headers;
      // Closing after one response means each request needs its own connection.
      head += "Connection: close\r\n\r\n";
      socket->write(head + response.body);
      socket->disconnectFromHost();
    });
  }
}

}  // namespace pavolin::testing
