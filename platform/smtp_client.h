// An SMTP client on libcurl.
#pragma once

#include "platform/services.h"

namespace pavolin {

class CurlSmtpClient : public SmtpClient {
 public:
  void SmtpConnect(const std::string& server, std::optional<int> port, const std::string& account,
                   const std::string& password, int wait_ms) override;
  std::string SmtpSendMail(const std::string& subject, const std::string& body,
                           const std::string& recipient, const std::optional<std::string>& cc,
                           const std::optional<std::string>& bcc, const std::string& sender,
                           const std::optional<std::string>& attachment) override;
};

}  // namespace pavolin
