/*
 * Starts a Python SMTP server script as a child process on a loopback port, with TLS from a
 * one-off openssl certificate and optional stalling and trickling replies, then reads back what
 * the server stored. Each mail is stored as a JSON file numbered from one, and protocol events go
 * to a log file. Both are parsed only on request. The constructor blocks until the script prints
 * its port, and port 0 means that line never came. Two small helpers give ports that are silent or
 * unused.
 */
#include "tests/support/qt/smtp_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pavolin::testing {
namespace {

QString ServerScript() {
  QString source = qEnvironmentVariable("PAVOLIN_SOURCE_DIR");
  // Without the variable, the source root is taken as three folders above this file's compile-time
  // path.
  if (source.isEmpty()) source = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../..";
  return QDir(source).filePath(QStringLiteral("tests/support/smtp/smtp_server.py"));
}

}  // namespace

const TestCertificate& ThrowawayCertificate() {
  static QTemporaryDir folder;
  // The lambda runs once per process. The folder is defined first, so it is destroyed after the
  // certificate that names files in it.
  static const TestCertificate certificate = [] {
    TestCertificate made{folder.filePath("cert.pem"), folder.filePath("key.pem")};
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", made.key_file, "-out", made.certificate_file, "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    openssl.waitForFinished(30000);
    return made;
  }();
  return certificate;
}

QStringList ReceivedMail::HeaderNames() const {
  QStringList names;
  for (const auto& header : headers) names << header.first;
  return names;
}

std::optional<QString> ReceivedMail::Header(const QString& name) const {
  std::optional<QString> found;
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) != 0) continue;
    // A second match means the name repeats. For example, two Subject headers give nothing, in any
    // letter case.
    if (found) return std::nullopt;
    found = header.second;
  }
  return found;
}

LocalSmtpServer::LocalSmtpServer(Options options) {
  QStringList arguments = {ServerScript(), "--out",      folder_.path(),  "--login",
                           options.login,  "--password", options.password};
  if (options.tls) {
    const TestCertificate& certificate = ThrowawayCertificate();
    arguments << "--cert" << certificate.certificate_file << "--key" << certificate.key_file;
  }
  if (options.stall != Stall::kNever) {
    // kAtQuit is the only other stall, so it maps to "quit".
    arguments << "--stall" << (options.stall == Stall::kAfterDot ? "after-dot" : "quit");
  }
  if (options.trickle) arguments << "--trickle";
  // Server errors go straight to the test's own stderr, and only stdout is read for the port line.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start("/usr/bin/python3", arguments);
  if (!process_.waitForStarted(10000)) return;
  // Each pass waits up to 20 s for output, but a full line already buffered keeps the loop going.
  // Lines before "PORT " are skipped. If output ends without that line, port_ stays 0.
  while (process_.waitForReadyRead(20000) || process_.canReadLine()) {
    // A partial line with no newline yet goes back to waiting.
    if (!process_.canReadLine()) continue;
    const QByteArray line = process_.readLine().trimmed();
    if (line.startsWith("PORT ")) {
      // For example, "PORT 40123" gives 40123.
      port_ = static_cast<quint16>(line.mid(5).toUInt());
      return;
    }
  }
}

LocalSmtpServer::~LocalSmtpServer() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();  // the server ends when its input closes
  // A server that ignores the closed input is killed after three seconds.
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

std::vector<ReceivedMail> LocalSmtpServer::Mails() const {
  std::vector<ReceivedMail> mails;
  for (int n = 1;; ++n) {
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("mail-%1.json").arg(n)));
    // Reading stops at the first missing number, so mail-1.json to mail-3.json give three mails.
    if (!file.open(QIODevice::ReadOnly)) break;
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    ReceivedMail mail;
    mail.mail_from = record["mail_from"].toString();
    for (const auto& to : record["rcpt_tos"].toArray()) mail.recipients << to.toString();
    mail.tls = record["tls"].toBool();
    mail.login = record["login"].toString();
    for (const auto& header : record["headers"].toArray()) {
      // Each header is stored as a two-item array of name and value.
      mail.headers.emplace_back(header[0].toString(), header[1].toString());
    }
    mail.raw_headers = record["raw_headers"].toString();
    for (const auto& value : record["parts"].toArray()) {
      const QJsonObject part = value.toObject();
      mail.parts.push_back({part["type"].toString(), part["charset"].toString(),
                            part["encoding"].toString(),
                            QByteArray::fromBase64(part["data"].toString().toLatin1())});
    }
    mails.push_back(std::move(mail));
  }
  return mails;
}

QStringList LocalSmtpServer::Events() const {
  QFile file(QDir(folder_.path()).filePath("events.log"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Empty lines are dropped, including the one after the final newline.
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

quint16 UnusedPort() {
  QTcpServer probe;
  // Port 0 lets the system choose a free port. It is released when probe goes out of scope, and
  // serverPort is 0 if listening failed.
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace pavolin::testing
