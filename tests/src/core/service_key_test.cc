// A build without the key it shares with the service must make the calls that
// need it fail clearly, never send an empty or guessable value.
#include <gtest/gtest.h>

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

TEST(ServiceKeyTest, AMissingOrShortDigestKeyAnswersMissing) {
  struct Case {
    const char* key;
    bool present;
  } cases[] = {{"", false}, {"1234567", false}, {"12345678", true}, {"a longer key", true}};
  for (const Case& c : cases) {
    ProtectedSecrets secrets;
    secrets.digest_key = c.key;
    EXPECT_EQ(HasServiceDigestKey(secrets), c.present) << c.key;
  }
  // The test constants come from a build without secrets.
  EXPECT_FALSE(HasServiceDigestKey());
  EXPECT_NE(std::u16string_view(kServiceDigestKeyMissingText).find(u"密钥"),
            std::u16string_view::npos);
}

}  // namespace
}  // namespace zettrapad
