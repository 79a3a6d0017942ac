// Parameters of the encrypted page format: page size, key derivation and
// page authentication. The two presets are the version-4 (default) and the
// version-3 forms of the SQLCipher page format.
#pragma once

#include <cstddef>

namespace ndb {

struct CipherParams {
  enum class Digest { kSha1, kSha512 };

  int page_size = 4096;
  // PBKDF2 rounds over the passphrase and the file's salt.
  int kdf_iterations = 256000;
  // PBKDF2 rounds that derive the page-authentication key from the page key.
  int hmac_kdf_iterations = 2;
  Digest digest = Digest::kSha512;

  static CipherParams Version4() { return CipherParams{}; }
  static CipherParams Version3() { return CipherParams{1024, 64000, 2, Digest::kSha1}; }

  // 20 for SHA-1, 64 for SHA-512.
  int hmac_size() const { return digest == Digest::kSha1 ? 20 : 64; }
  // Bytes at the end of each page holding the IV and the HMAC, rounded up to
  // the cipher's block size: 48 for version 3, 80 for version 4.
  int reserve_size() const { return (16 + hmac_size() + 15) / 16 * 16; }
};

}  // namespace ndb
