#include "src/tool/md5_digest.h"

#include <memory>

#include "kit/base/crypto_library.h"
#include "kit/base/string_util.h"

namespace zettrapad {

bool Md5Digest(const void* data, size_t size, std::string* out) {
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  if (!crypto) return false;
  std::unique_ptr<EVP_MD_CTX, nbase::libcrypto::MdCtxDeleter> context(crypto->md_ctx_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || crypto->digest_init_ex(context.get(), crypto->md5(), nullptr) != 1 ||
      crypto->digest_update(context.get(), data, size) != 1 ||
      crypto->digest_final_ex(context.get(), digest, &length) != 1) {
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
