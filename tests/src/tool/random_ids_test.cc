/*
 * Checks the shape of generated ids by regular expression and their uniqueness by comparing
 * several results, since random values cannot be compared with fixed ones.
 */
#include "src/tool/random_ids.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "kit/base/string_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

TEST(RandomIdsTest, RandomStringsUseTheAlphabet) {
  const std::regex pattern("^[0-9a-zA-Z]{64}$");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string text = MakeRandomString();
    EXPECT_TRUE(std::regex_match(text, pattern)) << text;
    seen.insert(text);
  }
  // The set drops duplicates, so a size of 50 means that no two of the 50 strings were equal.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(RandomIdsTest, UuidsAreVersionFourLowerCase) {
  // The fixed 4 is the UUID version digit, and [89ab] admits the four values whose top two bits
  // are 10, the standard variant.
  const std::regex pattern("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::u16string first = CreateUuidString();
  std::u16string second = CreateUuidString();
  EXPECT_TRUE(std::regex_match(nbase::WideToUtf8(first), pattern)) << nbase::WideToUtf8(first);
  EXPECT_NE(first, second);
}

TEST(RandomIdsTest, ClientUuidName) {
  UseTestAppConstants();
  std::string name = nbase::WideToUtf8(CreateClientUuidName());
  EXPECT_TRUE(std::regex_match(name, std::regex("^zettranote_[0-9a-f-]{36}$"))) << name;
}

}  // namespace
}  // namespace zettrapad
