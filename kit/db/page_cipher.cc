#include "kit/db/page_cipher.h"

#include <openssl/core_names.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kit/base/crypto_library.h"
#include "kit/db/page_gcm.h"

namespace ndb {

namespace {

// Only once Create has found the library.
const nbase::libcrypto::Api& C() { return *nbase::libcrypto::Get(); }

constexpr int kIvSize = 16;
constexpr int kKeySize = 32;
constexpr uint8_t kHmacSaltMask = 0x3a;

const EVP_MD* DigestOf(const CipherParams& params) {
  return params.digest == CipherParams::Digest::kSha1 ? C().sha1() : C().sha512();
}

}  // namespace

struct PageCipher::Impl {
  EVP_CIPHER* aes = nullptr;
  // Keyed once: encryption and decryption hold different key schedules.
  EVP_CIPHER_CTX* encrypt = nullptr;
  EVP_CIPHER_CTX* decrypt = nullptr;
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* mac_ctx = nullptr;
  // GCM pages on processors with wide AES and carry-less multiply; the EVP
  // contexts serve the others.
  std::unique_ptr<PageGcm> gcm;
  // Random bytes for the pages' IVs, drawn from the generator a block at a
  // time: one call per page cost a fifth to a half of enciphering it.
  uint8_t random[1024];
  size_t random_left = 0;
  bool TakeRandom(uint8_t* out, size_t size) {
    if (random_left < size) {
      if (C().rand_bytes(random, sizeof(random)) != 1) return false;
      random_left = sizeof(random);
    }
    std::memcpy(out, random + sizeof(random) - random_left, size);
    random_left -= size;
    return true;
  }
  ~Impl() {
    nbase::libcrypto::Cleanse(random, sizeof(random));
    C().mac_ctx_free(mac_ctx);
    C().mac_free(mac);
    C().cipher_ctx_free(decrypt);
    C().cipher_ctx_free(encrypt);
    C().cipher_free(aes);
  }
};

PageCipher::PageCipher(const CipherParams& params, const uint8_t* salt)
    : params_(params), impl_(std::make_unique<Impl>()) {
  std::memcpy(salt_, salt, kSaltSize);
}

PageCipher::~PageCipher() {
  nbase::libcrypto::Cleanse(key_, sizeof(key_));
  nbase::libcrypto::Cleanse(hmac_key_, sizeof(hmac_key_));
}

std::unique_ptr<PageCipher> PageCipher::Create(std::string_view passphrase, const uint8_t* salt,
                                               const CipherParams& params) {
  if (passphrase.empty() || params.page_size < 512 || params.kdf_iterations < 1) return nullptr;
  if (!nbase::libcrypto::Get()) return nullptr;
  std::unique_ptr<PageCipher> cipher(new PageCipher(params, salt));
  if (!cipher->DeriveKeys(passphrase)) return nullptr;
  return cipher;
}

namespace {

std::atomic<uint64_t> g_derivations{0};

// Keys derived in this process, so that a file opened again (a start opens
// the account and guest files several times) costs no second derivation.
// Looked up by a digest of the key text, the file's salt and the derivation
// parameters: another salt or other rounds never find another file's keys.
// Memory only; wiped when the process ends.
class DerivedKeyCache {
 public:
  static constexpr size_t kCapacity = 16;
  static constexpr size_t kDigestSize = 32;

  struct Entry {
    uint8_t id[kDigestSize];
    uint8_t key[kKeySize];
  };

  // Empties the cache; it stays usable.
  void Wipe() {
    std::lock_guard<std::mutex> hold(mutex_);
    nbase::libcrypto::Cleanse(entries_, sizeof(entries_));
  }

