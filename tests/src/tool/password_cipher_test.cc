/*
 * Pins down two ways of enciphering a password into lowercase hex. The digest form enciphers the
 * MD5 text of the password, so decrypting it gives back the digest and not the password; the login
 * form gives back the password itself. Known values fix the exact output, round trips cover
 * lengths and non-ASCII text, and the failure tests expect false with an emptied result. Keys are
 * passed in explicitly, except in the last test, which takes them from the application constants.
 */
#include "src/tool/password_cipher.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/tool/md5_digest.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// The first pair, 8 bytes each, serves the digest form; the second, 16 bytes each, serves the
// login form.
const PasswordCipherKeys kKeys = {"12345678", "abcdefgh", "0123456789abcdef", "fedcba9876543210"};

bool IsLowerHex(const std::u16string& text) {
  return text.find_first_not_of(u"0123456789abcdef") == std::u16string::npos;
}

TEST(PasswordCipherTest, DigestFormKnownValue) {
  // DES-CBC of the MD5 text of "abc" under the keys above, as OpenSSL's tool writes it.
  EXPECT_EQ(EncryptPasswordDigest(u"abc", kKeys),
            u"84d34c7392c102dfa950d9ad9ce72acad9febee833cf65c1238a2509e1b725b3d060db1d518b76db");
}

TEST(PasswordCipherTest, DigestFormRoundTrips) {
  for (const std::u16string password : {u"", u"a", u"password123", u"密码🔑", u"x\0y"}) {
    SCOPED_TRACE(nbase::WideToUtf8(password));
    std::u16string encrypted = EncryptPasswordDigest(password, kKeys);
    // The digest text is 32 bytes, a whole number of 8-byte blocks, so padding adds a full block:
    // 40 bytes, or 80 hex digits.
    EXPECT_EQ(encrypted.size(), 80u);
    EXPECT_TRUE(IsLowerHex(encrypted));
    std::u16string digest = u"old";
    EXPECT_TRUE(DecryptPasswordDigest(encrypted, kKeys, &digest));
    EXPECT_EQ(digest, nbase::Utf8ToWide(Md5LowerHex(nbase::WideToUtf8(password))));
    std::u16string upper = encrypted;
    // Decryption must take uppercase hex too, though encryption writes only lowercase.
    for (char16_t& c : upper) c = (c >= u'a' && c <= u'f') ? c - 32 : c;
    EXPECT_TRUE(DecryptPasswordDigest(upper, kKeys, &digest));
    EXPECT_EQ(digest.size(), 32u);
  }
}

TEST(PasswordCipherTest, LoginFormLengths) {
  const struct {
    std::u16string password;
    // Padding always adds 1 to 16 bytes: 15 bytes fill one block (32 digits), 16 spill into a
    // second (64), and 40 grow to 48 (96). The empty password still takes one block.
    size_t hex_length;
  } cases[] = {
      {u"", 32},
      {u"123456789012345", 32},
      {u"1234567890123456", 64},
      {u"密码", 32},  // 6 UTF-8 bytes
      {std::u16string(40, u'x'), 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.password));
    std::u16string encrypted = EncryptLoginPassword(c.password, kKeys);
    EXPECT_EQ(encrypted.size(), c.hex_length);
    EXPECT_TRUE(IsLowerHex(encrypted));
    std::u16string back = u"old";
    EXPECT_TRUE(DecryptLoginPassword(encrypted, kKeys, &back));
    EXPECT_EQ(back, c.password);
  }
}

TEST(PasswordCipherTest, LoginFormKnownValuesAndKeyPreparation) {
  EXPECT_EQ(EncryptLoginPassword(u"secret", kKeys), u"61059a3a4508fb9de5b637daf1141fea");
  // A key shorter than 16 bytes is replaced by its MD5 digest; an empty IV is all zeros.
  const PasswordCipherKeys short_key = {"", "", "short", ""};
  EXPECT_EQ(EncryptLoginPassword(u"pw", short_key), u"e9d8b1255833774081befbe4554ae515");
  // No key at all: nothing is enciphered under a digest every installation shares.
  const PasswordCipherKeys no_key = {"", "", "", ""};
  EXPECT_EQ(EncryptLoginPassword(u"pw", no_key), u"");
  // Starts with text in it, so that the check below shows the failed call cleared it.
  std::u16string none = u"old";
  EXPECT_FALSE(DecryptLoginPassword(u"e9d8b1255833774081befbe4554ae515", no_key, &none));
  EXPECT_EQ(none, u"");
  // Only the first 16 bytes of a longer key count.
  PasswordCipherKeys long_key = kKeys;
  long_key.login_key += "ignored";
  EXPECT_EQ(EncryptLoginPassword(u"secret", long_key), u"61059a3a4508fb9de5b637daf1141fea");
  std::u16string back;
  EXPECT_TRUE(DecryptLoginPassword(u"61A240139874EEEAB4A780763BE9BA87", kKeys, &back));
  EXPECT_EQ(back, u"secret");
}

