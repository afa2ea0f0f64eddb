#include "platform/password_check.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <optional>
#include <vector>

namespace pavolin {
namespace {

std::optional<std::vector<unsigned char>> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<unsigned char> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

}  // namespace

bool PasswordMatches(const PasswordHash& stored, const std::string& typed) {
  const auto salt = FromHex(stored.salt_hex);
  const auto hash = FromHex(stored.hash_hex);
  // A damaged stored hash lets no text through rather than every text.
  if (!salt || !hash || hash->size() < 16 || hash->size() > 64 || stored.iterations < 1 ||
      typed.size() > INT_MAX) {
    return false;
  }
  std::vector<unsigned char> derived(hash->size());
  if (PKCS5_PBKDF2_HMAC(typed.data(), static_cast<int>(typed.size()), salt->data(),
                        static_cast<int>(salt->size()), stored.iterations, EVP_sha256(),
                        static_cast<int>(derived.size()), derived.data()) != 1) {
    return false;
  }
  // Equal hashes stand for equal texts; comparing in constant time tells a
  // guesser nothing about how close a try came.
  const bool equal = CRYPTO_memcmp(derived.data(), hash->data(), derived.size()) == 0;
  OPENSSL_cleanse(derived.data(), derived.size());
  return equal;
}

}  // namespace pavolin