  // The lookup digest for |passphrase| over |salt| under |params|.
  static bool Id(std::string_view passphrase, const uint8_t* salt, const CipherParams& params,
                 uint8_t* out) {
    const int32_t fields[] = {params.kdf_iterations, static_cast<int32_t>(params.digest)};
    EVP_MD_CTX* ctx = C().md_ctx_new();
    unsigned int size = 0;
    const bool ok = ctx && C().digest_init_ex(ctx, C().sha256(), nullptr) == 1 &&
                    C().digest_update(ctx, salt, PageCipher::kSaltSize) == 1 &&
                    C().digest_update(ctx, fields, sizeof(fields)) == 1 &&
                    C().digest_update(ctx, passphrase.data(), passphrase.size()) == 1 &&
                    C().digest_final_ex(ctx, out, &size) == 1 && size == kDigestSize;
    C().md_ctx_free(ctx);
    return ok;
  }

  bool Find(const uint8_t* id, uint8_t* key) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const Entry& entry : entries_) {
      if (C().memcmp(entry.id, id, kDigestSize) == 0) {
        std::memcpy(key, entry.key, kKeySize);
        return true;
      }
    }
    return false;
  }

  void Add(const uint8_t* id, const uint8_t* key) {
    std::lock_guard<std::mutex> hold(mutex_);
    Entry& entry = entries_[next_++ % kCapacity];
    std::memcpy(entry.id, id, kDigestSize);
    std::memcpy(entry.key, key, kKeySize);
  }

 private:
  std::mutex mutex_;
  Entry entries_[kCapacity] = {};
  size_t next_ = 0;
};

// Never destroyed, so a connection opened while the process ends still finds
// it; wiped at exit all the same.
DerivedKeyCache& Cache() {
  static DerivedKeyCache* cache = [] {
    auto* made = new DerivedKeyCache;
    std::atexit([] { Cache().Wipe(); });
    return made;
  }();
  return *cache;
}

}  // namespace

uint64_t PageCipher::DerivationCount() { return g_derivations.load(); }

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

bool PageCipher::DeriveKeys(std::string_view passphrase) {
  const EVP_MD* md = DigestOf(params_);
  uint8_t id[DerivedKeyCache::kDigestSize];
  const bool cacheable = !params_.raw_key && DerivedKeyCache::Id(passphrase, salt_, params_, id);
  if (params_.raw_key) {
    if (!CipherParams::IsRawKeyText(passphrase)) return false;
    for (int i = 0; i < kKeySize; ++i) {
      key_[i] =
          static_cast<uint8_t>(HexDigit(passphrase[2 * i]) << 4 | HexDigit(passphrase[2 * i + 1]));
    }
  } else if (!cacheable || !Cache().Find(id, key_)) {
    g_derivations.fetch_add(1);
    if (C().pbkdf2_hmac(passphrase.data(), static_cast<int>(passphrase.size()), salt_, kSaltSize,
                        params_.kdf_iterations, md, kKeySize, key_) != 1) {
      return false;
    }
    if (cacheable) Cache().Add(id, key_);
  }
  if (cacheable) nbase::libcrypto::Cleanse(id, sizeof(id));
  // GCM authenticates with the page key itself.
  if (params_.mode == CipherParams::Mode::kGcm) return InitContexts();
  uint8_t hmac_salt[kSaltSize];
  for (int i = 0; i < kSaltSize; ++i) hmac_salt[i] = salt_[i] ^ kHmacSaltMask;
  if (C().pbkdf2_hmac(reinterpret_cast<const char*>(key_), kKeySize, hmac_salt, kSaltSize,
                      params_.hmac_kdf_iterations, md, kKeySize, hmac_key_) != 1) {
    return false;
  }
  return InitContexts();
}

