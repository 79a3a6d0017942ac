/*
 * Computes MD5 through the crypto library wrapper and offers it as raw bytes or as hex text.
 */
#include "src/tool/md5_digest.h"

#include "kit/base/crypto_library.h"
#include "kit/base/string_util.h"

namespace zettrapad {

bool Md5Digest(const void* data, size_t size, std::string* out) {
  return nbase::libcrypto::DigestBytes(nbase::libcrypto::Digest::kMd5, data, size, out);
}

std::string Md5LowerHex(std::string_view bytes) {
  std::string digest;
  // Failure gives an empty string, which no successful digest can produce.
  if (!Md5Digest(bytes.data(), bytes.size(), &digest)) return std::string();
  return nbase::BinaryToHexString(digest);
}

}  // namespace zettrapad
