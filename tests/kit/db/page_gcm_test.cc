// The wide GCM for pages against OpenSSL's: the same bytes and tags for
// every length, each refusing what was changed, and GCM files that either
// one wrote read and written by the other.
#include "kit/db/page_gcm.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/page_cipher.h"

namespace ndb {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes the low byte of each draw, so a fixed seed gives the same keys and texts on each run as
// long as the order of the calls stays the same.
Bytes RandomBytes(size_t size, std::mt19937& rng) {
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// Reads two digits per byte, so "cea7" gives 0xce, 0xa7. An empty string gives no bytes, and an
// odd last digit is dropped.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The ciphertext, as long as the plaintext, and its 16-byte tag.
struct Sealed {
  Bytes text, tag;
};

// OpenSSL's AES-256-GCM, the reference.
Sealed EvpEncrypt(const Bytes& key, const Bytes& nonce, const Bytes& aad, const Bytes& plain) {
  // The 16 spare bytes keep the output pointer non-null for an empty plaintext, since
  // EVP_EncryptUpdate takes a null output to mean associated data. They are cut off at the end.
  Sealed out{Bytes(plain.size() + 16), Bytes(16)};
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()), 1);
  // Associated data has to go in before any text.
  if (!aad.empty()) {
    EXPECT_EQ(EVP_EncryptUpdate(ctx, nullptr, &n, aad.data(), aad.size()), 1);
  }
  EXPECT_EQ(EVP_EncryptUpdate(ctx, out.text.data(), &n, plain.data(), plain.size()), 1);
  // The first n is the count the update wrote, so the final call writes behind it. The tag can be
  // read only after this call.
  EXPECT_EQ(EVP_EncryptFinal_ex(ctx, out.text.data() + n, &n), 1);
  EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, 16, out.tag.data()), 1);
  EVP_CIPHER_CTX_free(ctx);
  out.text.resize(plain.size());
  return out;
}

class PageGcmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PageGcm::Available()) GTEST_SKIP() << "no VAES/VPCLMULQDQ on this processor";
  }
  // The switch is static and outlives a test, so it is put back on for whichever test runs next.
  void TearDown() override { PageGcm::SetEnabled(true); }
};

// Published AES-256-GCM vectors (zero key and nonce).
TEST_F(PageGcmTest, KnownAnswers) {
  const Bytes key(32, 0), nonce(12, 0);
  struct Case {
    Bytes plain;
    const char* text;
    const char* tag;
  } cases[] = {
      {{}, "", "530f8afbc74536b9a963b4f1c4cb738b"},
      {Bytes(16, 0), "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
  };
  auto gcm = PageGcm::Create(key.data());
  ASSERT_NE(gcm, nullptr);
  // The empty case passes length 0 for both text and associated data and still has to give a tag.
  for (const Case& c : cases) {
    Bytes text(c.plain.size()), tag(16);
    gcm->Encrypt(nonce.data(), nullptr, 0, c.plain.data(), c.plain.size(), text.data(), tag.data());
    EXPECT_EQ(text, FromHex(c.text));
    EXPECT_EQ(tag, FromHex(c.tag));
  }
}

// Every length around the widths the code works in (2, 8 and 16 blocks),
// with and without associated data, in place and not.
TEST_F(PageGcmTest, MatchesOpenSslAndRefusesEveryChange) {
  std::mt19937 rng(70);
  const size_t sizes[] = {0,   1,   15,  16,  17,  31,  32,  33,   100,  127,  128,
                          129, 255, 256, 257, 383, 384, 500, 4048, 4064, 16320};
  for (const size_t size : sizes) {
    // 17 leaves one byte past a block, and 300 goes past sixteen blocks (256 bytes) and ends in a
    // partial one.
    for (const size_t aad_size : {size_t{0}, size_t{4}, size_t{17}, size_t{300}}) {
      SCOPED_TRACE("size " + std::to_string(size) + ", aad " + std::to_string(aad_size));
      const Bytes key = RandomBytes(32, rng), nonce = RandomBytes(12, rng);
      const Bytes aad = RandomBytes(aad_size, rng), plain = RandomBytes(size, rng);
      auto gcm = PageGcm::Create(key.data());
      ASSERT_NE(gcm, nullptr);
      const Sealed expected = EvpEncrypt(key, nonce, aad, plain);
      Sealed got{Bytes(size), Bytes(16)};
      gcm->Encrypt(nonce.data(), aad.data(), aad_size, plain.data(), size, got.text.data(),
                   got.tag.data());
      EXPECT_EQ(got.text, expected.text);
      EXPECT_EQ(got.tag, expected.tag);

      // Decrypts OpenSSL's ciphertext over itself: the output may be the input buffer.
      Bytes in_place = expected.text;
      ASSERT_TRUE(gcm->Decrypt(nonce.data(), aad.data(), aad_size, in_place.data(), size,
                               in_place.data(), expected.tag.data()));
      EXPECT_EQ(in_place, plain);

      struct Change {
        const char* name;
        Bytes text, tag, aad, nonce;
      };
      // Tag and nonce stay first, because the lines below reach them by index. Each entry starts
      // as a valid message and gets one flipped bit.
      std::vector<Change> changes = {
          {"tag", expected.text, expected.tag, aad, nonce},
          {"nonce", expected.text, expected.tag, aad, nonce},
      };
      // XOR with a non-zero mask is sure to change the byte, where writing a random value could
      // leave it as it was.
      changes[0].tag[rng() % 16] ^= 0x40;
      changes[1].nonce[rng() % 12] ^= 0x01;
      // An empty text has no byte to change, and rng() % 0 would be undefined. The same goes for
      // empty associated data below.
      if (size > 0) {
        changes.push_back({"text", expected.text, expected.tag, aad, nonce});
        changes.back().text[rng() % size] ^= 0x80;
      }
      if (aad_size > 0) {
        changes.push_back({"aad", expected.text, expected.tag, aad, nonce});
        changes.back().aad[rng() % aad_size] ^= 0x02;
      }
      for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The 0x5a fill shows that a refused Decrypt overwrites the output with zeros: a buffer
        // merely left alone would fail the comparison.
        Bytes out(size, 0x5a);
        EXPECT_FALSE(gcm->Decrypt(change.nonce.data(), change.aad.data(), aad_size,
                                  change.text.data(), size, out.data(), change.tag.data()));
        EXPECT_EQ(out, Bytes(size, 0));
      }
    }
  }
}

