// PageCipher: encrypts and authenticates one database page at a time.
//
// A page is laid out as [salt (page 1 only)] [AES-256-CBC ciphertext] [IV]
// [HMAC] [random fill], the last three in the page's reserved bytes. The HMAC
// covers the ciphertext, the IV and the page number (4 bytes, little endian),
// so a page moved, torn or changed fails to decrypt. In GCM mode the reserved
// bytes hold the nonce, the tag and fill, and the tag covers the ciphertext
// and the page number. Keys come from PBKDF2 over the passphrase and the
// 16-byte salt kept at the start of the file, or from a raw key.
//
// Thread-safe: calls are serialised by an internal lock (GCM decryption on
// processors with wide AES needs none). The cipher and MAC contexts are keyed
// once and only take a new IV per page. Key material is
// wiped when the object is destroyed and never leaves it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "kit/db/cipher_params.h"

namespace ndb {

// The start of an unencrypted database file: 15 characters and the NUL.
inline constexpr char kPlainHeader[] = "SQLite format 3";

class PageCipher {
 public:
  static constexpr int kSaltSize = 16;

  // Derives the keys, once per process for one passphrase, salt and set of
  // derivation parameters (later calls take them from memory); nullptr when
  // OpenSSL fails.
  static std::unique_ptr<PageCipher> Create(std::string_view passphrase, const uint8_t* salt,
                                            const CipherParams& params);
  ~PageCipher();
  PageCipher(const PageCipher&) = delete;
  PageCipher& operator=(const PageCipher&) = delete;

  // Key derivations this process has run (each costs the PBKDF2 rounds; a
  // key taken from memory is none).
  static uint64_t DerivationCount();

  const CipherParams& params() const { return params_; }
  const uint8_t* salt() const { return salt_; }

  // |plain| and |out| hold params().page_size bytes and may not overlap.
  bool Encrypt(uint32_t pgno, const uint8_t* plain, uint8_t* out);
  // False when the page does not authenticate; |out| is then zeroed. The
  // reserved bytes of a decrypted page read as zeros. |raw| and |out| may be
  // the same buffer (the page is then decrypted in place), but may not
  // otherwise overlap.
  bool Decrypt(uint32_t pgno, const uint8_t* raw, uint8_t* out);

 private:
  PageCipher(const CipherParams& params, const uint8_t* salt);
  bool DeriveKeys(std::string_view passphrase);
  bool ComputeHmac(uint32_t pgno, const uint8_t* data, size_t size, uint8_t* out);
  bool RunCipher(bool encrypt, const uint8_t* iv, const uint8_t* in, size_t size, uint8_t* out);
  bool InitContexts();
  bool RunGcm(bool encrypt, uint32_t pgno, const uint8_t* in, uint8_t* out);

  struct Impl;
  CipherParams params_;
  uint8_t salt_[kSaltSize];
  uint8_t key_[32];
  uint8_t hmac_key_[32];
  std::mutex mutex_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ndb
