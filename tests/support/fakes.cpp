/*
 * Builds the settings each fake program starts from, with known values for the parental password,
 * the feedback mail account and the platform account.
 */
#include "tests/support/fakes.h"

namespace pavolin::testing {

BuildSettings TestSettings() {
  BuildSettings settings;
  // PBKDF2-HMAC-SHA256 of "letmein" with this salt and 1000 rounds.
  settings.parental_password = {"00112233445566778899aabbccddeeff",
                                "df48451a9e309db7ec143b6e6e3c23a6854b0399c29acc8876cc5e28c13e6a48",
                                1000};
  settings.feedback_smtp_server = "smtp.example.test";
  settings.feedback_mailbox = "makers@example.test";
  settings.feedback_smtp_password = "01234567890";
  settings.platform_account_number = "1234567890";
  // Seven tokens share one prefix and differ only in the final digit, 1 through 7, so no two
  // compare equal.
  settings.page_tokens = {"0123456789abcdef0123456789abcde1", "0123456789abcdef0123456789abcde2",
                          "0123456789abcdef0123456789abcde3", "0123456789abcdef0123456789abcde4",
                          "0123456789abcdef0123456789abcde5", "0123456789abcdef0123456789abcde6",
                          "0123456789abcdef0123456789abcde7"};
  return settings;
}

}  // namespace pavolin::testing
