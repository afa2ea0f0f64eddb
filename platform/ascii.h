// ASCII letters and digits, whatever the user's locale counts as one.
#pragma once

namespace pavolin {

inline bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace pavolin
