#include "src/tool/md5_digest.h"

#include <openssl/evp.h>

#include <memory>

#include "kit/base/string_util.h"

namespace zettrapad {

bool Md5Digest(const void* data, size_t size, std::string* out) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), data, size) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    return false;
  }
  out->assign(reinterpret_cast<const char*>(digest), length);
  return true;
}

std::string Md5LowerHex(std::string_view bytes) {
  std::string digest;
  if (!Md5Digest(bytes.data(), bytes.size(), &digest)) return std::string();
  return nbase::BinaryToHexString(digest);
}

}  // namespace zettrapad
