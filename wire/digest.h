// The digests both ends of the account web service compute: the client's host signs its
// requests and digests passwords, the test server checks the signatures and keeps salted
// digests. Lowercase hexadecimal throughout.
#pragma once

#include <string>
#include <string_view>

namespace qm::wire {

std::string hex(const unsigned char* bytes, unsigned n);
std::string md5_hex(std::string_view text);
std::string sha256_hex(std::string_view text);
// HMAC-SHA256 of a text under a key.
std::string hmac_sha256_hex(std::string_view key, std::string_view text);

}  // namespace qm::wire
