// Parameters of the encrypted page format: page size, key derivation and
// page cipher. Three presets: the version-4 (default) and version-3 forms of
// the SQLCipher page format (AES-256-CBC with an HMAC per page), and an
// AES-256-GCM page form that costs little more than AES itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ndb {

struct CipherParams {
  enum class Digest { kSha1, kSha512 };
  // kCbcHmac: the SQLCipher page (AES-256-CBC, random IV, HMAC of the digest).
  // kGcm: AES-256-GCM, a random 96-bit nonce per write, the 16-byte tag, and
  // the page number as associated data.
  enum class Mode { kCbcHmac, kGcm };

  int page_size = 4096;
  // PBKDF2 rounds over the passphrase and the file's salt.
  int kdf_iterations = 256000;
  // PBKDF2 rounds that derive the page-authentication key from the page key.
  int hmac_kdf_iterations = 2;
  Digest digest = Digest::kSha512;
  // The key text is a 256-bit key written as 64 hexadecimal digits and keys
  // the pages as it stands: no PBKDF2 rounds (the page-authentication key is
  // still derived from it). For keys drawn at random, which have nothing to
  // gain from stretching; a key a person chose keeps the rounds.
  bool raw_key = false;
  Mode mode = Mode::kCbcHmac;

  static CipherParams Version4() { return CipherParams{}; }
  static CipherParams Version3() { return CipherParams{1024, 64000, 2, Digest::kSha1}; }
  // The version-4 derivation and page size with GCM pages.
  static CipherParams Gcm() {
    CipherParams params;
    params.mode = Mode::kGcm;
    return params;
  }

  // True when |key| has the form a raw key needs: 64 hexadecimal digits.
  static bool IsRawKeyText(std::string_view key) {
    return key.size() == 64 && std::all_of(key.begin(), key.end(), [](char c) {
             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
  }

  // 20 for SHA-1, 64 for SHA-512.
  int hmac_size() const { return digest == Digest::kSha1 ? 20 : 64; }
  // Bytes at the end of each page holding the IV and the HMAC (the nonce and
  // the tag), rounded up to the cipher's block size: 48 for version 3, 80 for
  // version 4, 32 for GCM.
  int reserve_size() const { return mode == Mode::kGcm ? 32 : (16 + hmac_size() + 15) / 16 * 16; }
};

}  // namespace ndb
