#include "platform/password_check.h"

namespace pavolin {

bool PasswordMatches(const PasswordHash& /*stored*/, const std::string& /*typed*/) {
  return false;
}

}  // namespace pavolin