bool PageCipher::InitContexts() {
  const bool gcm = params_.mode == CipherParams::Mode::kGcm;
  if (gcm) {
    impl_->gcm = PageGcm::Create(key_);
    if (impl_->gcm) return true;
  }
  impl_->aes = C().cipher_fetch(nullptr, gcm ? "AES-256-GCM" : "AES-256-CBC", nullptr);
  impl_->encrypt = C().cipher_ctx_new();
  impl_->decrypt = C().cipher_ctx_new();
  if (!impl_->aes || !impl_->encrypt || !impl_->decrypt) return false;
  for (EVP_CIPHER_CTX* ctx : {impl_->encrypt, impl_->decrypt}) {
    if (C().cipher_init_ex2(ctx, impl_->aes, key_, nullptr, ctx == impl_->encrypt ? 1 : 0,
                            nullptr) != 1 ||
        C().cipher_ctx_set_padding(ctx, 0) != 1) {
      return false;
    }
  }
  if (gcm) return true;
  impl_->mac = C().mac_fetch(nullptr, "HMAC", nullptr);
  if (!impl_->mac) return false;
  impl_->mac_ctx = C().mac_ctx_new(impl_->mac);
  if (!impl_->mac_ctx) return false;
  char digest_name[16];
  std::strcpy(digest_name, params_.digest == CipherParams::Digest::kSha1 ? "SHA1" : "SHA512");
  OSSL_PARAM mac_params[] = {C().param_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest_name, 0),
                             C().param_construct_end()};
  return C().mac_init(impl_->mac_ctx, hmac_key_, kKeySize, mac_params) == 1;
}

bool PageCipher::ComputeHmac(uint32_t pgno, const uint8_t* data, size_t size, uint8_t* out) {
  const uint8_t pgno_le[4] = {static_cast<uint8_t>(pgno), static_cast<uint8_t>(pgno >> 8),
                              static_cast<uint8_t>(pgno >> 16), static_cast<uint8_t>(pgno >> 24)};
  uint8_t mac[EVP_MAX_MD_SIZE];
  size_t mac_size = 0;
  // Re-initialising without a key keeps the key given at derivation.
  if (C().mac_init(impl_->mac_ctx, nullptr, 0, nullptr) != 1 ||
      C().mac_update(impl_->mac_ctx, data, size) != 1 ||
      C().mac_update(impl_->mac_ctx, pgno_le, sizeof(pgno_le)) != 1 ||
      C().mac_final(impl_->mac_ctx, mac, &mac_size, sizeof(mac)) != 1 ||
      mac_size != static_cast<size_t>(params_.hmac_size())) {
    return false;
  }
  std::memcpy(out, mac, mac_size);
  return true;
}

bool PageCipher::RunCipher(bool encrypt, const uint8_t* iv, const uint8_t* in, size_t size,
                           uint8_t* out) {
  EVP_CIPHER_CTX* ctx = encrypt ? impl_->encrypt : impl_->decrypt;
  int written = 0;
  int final_written = 0;
  // Only the IV changes from page to page; the key schedule stays.
  if (C().cipher_init_ex2(ctx, nullptr, nullptr, iv, -1, nullptr) != 1 ||
      C().cipher_update(ctx, out, &written, in, static_cast<int>(size)) != 1 ||
      C().cipher_final_ex(ctx, out + written, &final_written) != 1) {
    return false;
  }
  return static_cast<size_t>(written + final_written) == size;
}

namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

void PageNumberLe(uint32_t pgno, uint8_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(pgno >> (8 * i));
}

}  // namespace

