/*
 * Compares MD5 digests of short inputs with known values, as lowercase hex, and checks that the
 * raw form has 16 bytes.
 */
#include "src/tool/md5_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace zettrapad {
namespace {

TEST(Md5DigestTest, KnownDigests) {
  // The explicit length 3 keeps the NUL and the "b" after it in the input.
  const struct {
    std::string bytes;
    std::string hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
      {"中国", "c13dceabcb143acd6c9298265d618a9f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Md5LowerHex(c.bytes), c.hex) << c.bytes;
    std::string raw;
    EXPECT_TRUE(Md5Digest(c.bytes.data(), c.bytes.size(), &raw));
    EXPECT_EQ(raw.size(), 16u);
  }
}

}  // namespace
}  // namespace zettrapad
