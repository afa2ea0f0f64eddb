// Checks a typed password against the salted hash the program carries.
#pragma once

#include <string>

#include "platform/build_settings.h"

namespace pavolin {

// True only for the stored text itself, byte for byte; a damaged stored hash
// matches nothing.
bool PasswordMatches(const PasswordHash& stored, const std::string& typed);

}  // namespace pavolin
