// Settings fixed when the program is built (see the README's build settings).
#pragma once

#include <array>
#include <string>

namespace pavolin {

// The parental password is kept only as a salted PBKDF2-HMAC-SHA256 hash.
struct PasswordHash {
  std::string salt_hex;
  std::string hash_hex;
  int iterations = 0;
};

struct BuildSettings {
  PasswordHash parental_password;
  std::string feedback_smtp_server;
  std::string feedback_mailbox;
  std::string feedback_smtp_password;
  std::string platform_account_number;
  std::array<std::string, 7> page_tokens;
};

// The values this binary was built with.
const BuildSettings& DefaultBuildSettings();

}  // namespace pavolin
