/*
 * Binds the libcrypto functions this program calls into one table of pointers and builds random
 * bytes and digests on it. Get has g_library run Open, and the helpers here that need the library
 * go through Get and answer false when it gives null. Digested owns the init, update and final
 * sequence; DigestBytes and DigestFile differ only in the callable that feeds it data. Cleanse
 * stands apart and works without the table.
 */
#include "kit/base/crypto_library.h"

#include <stdio.h>
#include <string.h>

#include <memory>

#include "kit/base/shared_library.h"

namespace nbase::libcrypto {
namespace {

OnceLoaded<Api> g_library;

// The table is static, so the pointer handed out stays valid after Open returns. Callers test that
// one pointer and not the single members.
const Api* Open() {
  static Api api;
  SymbolBinder bind("libcrypto.so.3");
  bind("RAND_bytes", &api.rand_bytes)("CRYPTO_memcmp", &api.memcmp)(
      "EVP_MD_CTX_new", &api.md_ctx_new)("EVP_MD_CTX_free", &api.md_ctx_free)(
      "EVP_DigestInit_ex", &api.digest_init_ex)("EVP_DigestUpdate", &api.digest_update)(
      "EVP_DigestFinal_ex", &api.digest_final_ex)("EVP_md5", &api.md5)("EVP_sha1", &api.sha1)(
      "EVP_sha256", &api.sha256)("EVP_sha512", &api.sha512)("EVP_EncodeBlock", &api.encode_block)(
      "HMAC", &api.hmac)("PKCS5_PBKDF2_HMAC", &api.pbkdf2_hmac)(
      "EVP_aes_128_cbc", &api.aes_128_cbc)("EVP_CIPHER_fetch", &api.cipher_fetch)(
      "EVP_CIPHER_free", &api.cipher_free)("EVP_CIPHER_CTX_new", &api.cipher_ctx_new)(
      "EVP_CIPHER_CTX_free", &api.cipher_ctx_free)("EVP_CIPHER_CTX_set_padding",
                                                   &api.cipher_ctx_set_padding)(
      "EVP_CIPHER_CTX_ctrl", &api.cipher_ctx_ctrl)("EVP_CipherInit_ex", &api.cipher_init_ex)(
      "EVP_CipherInit_ex2", &api.cipher_init_ex2)("EVP_CipherUpdate", &api.cipher_update)(
      "EVP_CipherFinal_ex", &api.cipher_final_ex)("EVP_MAC_fetch", &api.mac_fetch)(
      "EVP_MAC_free", &api.mac_free)("EVP_MAC_CTX_new", &api.mac_ctx_new)(
      "EVP_MAC_CTX_free", &api.mac_ctx_free)("EVP_MAC_init", &api.mac_init)(
      "EVP_MAC_update", &api.mac_update)("EVP_MAC_final", &api.mac_final)(
      "OSSL_PARAM_construct_utf8_string", &api.param_construct_utf8_string)(
      "OSSL_PARAM_construct_end", &api.param_construct_end)("OSSL_LIB_CTX_new", &api.lib_ctx_new)(
      "OSSL_PROVIDER_load", &api.provider_load);
  return bind.Bound() ? &api : nullptr;
}

}  // namespace

const Api* Get() { return g_library.Get(&Open); }

bool IsLoaded() { return g_library.IfLoaded() != nullptr; }

bool RandomBytes(unsigned char* out, int size) {
  const Api* api = Get();
  // RAND_bytes reports success as 1 only; a plain truth test would take its -1 for success.
  return api && api->rand_bytes(out, size) == 1;
}

namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};

// Feeds what |feed| hands over into the digest; |feed| answers false on a failure.
template <typename Feed>
bool Digested(Digest digest, Feed feed, std::string* out) {
  const Api* api = Get();
  if (!api) return false;
  // Created only after the null check above, since the deleter itself calls through Get().
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> context(api->md_ctx_new());
  const EVP_MD* md = digest == Digest::kMd5 ? api->md5() : api->sha256();
  if (!context || api->digest_init_ex(context.get(), md, nullptr) != 1) return false;
  const auto update = [&](const void* data, size_t size) {
    return api->digest_update(context.get(), data, size) == 1;
  };
  // Room for the largest digest; |length| receives the real size, 16 for MD5 or 32 for SHA-256.
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!feed(update) || api->digest_final_ex(context.get(), bytes, &length) != 1) return false;
  // Assigned last, so that a failure leaves |out| alone. The bytes are raw and may hold a NUL,
  // hence the explicit length.
  out->assign(reinterpret_cast<const char*>(bytes), length);
  return true;
}

}  // namespace

bool DigestBytes(Digest digest, const void* data, size_t size, std::string* out) {
  return Digested(
      digest, [&](const auto& update) { return update(data, size); }, out);
}

bool DigestFile(Digest digest, const std::string& path, std::string* out) {
  std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "rbe"));
  if (!file) return false;
  return Digested(
      digest,
      [&](const auto& update) {
        char buffer[65536];
        size_t read;
        // A file of 100000 bytes arrives as 65536, then 34464, then 0.
        while ((read = fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
          if (!update(buffer, read)) return false;
        }
        // fread gives 0 at the end and on an error alike; only ferror tells them apart. A folder
        // can be opened for reading on Linux and fails here.
        return ferror(file.get()) == 0;
      },
      out);
}

void Cleanse(void* data, size_t size) {
  // As OPENSSL_cleanse, an empty span may come without a pointer.
  if (size != 0) explicit_bzero(data, size);
}

}  // namespace nbase::libcrypto
