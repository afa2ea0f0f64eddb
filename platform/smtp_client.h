// The SMTP client on libcurl: TLS always, every wait bounded.
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace pavolin {

struct SmtpClientOptions {
  // The port when SmtpConnect names none: mail submission. On every port the
  // connection must be upgraded with STARTTLS before anything else is said.
  int default_port = 587;
  // Certificates to trust in place of the system's own store; empty: the
  // system's store.
  std::string ca_file;
  // How long one SmtpConnect and the SmtpSendMail after it may hold the
  // caller together, whatever the server does or leaves undone at any step.
  int total_limit_ms = 10000;
};

// SmtpConnect connects, upgrades to TLS, logs in and keeps the connection;
// its wait limit bounds everything up to the login. SmtpSendMail sends one
// mail over that connection and ends it with QUIT, whose reply it awaits for
// a second at most once the server has taken the mail. A connection left
// without a mail (a refused send, a new SmtpConnect, the client's end) is cut
// without QUIT. After a failed SmtpConnect,
// SmtpSendMail sends nothing: trying again would hold the caller a second time
// for a server that has just failed.
//
// The envelope sender and From are the account that logged in; the sender
// address given to SmtpSendMail becomes Reply-To when it is a plain address,
// and is left out otherwise. SmtpSendMail returns the empty text when the
// server took the mail, else a short reason that never holds a credential.
class CurlSmtpClient : public SmtpClient {
 public:
  explicit CurlSmtpClient(SmtpClientOptions options = {});
  ~CurlSmtpClient() override;
  CurlSmtpClient(const CurlSmtpClient&) = delete;
  CurlSmtpClient& operator=(const CurlSmtpClient&) = delete;

  void SmtpConnect(const std::string& server, std::optional<int> port, const std::string& account,
                   const std::string& password, int wait_ms) override;
  // Copies, blind copies and attachments are refused with a reason.
  std::string SmtpSendMail(const std::string& subject, const std::string& body,
                           const std::string& recipient, const std::optional<std::string>& cc,
                           const std::optional<std::string>& bcc, const std::string& sender,
                           const std::optional<std::string>& attachment) override;

 private:
  struct Session;
  SmtpClientOptions options_;
  std::unique_ptr<Session> session_;
};

}  // namespace pavolin