// GCM page: [salt (page 1)] [ciphertext] [nonce 12] [tag 16] [random fill 4].
bool PageCipher::RunGcm(bool encrypt, uint32_t pgno, const uint8_t* in, uint8_t* out) {
  const int page_size = params_.page_size;
  const int reserve = params_.reserve_size();
  const int offset = pgno == 1 ? kSaltSize : 0;
  const int body = page_size - reserve - offset;
  EVP_CIPHER_CTX* ctx = encrypt ? impl_->encrypt : impl_->decrypt;
  uint8_t* nonce = out + page_size - reserve;
  if (encrypt) {
    if (!impl_->TakeRandom(nonce, kNonceSize) ||
        !impl_->TakeRandom(nonce + kNonceSize + kTagSize, reserve - kNonceSize - kTagSize)) {
      return false;
    }
  }
  const uint8_t* iv = encrypt ? nonce : in + page_size - reserve;
  uint8_t aad[4];
  PageNumberLe(pgno, aad);
  if (impl_->gcm) {
    if (encrypt) {
      impl_->gcm->Encrypt(nonce, aad, sizeof(aad), in + offset, body, out + offset,
                          nonce + kNonceSize);
      return true;
    }
    return impl_->gcm->Decrypt(iv, aad, sizeof(aad), in + offset, body, out + offset,
                               iv + kNonceSize);
  }
  uint8_t tag[kTagSize];
  if (!encrypt) std::memcpy(tag, iv + kNonceSize, kTagSize);
  int written = 0;
  int final_written = 0;
  if (C().cipher_init_ex2(ctx, nullptr, nullptr, iv, -1, nullptr) != 1 ||
      C().cipher_update(ctx, nullptr, &written, aad, sizeof(aad)) != 1 ||
      C().cipher_update(ctx, out + offset, &written, in + offset, body) != 1 || written != body ||
      (!encrypt && C().cipher_ctx_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, kTagSize, tag) != 1) ||
      C().cipher_final_ex(ctx, out + offset + body, &final_written) != 1 || final_written != 0) {
    return false;
  }
  return !encrypt ||
         C().cipher_ctx_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, kTagSize, nonce + kNonceSize) == 1;
}

bool PageCipher::Encrypt(uint32_t pgno, const uint8_t* plain, uint8_t* out) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (params_.mode == CipherParams::Mode::kGcm) {
    if (pgno == 1) std::memcpy(out, salt_, kSaltSize);
    return RunGcm(true, pgno, plain, out);
  }
  const int page_size = params_.page_size;
  const int reserve = params_.reserve_size();
  const int offset = pgno == 1 ? kSaltSize : 0;
  const int body = page_size - reserve - offset;
  uint8_t* iv = out + page_size - reserve;
  // The HMAC fills the reserve after the IV; only the rest needs random bytes.
  const int fill = reserve - kIvSize - params_.hmac_size();
  if (!impl_->TakeRandom(iv, kIvSize) ||
      (fill > 0 && !impl_->TakeRandom(iv + kIvSize + params_.hmac_size(), fill))) {
    return false;
  }
  if (pgno == 1) std::memcpy(out, salt_, kSaltSize);
  if (!RunCipher(true, iv, plain + offset, body, out + offset)) return false;
  return ComputeHmac(pgno, out + offset, body + kIvSize, iv + kIvSize);
}

bool PageCipher::Decrypt(uint32_t pgno, const uint8_t* raw, uint8_t* out) {
  // The wide GCM keeps nothing from one page to the next; OpenSSL's contexts do.
  std::unique_lock<std::mutex> hold(mutex_, std::defer_lock);
  if (!impl_->gcm) hold.lock();
  const int page_size = params_.page_size;
  const int reserve = params_.reserve_size();
  const int offset = pgno == 1 ? kSaltSize : 0;
  const int body = page_size - reserve - offset;
  const uint8_t* iv = raw + page_size - reserve;
  bool ok = false;
  if (params_.mode == CipherParams::Mode::kGcm) {
    // The tag is checked at the end; what was decrypted before is wiped below
    // when it fails.
    ok = RunGcm(false, pgno, raw, out);
  } else {
    uint8_t mac[EVP_MAX_MD_SIZE];
    // Authenticated before decrypting, which may overwrite |raw| when it is |out|.
    ok = ComputeHmac(pgno, raw + offset, body + kIvSize, mac) &&
         C().memcmp(mac, iv + kIvSize, params_.hmac_size()) == 0 &&
         RunCipher(false, iv, raw + offset, body, out + offset);
  }
  if (!ok) {
    std::memset(out, 0, page_size);
    return false;
  }
  if (pgno == 1) std::memcpy(out, kPlainHeader, kSaltSize);
  // SQLite writes these bytes as zeros and its WAL checksums cover them.
  std::memset(out + page_size - reserve, 0, reserve);
  return true;
}

}  // namespace ndb
