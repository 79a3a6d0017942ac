#include "src/tool/random_ids.h"

#include <random>

#include "kit/base/crypto_library.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {

namespace {

constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr unsigned kAlphabetSize = sizeof(kAlphabet) - 1;
// Bytes at or above this would favour the first letters of the alphabet.
constexpr unsigned kUnbiasedLimit = 256 - 256 % kAlphabetSize;

}  // namespace

std::string MakeRandomString() {
  constexpr size_t kLength = 64;
  std::string text;
  text.reserve(kLength);
  unsigned char pool[128];
  while (text.size() < kLength) {
    if (!nbase::libcrypto::RandomBytes(pool, sizeof(pool))) {
      ZLOG_ERR("random generator failed");
      return std::string();
    }
    for (unsigned char byte : pool) {
      if (byte >= kUnbiasedLimit) continue;
      text.push_back(kAlphabet[byte % kAlphabetSize]);
      if (text.size() == kLength) break;
    }
  }
  return text;
}

std::u16string MakeRandomText(std::u16string_view alphabet, size_t length) {
  if (alphabet.empty() || alphabet.size() > 256) return std::u16string();
  // Bytes at or above this would favour the first characters.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::u16string text;
  text.reserve(length);
  unsigned char pool[64];
  while (text.size() < length) {
    if (!nbase::libcrypto::RandomBytes(pool, sizeof(pool))) {
      ZLOG_ERR("random generator failed");
      return std::u16string();
    }
    for (unsigned char byte : pool) {
      if (byte >= limit) continue;
      text.push_back(alphabet[byte % alphabet.size()]);
      if (text.size() == length) break;
    }
  }
  return text;
}

std::u16string CreateUuidString() {
  unsigned char bytes[16];
  if (!nbase::libcrypto::RandomBytes(bytes, sizeof(bytes))) {
    // Local ids need no secrecy, only uniqueness; the kernel's source gives that.
    std::random_device device;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string hex = nbase::BinaryToHexString(bytes, sizeof(bytes));
  std::string text = hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' +
                     hex.substr(16, 4) + '-' + hex.substr(20);
  return nbase::Utf8ToWide(text);
}

std::u16string CreateClientUuidName() {
  return nbase::FormatWideString(u"%s_%s", gAppConstants->client_name, CreateUuidString());
}

}  // namespace zettrapad
