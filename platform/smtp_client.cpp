#include "platform/smtp_client.h"

namespace pavolin {

void CurlSmtpClient::SmtpConnect(const std::string& /*server*/, std::optional<int> /*port*/,
                                 const std::string& /*account*/, const std::string& /*password*/,
                                 int /*wait_ms*/) {}

std::string CurlSmtpClient::SmtpSendMail(const std::string& /*subject*/,
                                         const std::string& /*body*/,
                                         const std::string& /*recipient*/,
                                         const std::optional<std::string>& /*cc*/,
                                         const std::optional<std::string>& /*bcc*/,
                                         const std::string& /*sender*/,
                                         const std::optional<std::string>& /*attachment*/) {
  return {};
}

}  // namespace pavolin
