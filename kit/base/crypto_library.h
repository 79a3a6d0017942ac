#pragma once

// libcrypto, opened at its first use rather than at exec: the program does not
// link it, because loading it (and libzip, which pulls it in) cost every start
// a few milliseconds of the dynamic loader's time before `main`, also a second
// start that only hands its command over. When it cannot be opened (the reason
// is logged once), Get() is null and each caller fails as on the library's own
// failure: no random bytes, no digest, no key, no cipher.
//
// Thread: any.
#include <openssl/core.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <string>

namespace nbase::libcrypto {

struct Api {
  decltype(&::RAND_bytes) rand_bytes;
  decltype(&::CRYPTO_memcmp) memcmp;
  decltype(&::EVP_MD_CTX_new) md_ctx_new;
  decltype(&::EVP_MD_CTX_free) md_ctx_free;
  decltype(&::EVP_DigestInit_ex) digest_init_ex;
  decltype(&::EVP_DigestUpdate) digest_update;
  decltype(&::EVP_DigestFinal_ex) digest_final_ex;
  decltype(&::EVP_md5) md5;
  decltype(&::EVP_sha1) sha1;
  decltype(&::EVP_sha256) sha256;
  decltype(&::EVP_sha512) sha512;
  decltype(&::EVP_EncodeBlock) encode_block;
  decltype(&::HMAC) hmac;
  decltype(&::PKCS5_PBKDF2_HMAC) pbkdf2_hmac;
  decltype(&::EVP_aes_128_cbc) aes_128_cbc;
  decltype(&::EVP_CIPHER_fetch) cipher_fetch;
  decltype(&::EVP_CIPHER_free) cipher_free;
  decltype(&::EVP_CIPHER_CTX_new) cipher_ctx_new;
  decltype(&::EVP_CIPHER_CTX_free) cipher_ctx_free;
  decltype(&::EVP_CIPHER_CTX_set_padding) cipher_ctx_set_padding;
  decltype(&::EVP_CIPHER_CTX_ctrl) cipher_ctx_ctrl;
  decltype(&::EVP_CipherInit_ex) cipher_init_ex;
  decltype(&::EVP_CipherInit_ex2) cipher_init_ex2;
  decltype(&::EVP_CipherUpdate) cipher_update;
  decltype(&::EVP_CipherFinal_ex) cipher_final_ex;
  decltype(&::EVP_MAC_fetch) mac_fetch;
  decltype(&::EVP_MAC_free) mac_free;
  decltype(&::EVP_MAC_CTX_new) mac_ctx_new;
  decltype(&::EVP_MAC_CTX_free) mac_ctx_free;
  decltype(&::EVP_MAC_init) mac_init;
  decltype(&::EVP_MAC_update) mac_update;
  decltype(&::EVP_MAC_final) mac_final;
  decltype(&::OSSL_PARAM_construct_utf8_string) param_construct_utf8_string;
  decltype(&::OSSL_PARAM_construct_end) param_construct_end;
  decltype(&::OSSL_LIB_CTX_new) lib_ctx_new;
  decltype(&::OSSL_PROVIDER_load) provider_load;
};

// The opened library; null when it cannot be opened.
const Api* Get();
// Whether Get has opened it; nothing is loaded by asking.
bool IsLoaded();

// |size| random bytes into |out|; false as RAND_bytes fails, or without the
// library.
bool RandomBytes(unsigned char* out, int size);
enum class Digest { kMd5, kSha256 };
// The raw |digest| of [data, data + size) into |out|; false as the library
// fails, or without it (|out| is then left as it was).
bool DigestBytes(Digest digest, const void* data, size_t size, std::string* out);
// The same over the whole file |path|; false also when it cannot be read to
// its end (a folder, a read error).
bool DigestFile(Digest digest, const std::string& path, std::string* out);
// Wipes |size| bytes at |data| so that the compiler cannot drop the stores
// (OPENSSL_cleanse's promise, kept by libc: a key's holder may be destroyed
// without the library ever opened).
void Cleanse(void* data, size_t size);

// Deleters for std::unique_ptr; each holder exists only once the library made
// what it holds.
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* ctx) const { Get()->md_ctx_free(ctx); }
};
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { Get()->cipher_ctx_free(ctx); }
};

}  // namespace nbase::libcrypto