TEST(PasswordCipherTest, FailedDecryptionsYieldNothing) {
  // These 22 bytes are padded with ten bytes of 0x0a to 32, giving two blocks, or 64 hex digits.
  const std::u16string good = EncryptLoginPassword(u"a longer password text", kKeys);
  PasswordCipherKeys wrong = kKeys;
  wrong.login_key = "another key 1234";
  // Flipping the lowest bit of the next-to-last block turns the padding byte
  // 0x0a into 0x0b, which the padding check must refuse.
  std::u16string damaged = good;
  // Index 64 - 33 = 31 is the last digit of the first block. In CBC a bit flipped in one cipher
  // block flips the same bit in the plain text of the next, here its final padding byte.
  char16_t& digit = damaged[damaged.size() - 33];
  const std::u16string digits = u"0123456789abcdef";
  digit = digits[digits.find(digit) ^ 1];
  // Besides the wrong key and the damaged block, the cases are 20 bytes (not whole 16-byte
  // blocks), digits that are not hex, an odd number of digits, and no text at all.
  const struct {
    std::u16string hex;
    PasswordCipherKeys keys;
  } cases[] = {
      {good, wrong},  {damaged, kKeys},     {good.substr(0, 40), kKeys},
      {u"zz", kKeys}, {good + u"0", kKeys}, {u"", kKeys},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.hex));
    std::u16string password = u"old";
    EXPECT_FALSE(DecryptLoginPassword(c.hex, c.keys, &password));
    EXPECT_EQ(password, u"");
  }
}

TEST(PasswordCipherTest, DigestFormRejectsWhatItCannotDecrypt) {
  const std::u16string good = EncryptPasswordDigest(u"abc", kKeys);
  PasswordCipherKeys short_key = kKeys;
  // One byte short of a DES key: the digest form refuses it both ways, where the login form would
  // hash a short key instead.
  short_key.digest_key = "1234567";
  EXPECT_EQ(EncryptPasswordDigest(u"abc", short_key), u"");
  // In turn: 39 bytes, which is not whole 8-byte blocks; an even length with a character that is
  // not hex; an odd length; and a good value under the short key.
  const struct {
    std::u16string hex;
    PasswordCipherKeys keys;
  } cases[] = {
      {good.substr(0, 78), kKeys}, {good + u"x1", kKeys}, {u"abc", kKeys}, {good, short_key}};
  for (const auto& c : cases) {
    std::u16string digest = u"old";
    EXPECT_FALSE(DecryptPasswordDigest(c.hex, c.keys, &digest));
    EXPECT_EQ(digest, u"");
  }
  // A value of another key decrypts, but to no digest.
  PasswordCipherKeys other = kKeys;
  other.digest_key = "87654321";
  std::u16string digest;
  // The result is not checked, since the rule here is only that the digest of "abc", compared
  // below, must not come out.
  DecryptPasswordDigest(good, other, &digest);
  EXPECT_NE(digest, u"900150983cd24fb0d6963f7d28e17f72");
}

TEST(PasswordCipherTest, DefaultKeysComeFromTheProtectedConfiguration) {
  // Puts the constants in place before the keys are read from them.
  UseTestAppConstants();
  PasswordCipherKeys keys = PasswordCipherKeys::FromAppConstants();
  EXPECT_EQ(keys.login_key, gAppConstants->login_key);
  EXPECT_EQ(keys.digest_iv, gAppConstants->digest_iv);
  std::u16string back;
  EXPECT_TRUE(DecryptLoginPassword(EncryptLoginPassword(u"pw"), &back));
  EXPECT_EQ(back, u"pw");
  // With a fixed key and IV the same password always gives the same text, so equality shows that
  // the overload without keys uses these ones.
  EXPECT_EQ(EncryptLoginPassword(u"pw"), EncryptLoginPassword(u"pw", keys));
}

}  // namespace
}  // namespace zettrapad
