/*
 * Computes digests through OpenSSL and returns them as hexadecimal text, with hex as the shared
 * last step and an empty string as the only sign that a computation failed.
 */
#include "wire/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace qm::wire {

namespace {

std::string digest_hex(std::string_view text, const EVP_MD* md) {
  unsigned char out[EVP_MAX_MD_SIZE];
  // The call sets n to the digest's real size, 16 bytes for MD5 and 32 for SHA-256, giving 32 or
  // 64 characters.
  unsigned n = 0;
  if (EVP_Digest(text.data(), text.size(), out, &n, md, nullptr) != 1) return {};
  return hex(out, n);
}

}  // namespace

std::string hex(const unsigned char* bytes, unsigned n) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 15]);
  }
  return out;
}

std::string md5_hex(std::string_view text) {
  return digest_hex(text, EVP_md5());
}

std::string sha256_hex(std::string_view text) {
  return digest_hex(text, EVP_sha256());
}

std::string hmac_sha256_hex(std::string_view key, std::string_view text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), md, &n)) {
    return {};
  }
  return hex(md, n);
}

}  // namespace qm::wire
