/*
 * Encrypts and decrypts two kinds of text, both written out as hexadecimal digits. The digest pair
 * runs DES-CBC over the MD5 text of a password, so decrypting gives back that digest text and not
 * the password; the login pair runs AES-128-CBC over the password itself. Each direction derives a
 * key, fits the IV to the block size and hands both to RunCipher. A failed step ends in an empty
 * string or false. The overloads without keys take them from the application constants.
 */
#include "src/tool/password_cipher.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "kit/base/crypto_library.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/tool/md5_digest.h"

namespace zettrapad {

namespace {

// DES takes 8 bytes for both key and block; DecryptPasswordDigest also uses this number as the
// largest padding value.
constexpr size_t kDesBlock = 8;
constexpr size_t kAesKey = 16;
constexpr size_t kAesBlock = 16;

// OpenSSL 3 keeps DES in its legacy provider. It is loaded into a library
// context of our own so the process's default context keeps its defaults.
// Null (every use failing) without the library.
const EVP_CIPHER* DesCbc() {
  // Runs once, and a null result is kept too, so a failed load is not retried. The context is not
  // freed, because the fetched cipher goes on depending on it and its providers.
  static const EVP_CIPHER* cipher = [] {
    const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
    if (!crypto) return static_cast<EVP_CIPHER*>(nullptr);
    OSSL_LIB_CTX* context = crypto->lib_ctx_new();
    // Loading a provider explicitly turns off OpenSSL's automatic fallback to the default one, so
    // both are named.
    if (context == nullptr || crypto->provider_load(context, "legacy") == nullptr ||
        crypto->provider_load(context, "default") == nullptr) {
      return static_cast<EVP_CIPHER*>(nullptr);
    }
    return crypto->cipher_fetch(context, "DES-CBC", nullptr);
  }();
  return cipher;
}

const EVP_CIPHER* Aes128Cbc() {
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  return crypto ? crypto->aes_128_cbc() : nullptr;
}

// OpenSSL reads a whole block through the IV pointer whatever the string's length, so the size
// must be exact: for 8, a 5-byte IV gets three zero bytes and a 12-byte one loses its last four.
std::string FitIv(const std::string& iv, size_t size) {
  std::string fitted = iv.substr(0, size);
  fitted.resize(size, '\0');
  return fitted;
}

std::u16string LowerHex(const std::string& bytes) {
  return nbase::Utf8ToWide(nbase::BinaryToHexString(bytes));
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Takes both letter cases: "1f" gives 1 * 16 + 15 = 31. An odd length or any other character
// refuses the whole text.
std::optional<std::string> FromHex(const std::u16string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes(hex.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    int high = HexDigit(hex[2 * i]);
    int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// Runs |cipher| over |input|; nullopt on any failure, padding included.
std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, bool encrypt, bool padding,
                                     const std::string& key, const std::string& iv,
                                     const std::string& input) {
  // This covers a missing library as well: a cipher is non-null only when the library loaded, so
  // crypto is used below without its own test. The key and IV must already have the cipher's
  // lengths, as only their pointers are passed on.
  if (cipher == nullptr) return std::nullopt;
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  std::unique_ptr<EVP_CIPHER_CTX, nbase::libcrypto::CipherCtxDeleter> context(
      crypto->cipher_ctx_new());
  if (!context ||
      crypto->cipher_init_ex(
          context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1 ||
      crypto->cipher_ctx_set_padding(context.get(), padding ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding can add up to one block: the 32 characters of an MD5 text become 40 bytes under DES.
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  int final_written = 0;
  // The final call writes any held-back block right behind the bytes of the update; when
  // decrypting with padding on, it also checks the padding.
  if (crypto->cipher_update(context.get(), out, &written,
                            reinterpret_cast<const unsigned char*>(input.data()),
                            static_cast<int>(input.size())) != 1 ||
      crypto->cipher_final_ex(context.get(), out + written, &final_written) != 1) {
    return std::nullopt;
  }
  output.resize(static_cast<size_t>(written + final_written));
  return output;
}

std::optional<std::string> DesKey(const PasswordCipherKeys& keys) {
  // A short key is refused, not filled up as an IV is.
  if (keys.digest_key.size() < kDesBlock) return std::nullopt;
  return keys.digest_key.substr(0, kDesBlock);
}

// An empty key would make every installation's key the same digest.
std::optional<std::string> AesKey(const PasswordCipherKeys& keys) {
  if (keys.login_key.empty()) return std::nullopt;
  // A 20-byte key is cut to its first 16 bytes; a 10-byte one is replaced by its MD5 digest, whose
  // 16 bytes are the length AES-128 needs.
  if (keys.login_key.size() >= kAesKey) return keys.login_key.substr(0, kAesKey);
  std::string digest;
  Md5Digest(keys.login_key.data(), keys.login_key.size(), &digest);
  return digest;
}

}  // namespace

// gAppConstants is read at each call, so it has to be set before an overload without keys is used.
PasswordCipherKeys PasswordCipherKeys::FromAppConstants() {
  return PasswordCipherKeys{gAppConstants->digest_key, gAppConstants->digest_iv,
                            gAppConstants->login_key, gAppConstants->login_iv};
}

// Success gives 80 hexadecimal digits (40 bytes), so an empty result means failure.
std::u16string EncryptPasswordDigest(const std::u16string& password,
                                     const PasswordCipherKeys& keys) {
  std::optional<std::string> key = DesKey(keys);
  std::string digest_text = Md5LowerHex(nbase::WideToUtf8(password));
  if (!key || digest_text.empty()) return std::u16string();
  std::optional<std::string> encrypted =
      RunCipher(DesCbc(), true, true, *key, FitIv(keys.digest_iv, kDesBlock), digest_text);
  return encrypted ? LowerHex(*encrypted) : std::u16string();
}

bool DecryptPasswordDigest(const std::u16string& hex, const PasswordCipherKeys& keys,
                           std::u16string* digest) {
  digest->clear();
  std::optional<std::string> key = DesKey(keys);
  std::optional<std::string> bytes = FromHex(hex);
  // With padding off, OpenSSL accepts whole blocks only, so other lengths are refused first.
  if (!key || !bytes || bytes->size() % kDesBlock != 0) return false;
  // Padding is cut by hand below, so OpenSSL's own check stays off.
  std::optional<std::string> plain =
      RunCipher(DesCbc(), false, false, *key, FitIv(keys.digest_iv, kDesBlock), *bytes);
  if (!plain) return false;
  // The digest text consists of hexadecimal digits, whose codes start at 48, so the first byte of
  // 8 or less begins the padding: eight bytes of value 8 after the 32 characters.
  auto cut = std::find_if(plain->begin(), plain->end(),
                          [](char c) { return static_cast<unsigned char>(c) <= kDesBlock; });
  plain->erase(cut, plain->end());
  *digest = nbase::Utf8ToWide(*plain);
  return true;
}

// Padding adds at least one byte, so a 16-byte password takes two blocks and gives 64 digits. Even
// an empty password gives 32, which leaves the empty result to mean failure.
std::u16string EncryptLoginPassword(const std::u16string& password,
                                    const PasswordCipherKeys& keys) {
  std::optional<std::string> key = AesKey(keys);
  if (!key) return std::u16string();
  std::optional<std::string> encrypted = RunCipher(
      Aes128Cbc(), true, true, *key, FitIv(keys.login_iv, kAesBlock), nbase::WideToUtf8(password));
  return encrypted ? LowerHex(*encrypted) : std::u16string();
}

bool DecryptLoginPassword(const std::u16string& hex, const PasswordCipherKeys& keys,
                          std::u16string* password) {
  password->clear();
  std::optional<std::string> key = AesKey(keys);
  std::optional<std::string> bytes = FromHex(hex);
  if (!key || !bytes) return false;
  // Padding is on here, so a length that is not a whole number of blocks, or wrong padding, fails
  // in the final step without a separate length test.
  std::optional<std::string> plain =
      RunCipher(Aes128Cbc(), false, true, *key, FitIv(keys.login_iv, kAesBlock), *bytes);
  if (!plain) return false;
  *password = nbase::Utf8ToWide(*plain);
  return true;
}

std::u16string EncryptPasswordDigest(const std::u16string& password) {
  return EncryptPasswordDigest(password, PasswordCipherKeys::FromAppConstants());
}

bool DecryptPasswordDigest(const std::u16string& hex, std::u16string* digest) {
  return DecryptPasswordDigest(hex, PasswordCipherKeys::FromAppConstants(), digest);
}

std::u16string EncryptLoginPassword(const std::u16string& password) {
  return EncryptLoginPassword(password, PasswordCipherKeys::FromAppConstants());
}

bool DecryptLoginPassword(const std::u16string& hex, std::u16string* password) {
  return DecryptLoginPassword(hex, PasswordCipherKeys::FromAppConstants(), password);
}

}  // namespace zettrapad
