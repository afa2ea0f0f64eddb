// A real SMTP server on loopback (aiosmtpd) and the servers that misbehave.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace pavolin::testing {

// A throwaway self-signed certificate for 127.0.0.1, made once per process.
struct TestCertificate {
  QString certificate_file;  // also what a client trusts
  QString key_file;
};
const TestCertificate& ThrowawayCertificate();

struct ReceivedMail {
  QString mail_from;
  QStringList recipients;
  bool tls = false;
  QString login;
  std::vector<std::pair<QString, QString>> headers;  // decoded values, in order
  QString raw_headers;
  struct Part {
    QString type, charset, encoding;
    QByteArray data;  // decoded
  };
  std::vector<Part> parts;

  QStringList HeaderNames() const;
  // The value of the only header of that name; nothing when absent or repeated.
  std::optional<QString> Header(const QString& name) const;
};

class LocalSmtpServer {
 public:
  // Where the server keeps its reply back.
  enum class Stall { kNever, kAfterDot, kAtQuit };
  struct Options {
    bool tls = true;  // false: no STARTTLS offered, a login in the clear allowed
    QString login;
    QString password;
    Stall stall = Stall::kNever;
    bool trickle = false;  // the reply held back comes one byte a second, never ending
  };
  explicit LocalSmtpServer(Options options);
  ~LocalSmtpServer();

  bool running() const { return port_ != 0; }
  quint16 port() const { return port_; }
  // Mails taken so far, oldest first.
  std::vector<ReceivedMail> Mails() const;
  // "connect", "auth ok LOGIN", "auth fail LOGIN", "mail N", "quit", in order.
  QStringList Events() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  quint16 port_ = 0;
};

// Takes connections into its backlog and never says a word.
class SilentServer {
 public:
  SilentServer() { server_.listen(QHostAddress::LocalHost, 0); }
  quint16 port() const { return server_.serverPort(); }

 private:
  QTcpServer server_;
};

// A loopback port that nothing listens on.
quint16 UnusedPort();

}  // namespace pavolin::testing
