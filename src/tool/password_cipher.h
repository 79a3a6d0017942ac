// The two forms in which the program sends and keeps passwords:
//   - the API form: the password's MD5 text (32 hex digits) encrypted with
//     DES-CBC (PKCS #5 padding) under the digest key and IV, as 80 hex digits;
//   - the saved-login form: the password encrypted with AES-128-CBC (PKCS #7)
//     under the login key and IV, as lower-case hex.
// Texts enter and leave as UTF-16; the ciphers work on their UTF-8 bytes. Hex
// input may use either case.
//
// Keys come from the protected configuration (AppConstants); tests pass their
// own. Each call builds its own cipher state, so any thread may call at any time.
// Nothing is logged.
#pragma once

#include <string>

namespace zettrapad {

struct PasswordCipherKeys {
  std::string digest_key;  // first 8 bytes used; shorter keys cannot encrypt
  std::string digest_iv;   // first 8 bytes used; shorter IVs are zero-filled
  std::string
      login_key;         // first 16 bytes, or the MD5 digest of a shorter key; empty cannot encrypt
  std::string login_iv;  // first 16 bytes; shorter (or empty) IVs are zero-filled

  // The four values of the process's protected configuration.
  static PasswordCipherKeys FromAppConstants();
};

// 80 lower-case hex digits; empty when the cipher cannot be set up.
std::u16string EncryptPasswordDigest(const std::u16string& password,
                                     const PasswordCipherKeys& keys);
std::u16string EncryptPasswordDigest(const std::u16string& password);

// The digest text inside an API-form value: the plaintext cut at its first byte
// from 0 to 8 (the padding). False with |digest| emptied when |hex| is not whole
// DES blocks of hex digits or the cipher cannot be set up.
bool DecryptPasswordDigest(const std::u16string& hex, const PasswordCipherKeys& keys,
                           std::u16string* digest);
bool DecryptPasswordDigest(const std::u16string& hex, std::u16string* digest);

// 32 × (n / 16 + 1) lower-case hex digits for n bytes of UTF-8; empty when the
// cipher cannot be set up.
std::u16string EncryptLoginPassword(const std::u16string& password, const PasswordCipherKeys& keys);
std::u16string EncryptLoginPassword(const std::u16string& password);

// False with |password| emptied when |hex| is not hex or does not decrypt
// cleanly (wrong key, damaged text, bad padding): no partial plaintext leaks out.
bool DecryptLoginPassword(const std::u16string& hex, const PasswordCipherKeys& keys,
                          std::u16string* password);
bool DecryptLoginPassword(const std::u16string& hex, std::u16string* password);

}  // namespace zettrapad