// GCM pages written by one implementation read by the other, through the
// page cipher, and a file made by one written and checked by the other.
TEST_F(PageGcmTest, EitherImplementationReadsTheOthersPages) {
  const CipherParams params = test::FastParams(CipherParams::Gcm());
  const uint8_t salt[PageCipher::kSaltSize] = {7, 0, 7};
  std::mt19937 rng(4);
  for (const bool writer_wide : {true, false}) {
    SCOPED_TRACE(writer_wide ? "wide writes" : "OpenSSL writes");
    // The switch is set before each Create and not touched while pages are processed, so the
    // pairing rests on a cipher keeping the implementation it was made with.
    PageGcm::SetEnabled(writer_wide);
    auto writer = PageCipher::Create("k", salt, params);
    PageGcm::SetEnabled(!writer_wide);
    auto reader = PageCipher::Create("k", salt, params);
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
    // 70000 does not fit in 16 bits, so a page number cut short would show.
    for (const uint32_t pgno : {1u, 2u, 70000u}) {
      SCOPED_TRACE(pgno);
      Bytes plain = RandomBytes(params.page_size, rng);
      // The whole page is compared after the round trip, and the reader gives the reserved tail
      // back as zeros.
      std::fill(plain.end() - params.reserve_size(), plain.end(), 0);
      // The 16 bytes are the 15 characters and the terminating null, as at the start of a plain
      // database file.
      if (pgno == 1) std::copy_n("SQLite format 3", 16, plain.begin());
      Bytes raw(params.page_size), out(params.page_size);
      ASSERT_TRUE(writer->Encrypt(pgno, plain.data(), raw.data()));
      ASSERT_TRUE(reader->Decrypt(pgno, raw.data(), out.data()));
      EXPECT_EQ(out, plain);
      // A page is bound to its number: page 1's bytes offered as page 2 are refused.
      EXPECT_FALSE(reader->Decrypt(pgno + 1, raw.data(), out.data()));
    }
  }

  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  // Each round opens the file the round before left and adds 40 rows, so from the second on it
  // reads pages the other implementation wrote.
  for (const bool wide : {true, false, true}) {
    SCOPED_TRACE(wide ? "wide" : "OpenSSL");
    PageGcm::SetEnabled(wide);
    sqlite3* db = test::OpenKeyed(path, "k", params);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(test::Exec(db,
                         "CREATE TABLE IF NOT EXISTS t(v);"
                         "INSERT INTO t SELECT printf('%.*c', 900, 'x') FROM "
                         "(WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                         "WHERE i < 40) SELECT i FROM c)"),
              SQLITE_OK);
    EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
    sqlite3_close(db);
  }
  sqlite3* db = test::OpenKeyed(path, "k", params);
  ASSERT_NE(db, nullptr);
  // Three rounds of 40 rows make 120, and 120 times 900 characters make 108000.
  EXPECT_EQ(test::Rows(db, "SELECT count(*), sum(length(v)) FROM t")[0], "120|108000");
  sqlite3_close(db);
}

}  // namespace
}  // namespace ndb
